#pragma once

#include <QAbstractNativeEventFilter>

#include <cstdint>
#include <deque>
#include <optional>

class QKeyEvent;
struct xcb_connection_t;

namespace quorbel {

/**
 * The keyboard's latched and locked modifiers (sticky keys, a modifier or
 * Caps Lock locked) as the X server left them with each key event it sent
 * the program, read from XKB's state notifications, which come in order
 * with the keys. A key handled later, after the input behind it has been
 * read, is so still judged by the keyboard as it was typed, where asking the
 * server would tell how it is now.
 *
 * Where the program runs on X11 it reads the application's X events from
 * its construction on, which asks the server once for the state of then;
 * elsewhere it tells nothing.
 */
class XkbStateFilter : public QAbstractNativeEventFilter
{
public:
    XkbStateFilter();
    /// Reads only the events given to nativeEventFilter(), XKB's numbered
    /// from xkbEventBase on, installs itself nowhere and asks no server:
    /// what it was not told is the last state it was.
    explicit XkbStateFilter(std::uint8_t xkbEventBase);
    ~XkbStateFilter() override;
    XkbStateFilter(const XkbStateFilter &) = delete;
    XkbStateFilter &operator=(const XkbStateFilter &) = delete;

    /**
     * The modifiers latched or locked once the X server had handled the key
     * event, in XKB's bits of the real modifiers: the latched ones in the
     * low byte, the locked ones in the next. Keys are to be asked for in the
     * order they came, each once: what came before the one asked for is
     * forgotten. For a release whose notification has not been read yet,
     * and an event the server did not send (or no longer remembered here),
     * they are the server's of now; nothing off X11.
     */
    std::optional<unsigned> stuckAfter(const QKeyEvent &key);

    bool nativeEventFilter(const QByteArray &eventType, void *message, qintptr *result) override;

private:
    struct KeyState
    {
        std::uint8_t keycode;
        bool press;
        std::uint32_t time;
        unsigned stuck; // latched or locked once the server had handled it
        bool told; // whether its state notification has come
    };

    void keyEvent(std::uint8_t keycode, bool press, std::uint32_t time);
    void stateNotified(std::uint8_t keycode, std::uint8_t eventType, unsigned stuck);
    unsigned serverStateNow() const;

    std::optional<std::uint8_t> m_xkbEventBase;
    xcb_connection_t *m_connection = nullptr; // none when only given events
    bool m_installed = false;
    unsigned m_stuck = 0;
    std::deque<KeyState> m_keys;
};

} // namespace quorbel
