#pragma once

#include "virtualkey.h"

namespace quorbel {

/**
 * Tells when a modifier key (Shift, Ctrl, Alt, AltGr, Super, the level-5
 * shift: the codes of virtualkey.h) is a key of its own: tapped alone. Held
 * for a chord, for a shortcut of the desktop or for the window manager, a
 * modifier is part of another key's meaning and no key of its own.
 *
 * A modifier is tapped alone when all of these hold:
 *  - it goes down with no other modifier in force, whether that one was
 *    pressed here or before, somewhere else, or is held down here and goes
 *    unreported (the level-5 shift);
 *  - no other key goes down before it comes up;
 *  - nothing comes between (interrupt()), such as its window losing the
 *    focus, the focus moving on or a click;
 *  - it leaves the keyboard's latched and locked modifiers as it found
 *    them. A tap that latches its modifier onto the next key (sticky keys)
 *    is that key's modifier; one that locks or unlocks it changes the
 *    keyboard and types nothing.
 * A release whose press was not seen counts for nothing, and a release
 * counts once: the next one needs a press of its own.
 *
 * Whoever feeds it reports every key going down (not the repeats of a key
 * held down) and every key coming up, in the order they were typed: with a
 * key going down the modifiers (ModifierBit) the window system reports in
 * force, and with each key the latched and locked modifiers as the window
 * system tells them with that key. Those may be in any bits of the window
 * system's own, the same for every key: only whether they change counts.
 */
class LoneKey
{
public:
    /// Whether the key is one of the modifiers, which act only when tapped
    /// alone and never as they go down.
    static constexpr bool isModifier(int keyCode) { return modifierOf(keyCode) != 0; }

    /// A key going down, with the modifiers in force with it (the key's own
    /// may be among them or not) and the latched and locked ones.
    constexpr void keyDown(int keyCode, unsigned inForce, unsigned stuck)
    {
        const unsigned own = modifierOf(keyCode);
        const bool othersInForce = ((inForce | m_down) & ~own) != 0;
        m_candidate = own != 0 && !othersInForce ? keyCode : kNone;
        m_stuckAtDown = stuck;
        m_down |= own;
    }

    /// A key coming up, with the modifiers latched and locked once it is
    /// up. Whether it acts: whether it is a modifier tapped alone.
    constexpr bool keyUp(int keyCode, unsigned stuck)
    {
        m_down &= ~modifierOf(keyCode);
        if (keyCode != m_candidate)
            return false;
        m_candidate = kNone;
        return stuck == m_stuckAtDown;
    }

    /// Something came between: no modifier down now is tapped alone, and
    /// none is known to be held any more.
    constexpr void interrupt()
    {
        m_candidate = kNone;
        m_down = 0;
    }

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
        case VirtualKey::Level5Shift:
            return ModifierBit::Level5;
        default:
            return 0;
        }
    }

    int m_candidate = kNone; // the modifier down alone so far, if any
    unsigned m_stuckAtDown = 0; // the latched and locked ones as it went down
    // The modifiers seen going down and not yet up, since the last
    // interruption: the window system does not report every one in force.
    unsigned m_down = 0;
};

} // namespace quorbel
