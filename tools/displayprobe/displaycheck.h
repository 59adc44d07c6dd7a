#pragma once

#include <string>

namespace quorbel {

/**
 * Whether the program has a display to show its windows on, asked before Qt
 * starts: Qt's X11 and Wayland platforms end the program with an abort, and
 * advice to reinstall it, when no server answers them.
 *
 * Only the platforms that need a display server are checked: Qt's default
 * (X11 or Wayland, whichever answers), "xcb" (X11) and the "wayland" ones.
 * A list of platforms ("wayland;xcb") is checked as Qt tries it: one that
 * answers is enough, and one that needs no server (offscreen, eglfs, vnc,
 * ...) needs no check at all.
 */
class DisplayCheck
{
public:
    /// `platform` names the platforms Qt is told to try, as -platform or
    /// $QT_QPA_PLATFORM do ("xcb", "wayland;xcb", "xcb:nocompositor"),
    /// empty for Qt's default; `xDisplay` is the X display the -display
    /// option names, empty where it names none and $DISPLAY counts.
    DisplayCheck(std::string platform, std::string xDisplay);

    /// Empty when the platforms have a server to show the program on, need
    /// none, or it cannot be told; otherwise what was looked at, one finding
    /// after another in the probe's words, such as "X11: DISPLAY is not
    /// set; Wayland: WAYLAND_DISPLAY is not set".
    std::string missingDisplay() const;

private:
    std::string m_platform;
    std::string m_xDisplay;
};

} // namespace quorbel
