#include "lonekey.h"

#include "virtualkey.h"

namespace quorbel {

namespace {

// The modifier a key puts in force, or none for any other key. The lock
// keys are no modifiers here: Caps Lock and Num Lock act as they go down.
unsigned modifierOf(int keyCode)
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

} // namespace

bool LoneKey::isModifier(int keyCode)
{
    return modifierOf(keyCode) != 0;
}

void LoneKey::keyDown(int keyCode, unsigned inForce)
{
    const unsigned own = modifierOf(keyCode);
    const bool othersInForce = (inForce & ~own) != 0;
    m_candidate = own != 0 && !othersInForce ? keyCode : kNone;
}

bool LoneKey::keyUp(int keyCode, unsigned inForceAfter)
{
    if (keyCode != m_candidate)
        return false;
    m_candidate = kNone;
    const bool latched = (inForceAfter & modifierOf(keyCode)) != 0;
    return !latched;
}

} // namespace quorbel
