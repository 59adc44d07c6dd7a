#pragma once

namespace quorbel {

class DigitBoxView;

/**
 * The rules of the row of five one-digit boxes: what a box may hold after
 * any change of its text, and what a key going down in a box does. Keeps no
 * state; it reads and writes the boxes through the view at every event.
 */
class DigitBoxes
{
public:
    static constexpr int kBoxCount = 5;

    explicit DigitBoxes(DigitBoxView &view);

    /**
     * After any change of box i's text: anything but one digit "0" to "9" is
     * wiped, and so is a digit another box in play already holds. Indexes
     * outside 0 to 4 are ignored.
     */
    void onBoxChange(int i);

    /**
     * A key going down in box i, before its character reaches the box:
     * Right and Left move the focus (wrapping within the boxes in play),
     * Return presses OK, F1 shows the help message, and any other key empties
     * box i and moves the focus to the next box in play. Indexes outside 0 to
     * 4 are ignored.
     */
    void onBoxKeyDown(int i, int keyCode);

    static const char *helpText();
    static const char *helpTitle();

private:
    int nextBox(int i) const;
    int previousBox(int i) const;

    DigitBoxView &m_view;
};

} // namespace quorbel
