#include "qtdialogs.h"

#include "inertscreenfilter.h"

#include <QCoreApplication>
#include <QInputDialog>
#include <QMessageBox>

namespace quorbel {

namespace {

// The input that reached the program together with the click or key that
// opens a dialog is still waiting, aimed at the owner, which the dialog is
// about to block. Typed a moment later, its keys would have gone to the
// dialog; its clicks would have been lost.
TypedAhead keysOnTheirWay(QWidget *owner)
{
    InertScreenFilter inert(owner, InertScreenFilter::Reason::DialogOpening);
    QCoreApplication::processEvents();
    return inert.takeTypedAhead();
}

// Runs a modal dialog and gives its owner the activation back afterwards,
// which a desktop without a window manager (or Qt's offscreen platform)
// would not do by itself. The owner outlives its dialogs: the screens are
// switched only once none of theirs is open.
int execOverActiveWindow(QDialog &dialog)
{
    QWidget *const owner = dialog.parentWidget();
    if (owner != nullptr) {
        // Typed into the dialog once it shows, and into the owner again once
        // it has closed.
        keysOnTheirWay(owner).typeInto(owner);
    }
    const int result = dialog.exec();
    if (owner != nullptr && owner->isVisible())
        owner->activateWindow();
    return result;
}

} // namespace

void QtDialogs::showMessage(QWidget *owner, const QString &text, const QString &title)
{
    QMessageBox box(QMessageBox::NoIcon, title, text, QMessageBox::Ok, owner);
    execOverActiveWindow(box);
}

QString QtDialogs::askText(QWidget *owner, const QString &prompt, const QString &title)
{
    QInputDialog dialog(owner);
    dialog.setWindowTitle(title);
    dialog.setLabelText(prompt);
    dialog.setInputMode(QInputDialog::TextInput);
    if (execOverActiveWindow(dialog) != QDialog::Accepted)
        return {};
    return dialog.textValue();
}

} // namespace quorbel
