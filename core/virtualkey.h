#pragma once

namespace quorbel {

/// The Windows virtual-key codes the digit boxes speak in. Every other code
/// is "any other key" to them.
namespace VirtualKey {
inline constexpr int Back = 0x08;
inline constexpr int Tab = 0x09;
inline constexpr int Return = 0x0D;
inline constexpr int Shift = 0x10;
inline constexpr int Control = 0x11;
inline constexpr int Menu = 0x12; // Alt
inline constexpr int Escape = 0x1B;
inline constexpr int Space = 0x20;
inline constexpr int End = 0x23;
inline constexpr int Home = 0x24;
inline constexpr int Left = 0x25;
inline constexpr int Up = 0x26;
inline constexpr int Right = 0x27;
inline constexpr int Down = 0x28;
inline constexpr int Insert = 0x2D;
inline constexpr int Delete = 0x2E;
inline constexpr int Digit0 = 0x30; // '0' to '9' follow
inline constexpr int LetterA = 0x41; // 'A' to 'Z' follow
inline constexpr int LeftWin = 0x5B; // Super, or Meta
inline constexpr int RightWin = 0x5C;
inline constexpr int Apps = 0x5D; // the Menu key, which opens context menus
inline constexpr int F1 = 0x70; // F1 to F24 follow
// The level-5 shift (the Neo layout's Mod4, held for its keypad layer), for
// which Windows has no code: one that Windows leaves unassigned.
inline constexpr int Level5Shift = 0x97;
inline constexpr int RightMenu = 0xA5; // AltGr, the right Alt of many layouts
} // namespace VirtualKey

/// The modifiers a window system reports in force, one bit each, to be
/// or-ed together.
namespace ModifierBit {
inline constexpr unsigned Shift = 1U << 0;
inline constexpr unsigned Control = 1U << 1;
inline constexpr unsigned Alt = 1U << 2;
inline constexpr unsigned AltGr = 1U << 3;
inline constexpr unsigned Super = 1U << 4;
// Qt reports no level-5 modifier on any platform: only its key tells.
inline constexpr unsigned Level5 = 1U << 5;
} // namespace ModifierBit

} // namespace quorbel
