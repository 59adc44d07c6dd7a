#pragma once

#include <QObject>

class QWidget;

namespace quorbel {

/**
 * Centres a window on the desktop as it is about to be shown, and once more
 * when the window manager has put its frame around it, so that the frame,
 * not only the client area, sits in the middle. A frame larger than the
 * desktop keeps its top left corner on it, so that its title bar and the
 * controls at its top left can be reached.
 *
 * It is a child of the window and ends itself at the window's first
 * activation: a window manager may frame a window without moving it, and
 * from then on every move is the player's and must stay.
 */
class FrameCentring : public QObject
{
public:
    /// Centres window now; the window owns the object.
    explicit FrameCentring(QWidget *window);

    /// Where a frame of that size goes on the desktop's available area.
    static QPoint placement(const QSize &frame, const QRect &desktop);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void centreOnceFrameKnown();

    QWidget *m_window;
    bool m_frameCentred = false;
};

} // namespace quorbel
