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
inline constexpr int Apps = 0x5D; // the Menu key, which opens context menus
inline constexpr int F1 = 0x70; // F1 to F24 follow
} // namespace VirtualKey

} // namespace quorbel
