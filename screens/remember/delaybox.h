#pragma once

#include "numberbox.h"

namespace quorbel {

/**
 * The memory trainer's delay box, holding the delay in seconds.
 *
 * Gaining the focus selects the text from the selection start to its end,
 * so that typing replaces the old delay. The selection start is the box's
 * own: where the selection (or, with none, the cursor) started when the
 * focus last left, and before the text at first. The window coming back
 * from another program, or a closed context menu, is no new focus and
 * selects nothing.
 *
 * While the box is its window's focus widget and its text is not an
 * acceptable delay, it keeps the focus: every mouse press, release and
 * double click aimed at another widget of its window is swallowed, so that
 * the click neither moves the focus nor reaches its button. Tab and
 * Shift+Tab are the window's to refuse, through refusesToLeave(). Events
 * of other windows, window activation and the close box are left alone.
 * The box watches the clicks among the application's events, which every
 * NumberBox watches.
 *
 * Before a move is judged, the input method's composition, if any, is
 * finished, so that the check reads the text the player will see. Typed
 * keys, and so every write by assistive technology, reach the box only
 * while it is its window's focus widget, where leaving it is checked.
 */
class DelayBox : public NumberBox
{
    Q_OBJECT

public:
    explicit DelayBox(QWidget *parent = nullptr);

    /// Whether the whole text is a number (blanks around it allowed) from 0
    /// to 11 seconds, fractions included.
    bool isAcceptable() const;

    /**
     * Whether the focus must stay here: the box is its window's focus
     * widget and, once any composition in it is finished, its text is not
     * acceptable.
     */
    bool refusesToLeave();

protected:
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool isAimedElsewhere(QObject *watched, const QMouseEvent &event) const;

    int m_selectionStart = 0;
    /// Whether the last press was swallowed, and so its release must be.
    bool m_swallowingClick = false;
};

} // namespace quorbel
