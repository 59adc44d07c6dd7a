#include "screencolours.h"

#include <QColor>
#include <QPalette>
#include <QWidget>

namespace quorbel {

namespace {

// Black reads on every light colour the screens fix (14:1 and more); the
// grey of disabled texts still reads 4.5:1 there, and stays distinct.
const QColor kText(0x00, 0x00, 0x00);
const QColor kDisabledText(0x60, 0x60, 0x60);
// Navy stands out from a light base, and white on it reads 16:1.
const QColor kSelection(0x00, 0x00, 0x80);
const QColor kSelectedText(0xFF, 0xFF, 0xFF);
const QColor kLightest(0xFF, 0xFF, 0xFF);

constexpr QPalette::ColorGroup kGroups[] = {
    QPalette::Active, QPalette::Inactive, QPalette::Disabled};

/// Sets @p role in every colour group.
void fix(QPalette &palette, QPalette::ColorRole role, const QColor &colour)
{
    for (const QPalette::ColorGroup group : kGroups)
        palette.setColor(group, role, colour);
}

/// Sets a text role: dark, and grey where disabled.
void fixText(QPalette &palette, QPalette::ColorRole role)
{
    fix(palette, role, kText);
    palette.setColor(QPalette::Disabled, role, kDisabledText);
}

} // namespace

void setFixedWindowColours(QWidget *widget, const QColor &background)
{
    QPalette palette = widget->palette();
    fix(palette, QPalette::Window, background);
    fixText(palette, QPalette::WindowText);
    widget->setPalette(palette);
    widget->setAutoFillBackground(true);
}

void setFixedBaseColours(QWidget *widget, const QColor &background)
{
    QPalette palette = widget->palette();
    fix(palette, QPalette::Base, background);
    fixText(palette, QPalette::Text);
    widget->setPalette(palette);
}

void setFixedSelectionColours(QWidget *widget)
{
    QPalette palette = widget->palette();
    fix(palette, QPalette::Highlight, kSelection);
    fix(palette, QPalette::HighlightedText, kSelectedText);
    widget->setPalette(palette);
}

void setFixedTextOnWhite(QWidget *widget, const QColor &text)
{
    QPalette palette = widget->palette();
    fix(palette, QPalette::Base, kLightest);
    fix(palette, QPalette::Text, text);
    widget->setPalette(palette);
}

} // namespace quorbel
