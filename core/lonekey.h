#pragma once

namespace quorbel {

/**
 * Tells whether one watched key, a modifier such as Shift, was pressed and
 * released alone: with no other key pressed since it went down. Keys are
 * the Windows virtual-key codes of virtualkey.h.
 *
 * Whoever feeds it reports every key going down (not the repeats of a key
 * held down) and every key coming up; interrupt() when something else
 * comes between, such as the focus moving on. A release of the watched key
 * counts once: the next one needs a new press.
 */
class LoneKey
{
public:
    constexpr explicit LoneKey(int watchedKey)
        : m_watchedKey(watchedKey)
    { }

    constexpr void keyDown(int keyCode) { m_pressedAlone = keyCode == m_watchedKey; }

    /// Whether this release is the watched key's, pressed alone.
    constexpr bool keyUp(int keyCode)
    {
        if (keyCode != m_watchedKey)
            return false;
        const bool alone = m_pressedAlone;
        m_pressedAlone = false;
        return alone;
    }

    constexpr void interrupt() { m_pressedAlone = false; }

private:
    int m_watchedKey;
    bool m_pressedAlone = false;
};

} // namespace quorbel
