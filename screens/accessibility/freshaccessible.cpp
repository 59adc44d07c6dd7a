/*
 * Deletes a hidden widget's accessible object before QWidget::setVisible() shows it, so that the
 * next query builds a new one.
 */
#include "freshaccessible.h"

#include <QAccessible>
#include <QWidget>

namespace quorbel {

void setVisibleAfresh(QWidget *widget, bool visible)
{
    if (visible && widget->isHidden()) {
        if (QAccessibleInterface *old = QAccessible::queryAccessibleInterface(widget))
            QAccessible::deleteAccessibleInterface(QAccessible::uniqueId(old));
    }
    widget->setVisible(visible);
}

} // namespace quorbel
