#pragma once

#include <QtCore/qnamespace.h>

class QKeyEvent;

namespace quorbel {

/**
 * The Windows virtual-key code (the codes of virtualkey.h) of the key a Qt
 * key event reports, or 0 for a key without one here, which the digit boxes
 * treat as "any other key".
 *
 * Only the key counts, not the modifiers: a letter is its capital's code
 * with or without Shift, and keypad keys, which Qt reports as the ordinary
 * keys with Qt::KeypadModifier, give the ordinary keys' codes (keypad Enter
 * is Return). Shifted symbols are keys of their own in Qt and give 0. The
 * level-5 shift, for which Qt has no key, is told by its XKB keysym.
 */
int windowsKeyCode(const QKeyEvent &event);

/**
 * The modifiers of virtualkey.h's ModifierBit that Qt reports in force:
 * Shift, Ctrl, Alt, AltGr (Qt's group switch) and Super (Qt's Meta). The
 * keypad is no modifier there.
 */
unsigned modifierBits(Qt::KeyboardModifiers modifiers);

} // namespace quorbel
