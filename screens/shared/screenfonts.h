#pragma once

#include <QFont>

namespace quorbel {

/**
 * The Traditional Chinese Ming face the screens' larger texts use, with a
 * fallback list of faces a Linux desktop is likely to have, so that the
 * texts render in a real Chinese font rather than as boxes.
 */
QFont mingFont(qreal pointSize, QFont::Weight weight);

/**
 * The font of every control that names none: the desktop's own family,
 * small and narrowed, so that the captions fit the fixed control sizes of
 * the screens with the wide sans faces Linux desktops default to. Qt
 * narrows the glyphs itself when the family has no condensed face.
 */
QFont controlFont();

} // namespace quorbel
