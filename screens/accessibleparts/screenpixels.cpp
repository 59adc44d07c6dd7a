#include "screenpixels.h"

#include <QGuiApplication>
#include <QVersionNumber>
#include <QWindow>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <optional>
#include <xcb/xcb.h>

namespace quorbel {

namespace {

template<typename Reply>
using ReplyPointer = std::unique_ptr<Reply, decltype(&std::free)>;

// The root of the X screen the window is on: the one there is, as the
// connection's set-up tells it, or, on a server of several screens, the one
// the server names.
std::optional<xcb_window_t> rootOf(xcb_connection_t *connection, xcb_window_t window)
{
    const xcb_setup_t *setup = xcb_get_setup(connection);
    if (xcb_setup_roots_length(setup) == 1)
        return xcb_setup_roots_iterator(setup).data->root;
    const auto asked = xcb_get_geometry(connection, window);
    const ReplyPointer<xcb_get_geometry_reply_t> geometry(
        xcb_get_geometry_reply(connection, asked, nullptr), &std::free);
    if (!geometry)
        return std::nullopt;
    return geometry->root;
}

// Where the X server has the window's top left corner, on its screen's
// root. Asked each time: the window manager moves a window without Qt's
// rounded position of it always changing.
std::optional<QPoint> xServerOrigin(const QWindow *window)
{
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr)
        return std::nullopt;
    xcb_connection_t *connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window->winId());
    const std::optional<xcb_window_t> root = rootOf(connection, id);
    if (!root)
        return std::nullopt;
    const auto asked = xcb_translate_coordinates(connection, id, *root, 0, 0);
    const ReplyPointer<xcb_translate_coordinates_reply_t> onRoot(
        xcb_translate_coordinates_reply(connection, asked, nullptr), &std::free);
    if (!onRoot)
        return std::nullopt;
    return QPoint(onRoot->dst_x, onRoot->dst_y);
}

} // namespace

ScreenPixels::ScreenPixels(QPoint logicalOrigin, QPoint nativeOrigin, qreal ratio)
    : m_logicalOrigin(logicalOrigin)
    , m_nativeOrigin(nativeOrigin)
    , m_ratio(ratio)
{ }

ScreenPixels ScreenPixels::of(const QWindow *window)
{
    // A window not made yet is left so: asking for its id would make it.
    if (window == nullptr || window->handle() == nullptr
        || QGuiApplication::platformName() != QLatin1String("xcb") || bridgeConverts())
        return {};
    const qreal ratio = window->devicePixelRatio();
    if (qFuzzyCompare(ratio, 1.0))
        return {};
    const std::optional<QPoint> native = xServerOrigin(window);
    if (!native)
        return {};
    return ScreenPixels(window->mapToGlobal(QPoint(0, 0)), *native, ratio);
}

bool ScreenPixels::bridgeConverts()
{
    // No Qt measured converts: 6.4.2 and 6.8.2 give every figure in
    // device-independent pixels, half xwininfo's at a scale of 2. The first
    // version that converts goes here once the end-to-end scaling test
    // (tests/e2e/scaling.sh) finds the figures doubled under it.
    static const QVersionNumber firstConverting; // none yet
    if (firstConverting.isNull())
        return false;
    return QVersionNumber::fromString(QString::fromLatin1(qVersion())) >= firstConverting;
}

QRect ScreenPixels::toScreen(const QRect &logical) const
{
    if (logical.isNull())
        return logical;
    // Halves round up, on either side of the corner alike.
    const auto scaled = [this](int place, int logicalOrigin, int nativeOrigin) {
        return nativeOrigin + static_cast<int>(std::floor((place - logicalOrigin) * m_ratio + 0.5));
    };
    const int left = scaled(logical.x(), m_logicalOrigin.x(), m_nativeOrigin.x());
    const int top = scaled(logical.y(), m_logicalOrigin.y(), m_nativeOrigin.y());
    const int right =
        scaled(logical.x() + logical.width(), m_logicalOrigin.x(), m_nativeOrigin.x());
    const int bottom =
        scaled(logical.y() + logical.height(), m_logicalOrigin.y(), m_nativeOrigin.y());
    return QRect(left, top, right - left, bottom - top);
}

QPoint ScreenPixels::fromScreen(const QPoint &native) const
{
    // The pixel k whose place toScreen() tells holds the point: k * ratio
    // rounds to at most the point's offset n, (k + 1) * ratio to more, so k
    // is the last whole number below (n + 1/2) / ratio.
    const auto unscaled = [this](int place, int nativeOrigin, int logicalOrigin) {
        const qreal offset = (place - nativeOrigin + 0.5) / m_ratio;
        return logicalOrigin + static_cast<int>(std::ceil(offset)) - 1;
    };
    return QPoint(unscaled(native.x(), m_nativeOrigin.x(), m_logicalOrigin.x()),
        unscaled(native.y(), m_nativeOrigin.y(), m_logicalOrigin.y()));
}

} // namespace quorbel
