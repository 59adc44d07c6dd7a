#pragma once

#include <string>
#include <string_view>

// Whether a display server answers a client, asked the way the program's
// windowing would ask: for X11 the way Qt's X11 back end connects, for
// Wayland by a connection to the compositor's socket. Plain C++, so that the
// program can ask before Qt starts and the probe tool of the scripts asks
// the same way.
//
// libxcb, which comes with Qt's X11 back end, is opened at run time, and a
// Wayland compositor is reached through its socket, so that neither needs a
// development package.

namespace quorbel {

enum class DisplayAnswer {
    Answers, ///< a server took the connection
    Silent, ///< none is named, or none answers where one is named
    Unknown, ///< it cannot be told (libxcb is missing)
};

/// What was found of one kind of display server, with the line that says so
/// to the user, such as "X11: DISPLAY is not set" or "Wayland: a compositor
/// answers at /run/user/1000/wayland-0".
struct DisplayFinding
{
    DisplayAnswer answer;
    std::string line;
};

/// An X server at `display`, a name as $DISPLAY holds one (empty: none is
/// named). `namedBy` is how the line names where the name came from, put
/// before it: "DISPLAY=" for the variable, "-display " for an option.
DisplayFinding probeX11(const std::string &display, std::string_view namedBy = "DISPLAY=");

/// A Wayland compositor at `display`, as $WAYLAND_DISPLAY names one: a
/// socket's path, or else a name in `runtimeDirectory` ($XDG_RUNTIME_DIR).
/// Empty strings stand for variables that are not set.
DisplayFinding probeWayland(const std::string &display, const std::string &runtimeDirectory);

/// The variable's value, or an empty string when it is not set.
std::string environmentValue(const char *name);

} // namespace quorbel
