#pragma once

#include <QList>

class QWidget;

namespace quorbel {

/// Makes Tab visit the widgets in the given order; those that take no
/// focus are passed over by Qt itself. Call it once all of them exist.
void chainTabOrder(const QList<QWidget *> &order);

} // namespace quorbel
