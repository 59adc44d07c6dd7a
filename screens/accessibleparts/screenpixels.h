#pragma once

#include <QPoint>
#include <QRect>

class QWindow;

namespace quorbel {

/**
 * The mapping between the places Qt gives within one window (global, in
 * device-independent pixels) and the places assistive technology reads and
 * gives: the window system's own pixels.
 *
 * AT-SPI on X11 means the X server's pixels. Qt's bridge passes an
 * accessible object's rect() and characterRect() on as they are, and hands
 * the points it is given to childAt() and offsetAtPoint() as they came; so
 * under Qt's scaling (QT_SCALE_FACTOR, QT_SCREEN_SCALE_FACTORS, a high
 * Xft.dpi) a magnifier would follow the focus to half its place and a click
 * at a control's reported centre would miss. Every accessible interface of
 * the program converts here, and only here.
 *
 * The mapping is exact to the pixel: it starts from where the X server puts
 * the window, not from Qt's rounded position of it times the factor. It is
 * the identity at a device pixel ratio of 1, on every platform but X11
 * (Wayland's figures are relative to the window anyway, the offscreen
 * platform has no window system), and with a Qt whose bridge converts by
 * itself (bridgeConverts()).
 */
class ScreenPixels
{
public:
    /// The identity.
    ScreenPixels() = default;
    /// A window whose top left corner Qt puts at logicalOrigin and the window
    /// system at nativeOrigin, drawn at ratio device pixels to Qt's one.
    ScreenPixels(QPoint logicalOrigin, QPoint nativeOrigin, qreal ratio);

    /// The mapping for places within the window (the identity for none).
    static ScreenPixels of(const QWindow *window);

    /// Whether the running Qt's bridge gives the window system's pixels by
    /// itself, so that the program must convert nothing.
    static bool bridgeConverts();

    /// A place Qt gives, in the window system's pixels. Edges are rounded
    /// each on its own, so that places side by side stay side by side.
    QRect toScreen(const QRect &logical) const;
    /// A point in the window system's pixels, as a place Qt gives: the one
    /// device-independent pixel whose place, as toScreen() tells it, holds
    /// it.
    QPoint fromScreen(const QPoint &native) const;

private:
    QPoint m_logicalOrigin;
    QPoint m_nativeOrigin;
    qreal m_ratio = 1.0;
};

} // namespace quorbel
