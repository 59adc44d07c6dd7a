#include "screenfonts.h"

#include <QGuiApplication>
#include <QStringList>

namespace quorbel {

QFont mingFont(qreal pointSize, QFont::Weight weight)
{
    static const QStringList families {
        QStringLiteral("新細明體"),
        QStringLiteral("PMingLiU"),
        QStringLiteral("AR PL UMing TW"),
        QStringLiteral("AR PL New Sung"),
        QStringLiteral("Noto Serif CJK TC"),
        QStringLiteral("Noto Sans CJK TC"),
    };
    QFont font;
    font.setFamilies(families);
    font.setPointSizeF(pointSize);
    font.setWeight(weight);
    // Set explicitly, so that the narrowed font of the window around it is
    // not inherited.
    font.setStretch(QFont::Unstretched);
    // The face holds every character the screens write in it, and none of
    // them needs shaping. Without merging, Qt looks up no list of other
    // faces to borrow glyphs from, which sorts every installed font; without
    // shaping, it places the glyphs of each history line by their advances.
    font.setStyleStrategy(QFont::StyleStrategy(QFont::NoFontMerging | QFont::PreferNoShaping));
    return font;
}

QFont controlFont()
{
    QFont font = QGuiApplication::font();
    font.setPointSizeF(7.5);
    font.setStretch(80);
    return font;
}

} // namespace quorbel
