#pragma once

#include <QLineEdit>

namespace quorbel {

/**
 * A box a number is typed into key by key: the guess screen's digit boxes
 * and the trainer's answer boxes and delay box, whose rules judge each key.
 *
 * Input methods compose nothing here. The box tells Qt that it takes no
 * input-method text, so that an input method (fcitx5, ibus, in any mode)
 * hands it the plain keys, as in a password field, and hints that it wants
 * digits. The player's input method is back as soon as the focus is on a
 * widget that takes its text; Qt asks each focus widget anew.
 *
 * The one input method the box takes is Qt Virtual Keyboard, when the
 * environment asks Qt for it (QT_IM_MODULE, or the first of QT_IM_MODULES
 * from Qt 6.7): an on-screen keyboard, which opens only for a widget that
 * takes input-method text, and shows its digit keys for the box's hint. It
 * composes nothing there; each key it sends arrives as a key or a commit.
 *
 * Text that arrives as an input method's commit (an on-screen keyboard's,
 * or that of a framework that ignores the request) is typed: each
 * character becomes the keys that type it (keytyping.h), delivered where
 * typing would deliver it, so that it takes the route of a real key through
 * the box's filters and rules; a commit that comes while input waits in
 * the program's InputQueue is typed after it, where that input has left
 * the focus. A composition is never shown. One still pending
 * when the focus leaves is dropped, unless finishComposition() typed it
 * first.
 *
 * A decimal digit of any script (decimaldigits.h), typed, committed or
 * written by assistive technology, is the ASCII digit it stands for: its
 * key reaches the box as the digit's key, with the digit as text, before
 * any event filter on the box sees it, so that a filter judging the box's
 * keys has nothing to do first. Nothing else is converted, and a paste is
 * no key and stays as it is. The box watches the application's events for
 * this, for as long as it exists.
 */
class NumberBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit NumberBox(QWidget *parent = nullptr);
    ~NumberBox() override;

    QVariant inputMethodQuery(Qt::InputMethodQuery query) const override;

protected:
    /// Has the input method finish its composition in the box, which
    /// commits it, and types whatever composition it left pending here.
    void finishComposition();

    /// Subclasses that filter the application's events hand what they do
    /// not take on to this one.
    bool eventFilter(QObject *watched, QEvent *event) override;
    void inputMethodEvent(QInputMethodEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    bool retypeWithAsciiDigits(QEvent &event);

    /// Whether the input method is an on-screen keyboard the box takes.
    const bool m_takesInputMethod;
    /// The input method's composition in this box, never shown.
    QString m_composition;
};

} // namespace quorbel
