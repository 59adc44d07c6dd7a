#pragma once

#include <string>

namespace quorbel {

/**
 * What the digit-box rules see of the guess screen: the five boxes, the
 * focus, the OK button, a message box and the number of boxes in play.
 */
class DigitBoxView
{
public:
    virtual ~DigitBoxView() = default;

    /// Text of box i, 0 to 4.
    virtual std::string boxText(int i) const = 0;
    /**
     * Writes box i. A text different from the one it holds is a change and
     * must reach DigitBoxes::onBoxChange(i), as the toolkit's change
     * notification does; writing the text it already holds notifies nothing.
     */
    virtual void setBoxText(int i, const std::string &text) = 0;
    virtual void focusBox(int i) = 0;
    /// Runs the screen's OK action exactly as a click on its OK button does.
    virtual void pressOk() = 0;
    /// A modal message box with one OK button; returns when it is closed.
    virtual void showMessage(const std::string &text, const std::string &title) = 0;
    /// Boxes 0 to numNo() - 1 are in play, 2 to 5 of them.
    virtual int numNo() const = 0;

protected:
    DigitBoxView() = default;
    DigitBoxView(const DigitBoxView &) = default;
    DigitBoxView &operator=(const DigitBoxView &) = default;
};

} // namespace quorbel
