#include "xkbstatefilter.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>

#include <xcb/xcb.h>
// xkb.h names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <algorithm>
#include <cstdlib>

namespace quorbel {

namespace {

// Enough for what the program's input queue holds while a screen or a
// dialog opens; a key older than that is told the last state.
constexpr std::size_t kKeysKept = 256;

xcb_connection_t *x11Connection()
{
    // The offscreen platform answers for X11 too, with a connection of its
    // own or none: only Qt's X11 platform reads the keys from one.
    if (QGuiApplication::platformName() != QLatin1String("xcb"))
        return nullptr;
    const auto *x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    return x11 != nullptr ? x11->connection() : nullptr;
}

std::optional<std::uint8_t> xkbEventBase(xcb_connection_t *connection)
{
    if (connection == nullptr)
        return std::nullopt;
    // Qt has asked for XKB and selected its state notifications already: the
    // reply is cached, and this asks the server nothing.
    const xcb_query_extension_reply_t *xkb = xcb_get_extension_data(connection, &xcb_xkb_id);
    if (xkb == nullptr || xkb->present == 0)
        return std::nullopt;
    return xkb->first_event;
}

// The state before the first notification comes: keys already read, or
// typed while the screen opened, are told it.
unsigned serverState(xcb_connection_t *connection)
{
    const xcb_xkb_get_state_cookie_t cookie =
        xcb_xkb_get_state(connection, XCB_XKB_ID_USE_CORE_KBD);
    xcb_xkb_get_state_reply_t *reply = xcb_xkb_get_state_reply(connection, cookie, nullptr);
    if (reply == nullptr)
        return 0;
    const unsigned stuck = reply->latchedMods | unsigned {reply->lockedMods} << 8;
    std::free(reply);
    return stuck;
}

} // namespace

XkbStateFilter::XkbStateFilter()
{
    xcb_connection_t *connection = x11Connection();
    m_xkbEventBase = xkbEventBase(connection);
    if (!m_xkbEventBase)
        return;
    m_connection = connection;
    m_stuck = serverState(connection);
    QCoreApplication::instance()->installNativeEventFilter(this);
    m_installed = true;
}

XkbStateFilter::XkbStateFilter(std::uint8_t xkbEventBase)
    : m_xkbEventBase(xkbEventBase)
{ }

XkbStateFilter::~XkbStateFilter()
{
    if (m_installed && QCoreApplication::instance() != nullptr)
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

std::optional<unsigned> XkbStateFilter::stuckAfter(const QKeyEvent &key)
{
    if (!m_xkbEventBase)
        return std::nullopt;
    // Keys are asked for in the order they came. Qt's accessibility bridge
    // holds keys back for a screen reader's listeners and sends them on as
    // copies without their time: those are known by their order alone.
    const bool press = key.type() == QEvent::KeyPress;
    const auto time = static_cast<std::uint32_t>(key.timestamp());
    const auto found = std::find_if(m_keys.begin(), m_keys.end(), [&](const KeyState &state) {
        return state.keycode == key.nativeScanCode() && state.press == press
            && (time == 0 || state.time == time);
    });
    if (found == m_keys.end())
        return serverStateNow();
    const KeyState state = *found;
    // What came before it has been delivered, here or elsewhere.
    m_keys.erase(m_keys.begin(), found + 1);
    // A press leaves the latches and locks as they were (its release
    // changes them), so the state before it is the state it left.
    if (state.told || state.press)
        return state.stuck;
    // A release whose notification has not been read yet: it came in the
    // next read off the connection.
    return serverStateNow();
}

unsigned XkbStateFilter::serverStateNow() const
{
    // The best left for a key not told here: how the keyboard is now.
    return m_connection != nullptr ? serverState(m_connection) : m_stuck;
}

bool XkbStateFilter::nativeEventFilter(const QByteArray &eventType, void *message, qintptr *)
{
    if (!m_xkbEventBase || eventType != "xcb_generic_event_t")
        return false;
    const auto *event = static_cast<const xcb_generic_event_t *>(message);
    const std::uint8_t type = event->response_type & 0x7F;
    if (type == XCB_KEY_PRESS || type == XCB_KEY_RELEASE) {
        const auto *key = reinterpret_cast<const xcb_key_press_event_t *>(event);
        keyEvent(key->detail, type == XCB_KEY_PRESS, key->time);
    } else if (type == *m_xkbEventBase
        && reinterpret_cast<const xcb_xkb_state_notify_event_t *>(event)->xkbType
            == XCB_XKB_STATE_NOTIFY) {
        const auto *state = reinterpret_cast<const xcb_xkb_state_notify_event_t *>(event);
        // A latch becoming a lock is a change too.
        stateNotified(state->keycode, state->eventType,
            state->latchedMods | unsigned {state->lockedMods} << 8);
    }
    return false;
}

void XkbStateFilter::keyEvent(std::uint8_t keycode, bool press, std::uint32_t time)
{
    if (m_keys.size() == kKeysKept)
        m_keys.pop_front();
    m_keys.push_back({keycode, press, time, m_stuck, false});
}

void XkbStateFilter::stateNotified(std::uint8_t keycode, std::uint8_t eventType, unsigned stuck)
{
    m_stuck = stuck;
    // The server tells the state a key left right after the key itself.
    // A key sent to another program's window still changes the state, but
    // no event of it came here.
    if (m_keys.empty())
        return;
    KeyState &last = m_keys.back();
    const std::uint8_t lastType = last.press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
    if (!last.told && last.keycode == keycode && lastType == eventType) {
        last.stuck = stuck;
        last.told = true;
    }
}

} // namespace quorbel
