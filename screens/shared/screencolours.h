#pragma once

class QColor;
class QWidget;

namespace quorbel {

/*
 * The screens fix a few colours. Whatever is drawn on a fixed colour gets a
 * fixed colour too, one that reads on it whatever palette the desktop gives,
 * light or dark, in every colour group (active, inactive and disabled);
 * everything else follows the user's palette. The text colours fixed here
 * are the dark ones a light palette already shows, so that the screens look
 * the same there.
 */

/// Fills the widget's background with @p background and makes the text
/// drawn straight on it (QPalette::WindowText: labels, captions) dark. The
/// widget's children inherit both.
void setFixedWindowColours(QWidget *widget, const QColor &background);

/// Gives a text box or list the base @p background, a light colour, under
/// its text, and makes that text (QPalette::Text) dark.
void setFixedBaseColours(QWidget *widget, const QColor &background);

/// Makes the selected lines of a list whose base is fixed a fixed dark
/// highlight with white text, which stands out from any light base.
void setFixedSelectionColours(QWidget *widget);

/// Gives the text of a text box the colour @p text, a strong colour, and
/// the box a white base, on which it reads best.
void setFixedTextOnWhite(QWidget *widget, const QColor &text);

} // namespace quorbel
