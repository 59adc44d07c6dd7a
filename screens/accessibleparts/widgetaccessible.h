#pragma once

#include <QAccessibleWidget>

namespace quorbel {

/**
 * What assistive technology sees of a widget, as Qt's QAccessibleWidget
 * tells it, with its place in the window system's pixels (ScreenPixels).
 *
 * The base of the program's interfaces for widgets; the factory serves it
 * itself, with the role Qt gives, for the windows, dialogs, frames and
 * plain widgets the screens show, whose own interfaces in Qt are
 * QAccessibleWidget with that role. A point given to childAt() is in the
 * window system's pixels too, as its children's places are.
 */
class WidgetAccessible : public QAccessibleWidget
{
public:
    explicit WidgetAccessible(QWidget *widget, QAccessible::Role role = QAccessible::Client);

    QRect rect() const override;
};

} // namespace quorbel
