/*
 * Answers each query from the live button, keeping no copy of its caption or state, and hands
 * actions to PointerClick instead of calling the button. Names and states that are not particular
 * to buttons come from WidgetAccessible.
 */
#include "buttonaccessible.h"

#include "pointerclick.h"
#include "withoutmnemonic.h"

#include <QAbstractButton>
#include <QPushButton>

namespace quorbel {

ButtonAccessible::ButtonAccessible(QAbstractButton *button, QAccessible::Role role)
    : WidgetAccessible(button, role)
{ }

QAbstractButton *ButtonAccessible::button() const
{
    // Sound because the constructor accepts nothing but a QAbstractButton.
    return static_cast<QAbstractButton *>(widget());
}

QString ButtonAccessible::text(QAccessible::Text kind) const
{
    // An accessible name set on the widget wins over the caption; the base class then answers.
    if (kind == QAccessible::Name && widget()->accessibleName().isEmpty())
        return withoutMnemonic(button()->text());
    return WidgetAccessible::text(kind);
}

QAccessible::State ButtonAccessible::state() const
{
    QAccessible::State state = WidgetAccessible::state();
    if (button()->isCheckable()) {
        state.checkable = true;
        state.checked = button()->isChecked();
    }
    if (button()->isDown())
        state.pressed = true;
    // The OK of a message box, which Enter presses.
    if (const auto *push = qobject_cast<const QPushButton *>(button()); push && push->isDefault())
        state.defaultButton = true;
    return state;
}

QStringList ButtonAccessible::actionNames() const
{
    QStringList names;
    // A disabled button offers no click, though the base class's names still follow.
    if (widget()->isEnabled())
        names << (button()->isCheckable() ? toggleAction() : pressAction());
    return names + WidgetAccessible::actionNames();
}

void ButtonAccessible::doAction(const QString &actionName)
{
    // Either name clicks, whichever one actionNames() listed; a name matching none of the three is
    // ignored.
    if (actionName == pressAction() || actionName == toggleAction())
        PointerClick::post(button(), PointerClick::Effect::Click);
    else if (actionName == setFocusAction())
        PointerClick::post(button(), PointerClick::Effect::FocusOnly);
}

} // namespace quorbel
