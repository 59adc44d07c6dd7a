#pragma once

#include "virtualkey.h"

namespace quorbel {

/**
 * Tells when a modifier key (Shift, Ctrl, Alt, AltGr, Super: the codes of
 * virtualkey.h) is a key of its own: tapped alone. Held for a chord, for a
 * shortcut of the desktop or for the window manager, a modifier is part of
 * another key's meaning and no key of its own.
 *
 * A modifier is tapped alone when all of these hold:
 *  - it goes down with no other modifier in force, whether that one was
 *    pressed here or before, somewhere else;
 *  - no other key goes down before it comes up;
 *  - nothing comes between (interrupt()), such as its window losing the
 *    focus, the focus moving on or a click;
 *  - once it is up, the window system no longer reports it in force. Where
 *    it still does, the modifier has latched onto the next key (sticky
 *    keys), which is read with it: the tap was that key's modifier, not a
 *    key of its own.
 * A release whose press was not seen counts for nothing, and a release
 * counts once: the next one needs a press of its own.
 *
 * Whoever feeds it reports every key going down (not the repeats of a key
 * held down) and every key coming up, with the modifiers (ModifierBit) the
 * window system reports in force.
 */
class LoneKey
{
public:
    /// Whether the key is one of the modifiers, which act only when tapped
    /// alone and never as they go down.
    static constexpr bool isModifier(int keyCode) { return modifierOf(keyCode) != 0; }

    /// A key going down, with the modifiers in force with it; the key's own
    /// modifier may be among them or not.
    constexpr void keyDown(int keyCode, unsigned inForce)
    {
        const unsigned own = modifierOf(keyCode);
        const bool othersInForce = (inForce & ~own) != 0;
        m_candidate = own != 0 && !othersInForce ? keyCode : kNone;
    }

    /// A key coming up, with the modifiers the window system reports in
    /// force once it is up. Whether this is a modifier tapped alone.
    constexpr bool keyUp(int keyCode, unsigned inForceAfter)
    {
        if (keyCode != m_candidate)
            return false;
        m_candidate = kNone;
        const bool latched = (inForceAfter & modifierOf(keyCode)) != 0;
        return !latched;
    }

    constexpr void interrupt() { m_candidate = kNone; }

private:
    static constexpr int kNone = -1;

    // The modifier a key puts in force, or none for any other key. The lock
    // keys are no modifiers here: Caps Lock and Num Lock act as they go
    // down.
    static constexpr unsigned modifierOf(int keyCode)
    {
        switch (keyCode) {
        case VirtualKey::Shift:
            return ModifierBit::Shift;
        case VirtualKey::Control:
            return ModifierBit::Control;
        case VirtualKey::Menu:
            return ModifierBit::Alt;
        case VirtualKey::RightMenu:
            return ModifierBit::AltGr;
        case VirtualKey::LeftWin:
        case VirtualKey::RightWin:
            return ModifierBit::Super;
        default:
            return 0;
        }
    }

    int m_candidate = kNone; // the modifier down alone so far, if any
};

} // namespace quorbel
