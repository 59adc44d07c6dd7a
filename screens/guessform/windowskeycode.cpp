#include "windowskeycode.h"

#include "virtualkey.h"

#include <QKeyEvent>

#include <array>

namespace quorbel {

namespace {

struct KeyMapping
{
    int qtKey;
    int windowsCode;
};

// An explicit table rather than QKeyEvent::nativeVirtualKey(), which is
// platform-specific and 0 for synthesized events. Backtab is Shift+Tab to
// Qt, one physical key. X11 reports the Super keys as Meta.
constexpr std::array kNamedKeys {
    KeyMapping {Qt::Key_Backspace, VirtualKey::Back},
    KeyMapping {Qt::Key_Tab, VirtualKey::Tab},
    KeyMapping {Qt::Key_Backtab, VirtualKey::Tab},
    KeyMapping {Qt::Key_Return, VirtualKey::Return},
    KeyMapping {Qt::Key_Enter, VirtualKey::Return},
    KeyMapping {Qt::Key_Shift, VirtualKey::Shift},
    KeyMapping {Qt::Key_Control, VirtualKey::Control},
    KeyMapping {Qt::Key_Alt, VirtualKey::Menu},
    KeyMapping {Qt::Key_AltGr, VirtualKey::RightMenu},
    KeyMapping {Qt::Key_Meta, VirtualKey::LeftWin},
    KeyMapping {Qt::Key_Super_L, VirtualKey::LeftWin},
    KeyMapping {Qt::Key_Super_R, VirtualKey::RightWin},
    KeyMapping {Qt::Key_Escape, VirtualKey::Escape},
    KeyMapping {Qt::Key_End, VirtualKey::End},
    KeyMapping {Qt::Key_Home, VirtualKey::Home},
    KeyMapping {Qt::Key_Left, VirtualKey::Left},
    KeyMapping {Qt::Key_Up, VirtualKey::Up},
    KeyMapping {Qt::Key_Right, VirtualKey::Right},
    KeyMapping {Qt::Key_Down, VirtualKey::Down},
    KeyMapping {Qt::Key_Insert, VirtualKey::Insert},
    KeyMapping {Qt::Key_Delete, VirtualKey::Delete},
    KeyMapping {Qt::Key_Menu, VirtualKey::Apps},
};

// Qt's codes for these keys are the ASCII codes Windows uses too. Other keys
// below 0x80 (Key_Minus, Key_Period, ...) share a number with unrelated
// Windows keys, so nothing else may pass through unmapped.
bool sharesWindowsCode(int key)
{
    return (key >= Qt::Key_A && key <= Qt::Key_Z) || (key >= Qt::Key_0 && key <= Qt::Key_9)
        || key == Qt::Key_Space;
}

// Qt has no key for the level-5 shift (it reports key 0); on X11 and
// Wayland the event keeps its XKB keysym. Held down it reads as its
// latch or lock on the keyboard's level 5, so its release comes as one of
// those.
bool isLevel5Shift(const QKeyEvent &event)
{
    constexpr quint32 kLevel5Shift = 0xFE11; // XKB_KEY_ISO_Level5_Shift
    constexpr quint32 kLevel5Lock = 0xFE13; // XKB_KEY_ISO_Level5_Lock
    const quint32 keysym = event.nativeVirtualKey();
    return keysym >= kLevel5Shift && keysym <= kLevel5Lock;
}

} // namespace

int windowsKeyCode(const QKeyEvent &event)
{
    const int key = event.key();
    if (sharesWindowsCode(key))
        return key;
    if (key >= Qt::Key_F1 && key <= Qt::Key_F24)
        return VirtualKey::F1 + (key - Qt::Key_F1);
    for (const KeyMapping &named : kNamedKeys) {
        if (named.qtKey == key)
            return named.windowsCode;
    }
    return isLevel5Shift(event) ? VirtualKey::Level5Shift : 0;
}

unsigned modifierBits(Qt::KeyboardModifiers modifiers)
{
    unsigned bits = 0;
    if (modifiers.testFlag(Qt::ShiftModifier))
        bits |= ModifierBit::Shift;
    if (modifiers.testFlag(Qt::ControlModifier))
        bits |= ModifierBit::Control;
    if (modifiers.testFlag(Qt::AltModifier))
        bits |= ModifierBit::Alt;
    if (modifiers.testFlag(Qt::GroupSwitchModifier))
        bits |= ModifierBit::AltGr;
    if (modifiers.testFlag(Qt::MetaModifier))
        bits |= ModifierBit::Super;
    return bits;
}

} // namespace quorbel
