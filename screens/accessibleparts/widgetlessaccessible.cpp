/*
 * Gives the defaults for an accessible object that stands for a part of a widget. They hang on a
 * guarded pointer to the owner: once that widget is destroyed, isValid() turns false, and window()
 * and parent() give null.
 */
#include "widgetlessaccessible.h"

#include "screenpixels.h"

#include <QAccessible>
#include <QWindow>

namespace quorbel {

WidgetlessAccessible::WidgetlessAccessible(QWidget *owner)
    : m_owner(owner)
{ }

bool WidgetlessAccessible::isValid() const
{
    return !m_owner.isNull();
}

QObject *WidgetlessAccessible::object() const
{
    return nullptr;
}

QWindow *WidgetlessAccessible::window() const
{
    // Null too while the top-level widget has no native window yet; ScreenPixels::of() then gives
    // the identity.
    return m_owner ? m_owner->window()->windowHandle() : nullptr;
}

QAccessibleInterface *WidgetlessAccessible::childAt(int, int) const
{
    return nullptr;
}

QAccessibleInterface *WidgetlessAccessible::parent() const
{
    return m_owner ? QAccessible::queryAccessibleInterface(m_owner.data()) : nullptr;
}

QAccessibleInterface *WidgetlessAccessible::child(int) const
{
    return nullptr;
}

int WidgetlessAccessible::childCount() const
{
    return 0;
}

int WidgetlessAccessible::indexOfChild(const QAccessibleInterface *) const
{
    return -1;
}

void WidgetlessAccessible::setText(QAccessible::Text, const QString &)
{
    // Only the program writes what it tells.
}

QRect WidgetlessAccessible::rect() const
{
    // logicalRect() is called even when the owner is gone, so a subclass must check for that
    // itself.
    return ScreenPixels::of(window()).toScreen(logicalRect());
}

} // namespace quorbel
