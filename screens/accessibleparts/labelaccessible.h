#pragma once

#include "widgetaccessible.h"

class QLabel;

namespace quorbel {

/**
 * What assistive technology sees of a label that shows a text: what Qt's
 * own interface for it tells (a static text named by its text as read,
 * plain, without mnemonic marks where it has a buddy, and the label of its
 * buddy), with its place in the window system's pixels. A label that shows
 * a picture is left to Qt.
 */
class LabelAccessible : public WidgetAccessible
{
public:
    explicit LabelAccessible(QLabel *label);

    using Related = QList<std::pair<QAccessibleInterface *, QAccessible::Relation>>;

    QLabel *label() const;

    QString text(QAccessible::Text kind) const override;
    Related relations(QAccessible::Relation match) const override;
};

} // namespace quorbel
