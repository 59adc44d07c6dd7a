#pragma once

#include <QMouseEvent>
#include <QPointF>

class QWidget;
class QWindow;

namespace quorbel {

/**
 * A left click at a point of a widget, made as the window system makes it:
 * a press and a release for the widget's window, at the point's place in
 * the window, which Qt hands on to the widget under it, giving the focus on
 * its way.
 *
 * Each event is made when it is asked for: a mouse event takes some of its
 * state from its device's one shared point as it is made, so a click must
 * be made when its turn comes, not in advance.
 */
class WindowClick
{
public:
    /// where is in widget's own coordinates.
    WindowClick(const QWidget *widget, QPoint where);

    /// The window that takes the click; none while the widget's window has
    /// not been shown.
    QWindow *window() const { return m_window; }

    QMouseEvent press() const;
    QMouseEvent release() const;

private:
    QWindow *m_window;
    QPointF m_local;
    QPointF m_global;
};

} // namespace quorbel
