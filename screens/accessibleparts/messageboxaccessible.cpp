/*
 * Answers two kinds of text from the message box at the moment of asking, so that a later change
 * to the box is told too, and leaves the rest to WidgetAccessible.
 */
#include "messageboxaccessible.h"

#include <QMessageBox>

namespace quorbel {

MessageBoxAccessible::MessageBoxAccessible(QMessageBox *box)
    : WidgetAccessible(box, QAccessible::AlertMessage)
{ }

QMessageBox *MessageBoxAccessible::box() const
{
    return static_cast<QMessageBox *>(widget());
}

QString MessageBoxAccessible::text(QAccessible::Text kind) const
{
    switch (kind) {
    case QAccessible::Value:
        return box()->text();
    case QAccessible::Help:
        return box()->informativeText();
    default:
        return WidgetAccessible::text(kind);
    }
}

} // namespace quorbel
