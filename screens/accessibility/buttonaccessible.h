#pragma once

#include "widgetaccessible.h"

class QAbstractButton;

namespace quorbel {

/**
 * What assistive technology sees of a push button or an option button: its
 * role, its caption as its name, whether it is checked, and its actions.
 *
 * Every action ("Press", "Toggle", "SetFocus") goes the way a click of the
 * mouse on the button goes (PointerClick): it waits its turn, a modal
 * dialog blocks it, a refused click refuses it, and "Press" and "Toggle"
 * then click the button, as the mouse does, so that the button's own
 * click runs. "SetFocus" only takes the focus the click would give.
 */
class ButtonAccessible : public WidgetAccessible
{
public:
    ButtonAccessible(QAbstractButton *button, QAccessible::Role role);

    QAbstractButton *button() const;

    QString text(QAccessible::Text kind) const override;
    QAccessible::State state() const override;

    // QAccessibleActionInterface
    QStringList actionNames() const override;
    void doAction(const QString &actionName) override;
};

} // namespace quorbel
