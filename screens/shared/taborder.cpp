#include "taborder.h"

#include <QWidget>

namespace quorbel {

void chainTabOrder(const QList<QWidget *> &order)
{
    // Qt 6.4 has only the two-widget setTabOrder.
    for (qsizetype i = 1; i < order.size(); ++i)
        QWidget::setTabOrder(order[i - 1], order[i]);
}

} // namespace quorbel
