#pragma once

#include <Qt>

class QString;
class QWidget;

namespace quorbel {

/**
 * Typing done for the keyboard: text that reaches a widget by another
 * route (an input method's commit, a write by assistive technology) is
 * turned into the keys that type it, so that it meets every rule typed
 * keys meet: the event filters on the widget, its key handlers, and the
 * focus moves they make.
 *
 * Each character (a whole code point) becomes the press and release of the
 * key that stands for it, carrying the character as its text: a letter is
 * its capital's key, a digit its digit's, anything else the key of its own
 * code. The typing starts in the given widget; when a key moves the focus
 * within that widget's window, the next key goes where the focus went, as
 * it would from a keyboard. The typing stops should its widget be deleted.
 */
void typeText(QWidget *into, const QString &text);

/// The press and release of a key that types no character, such as Delete.
void pressKey(QWidget *into, Qt::Key key);

} // namespace quorbel
