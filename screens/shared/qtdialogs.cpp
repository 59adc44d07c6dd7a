#include "qtdialogs.h"

#include <QInputDialog>
#include <QMessageBox>

namespace quorbel {

namespace {

// Runs a modal dialog and gives its owner the activation back afterwards,
// which a desktop without a window manager (or Qt's offscreen platform)
// would not do by itself. The owner outlives its dialogs: the screens are
// switched only once none of theirs is open.
int execOverActiveWindow(QDialog &dialog)
{
    QWidget *const owner = dialog.parentWidget();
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
