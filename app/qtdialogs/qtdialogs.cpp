#include "qtdialogs.h"

#include "inputqueue.h"

#include <QEventLoop>
#include <QInputDialog>
#include <QMessageBox>

#include <utility>

namespace quorbel {

namespace {

// Shows the dialog once the event loop has come round twice: after the
// posted input that came with the click or key that opens it, and after the
// window system's input read with that one, which Qt hands out after the
// posted events. It reaches the owner while no dialog blocks it yet, and
// joins the queue, which is held.
void showAfterTheInputAlreadyRead(QDialog &dialog)
{
    QMetaObject::invokeMethod(
        &dialog,
        [&dialog] { QMetaObject::invokeMethod(&dialog, &QWidget::show, Qt::QueuedConnection); },
        Qt::QueuedConnection);
}

// Runs a modal dialog over its owner within the dialog's own event loop,
// with the input that comes meanwhile kept for it in the program's input
// queue: what arrived with the click or key that opens the dialog goes
// into the dialog once it is active, and what comes after the key that
// closes it waits until the handler that opened it has returned, as if
// typed slowly. A close request among it meets the dialog, as typed slowly.
int execWithInputKept(QDialog &dialog)
{
    InputQueue &queue = InputQueue::instance();
    queue.holdUntilActive(&dialog);
    dialog.setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    bool closing = false;
    QObject::connect(&dialog, &QDialog::finished, &loop, [&queue, &closing, &loop] {
        if (!std::exchange(closing, true))
            queue.hold();
        loop.exit();
    });
    showAfterTheInputAlreadyRead(dialog);
    loop.exec(QEventLoop::DialogExec);
    if (closing)
        queue.releaseLater();
    // A desktop without a window manager (or Qt's offscreen platform) would
    // not give the owner the activation back by itself.
    QWidget *const owner = dialog.parentWidget();
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
    return dialog.result();
}

} // namespace

void QtDialogs::showMessage(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    execWithInputKept(box);
}

QString QtDialogs::askText(QWidget *owner, const QString &prompt, const QString &title)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (execWithInputKept(dialog) != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

} // namespace quorbel
