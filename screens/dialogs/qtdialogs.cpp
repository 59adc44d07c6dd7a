#include "qtdialogs.h"

#include "inputqueue.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

#include <utility>

namespace quorbel {

namespace {

// Runs a modal dialog over its owner, with the input that comes meanwhile
// kept for it in the program's input queue: what arrived with the click or
// key that opens the dialog goes into the dialog once it shows, and what
// comes after the key that closes it waits until the handler that opened
// it has returned, as if typed slowly.
int execInTurn(QDialog &dialog)
{
    InputQueue &queue = InputQueue::instance();
    queue.hold();
    // The window system's input already read, aimed at the owner, which the
    // dialog is about to block: Qt would drop it once the dialog shows. Let
    // in now, it joins the queue. Nothing runs here that the dialog's own
    // event loop would not have run a moment later.
    QCoreApplication::processEvents();
    // Within the dialog's loop, so once the dialog shows.
    queue.releaseLater();
    bool closing = false;
    const auto held = QObject::connect(&dialog, &QDialog::finished, &dialog, [&queue, &closing] {
        if (!std::exchange(closing, true))
            queue.hold();
    });
    const int result = dialog.exec();
    QObject::disconnect(held);
    if (closing)
        queue.releaseLater();
    // A desktop without a window manager (or Qt's offscreen platform) would
    // not give the owner the activation back by itself.
    QWidget *const owner = dialog.parentWidget();
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
    return result;
}

} // namespace

void QtDialogs::showMessage(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    execInTurn(box);
}

QString QtDialogs::askText(QWidget *owner, const QString &prompt, const QString &title)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (execInTurn(dialog) != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

} // namespace quorbel
