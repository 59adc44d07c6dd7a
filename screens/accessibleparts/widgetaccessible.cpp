/*
 * Converts Qt's rectangle with a mapping made afresh at each call, so a moved window is followed.
 */
#include "widgetaccessible.h"

#include "screenpixels.h"

namespace quorbel {

WidgetAccessible::WidgetAccessible(QWidget *widget, QAccessible::Role role)
    : QAccessibleWidget(widget, role)
{ }

QRect WidgetAccessible::rect() const
{
    return ScreenPixels::of(window()).toScreen(QAccessibleWidget::rect());
}

} // namespace quorbel
