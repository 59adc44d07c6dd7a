#include "wrappingbutton.h"

#include <QStyleOptionButton>
#include <QStylePainter>

namespace quorbel {

WrappingButton::WrappingButton(
    const QString &name, const QString &caption, const QRect &geometry, QWidget *parent)
    : QPushButton(caption, parent)
{
    setObjectName(name);
    setGeometry(geometry);
    setAutoDefault(false);
}

void WrappingButton::paintEvent(QPaintEvent * /*event*/)
{
    QStylePainter painter(this);
    QStyleOptionButton option;
    initStyleOption(&option);
    const QString caption = option.text;
    // The style draws the bevel and the focus frame; the caption is drawn
    // here because the style would keep it on one line and clip it.
    option.text.clear();
    painter.drawControl(QStyle::CE_PushButton, option);
    const QRect area = style()->subElementRect(QStyle::SE_PushButtonContents, &option, this);
    painter.drawItemText(area, Qt::AlignCenter | Qt::TextWordWrap, option.palette, isEnabled(),
        caption, QPalette::ButtonText);
}

} // namespace quorbel
