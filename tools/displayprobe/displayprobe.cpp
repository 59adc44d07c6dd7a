/*
 * Finds out whether a display server answers by connecting to it and hanging up again. The X11
 * probe goes through libxcb functions looked up at run time, the Wayland probe through a plain
 * Unix socket. Both return early when no display is named, and put the reason into the finding's
 * line.
 */
#include "displayprobe.h"

#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace quorbel {

namespace {

// Declared by hand, as no xcb header is included. These types must match libxcb's own functions,
// because dlsym() checks nothing.
struct XcbConnection;
using Connect = XcbConnection *(*)(const char *display, int *screen);
using HasError = int (*)(XcbConnection *connection);
using Disconnect = void (*)(XcbConnection *connection);

template<class Function>
Function symbol(void *library, const char *name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

// Where a Wayland client connects: the display itself when it is a path,
// or else that name in the runtime directory.
std::string waylandSocketPath(const std::string &display, const std::string &runtimeDirectory)
{
    // front() needs a non-empty display, which probeWayland() ensures.
    if (display.front() == '/')
        return display;
    // An empty result tells the caller that a relative name has no directory to go with it.
    if (runtimeDirectory.empty())
        return {};
    return runtimeDirectory + '/' + display;
}

bool socketAnswers(const std::string &path)
{
    sockaddr_un address {};
    // The path must fit with its terminating null, which the copy below includes: where sun_path
    // has 108 bytes, 107 characters is the longest.
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    // The connection alone is the answer, so nothing is sent.
    close(fd);
    return connected;
}

} // namespace

DisplayFinding probeX11(const std::string &display, std::string_view namedBy)
{
    if (display.empty())
        return {DisplayAnswer::Silent, "X11: DISPLAY is not set"};
    const std::string where = std::string(namedBy) + display;
    // Opened once and kept: the program loads it again with Qt's X11 back
    // end a moment later.
    static void *const xcb = dlopen("libxcb.so.1", RTLD_NOW);
    const auto connect = xcb ? symbol<Connect>(xcb, "xcb_connect") : nullptr;
    const auto hasError = xcb ? symbol<HasError>(xcb, "xcb_connection_has_error") : nullptr;
    const auto disconnect = xcb ? symbol<Disconnect>(xcb, "xcb_disconnect") : nullptr;
    // A library that lacks one of the three functions counts as Unknown too, so none is called
    // through a null pointer.
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        return {DisplayAnswer::Unknown,
            "X11: cannot tell whether a server answers at " + where + " (no libxcb)"};
    }
    // xcb_connect never returns null: a failed connection reports its error.
    XcbConnection *connection = connect(display.c_str(), nullptr);
    // Must be read before disconnect(), which frees the connection, and a failed one needs freeing
    // as well.
    const bool answered = hasError(connection) == 0;
    disconnect(connection);
    if (answered)
        return {DisplayAnswer::Answers, "X11: a server answers at " + where};
    return {DisplayAnswer::Silent, "X11: no server answers at " + where};
}

DisplayFinding probeWayland(const std::string &display, const std::string &runtimeDirectory)
{
    if (display.empty())
        return {DisplayAnswer::Silent, "Wayland: WAYLAND_DISPLAY is not set"};
    const std::string path = waylandSocketPath(display, runtimeDirectory);
    if (path.empty()) {
        return {DisplayAnswer::Silent,
            "Wayland: WAYLAND_DISPLAY=" + display + ", but XDG_RUNTIME_DIR is not set"};
    }
    if (socketAnswers(path))
        return {DisplayAnswer::Answers, "Wayland: a compositor answers at " + path};
    return {DisplayAnswer::Silent, "Wayland: nothing answers at " + path};
}

std::string environmentValue(const char *name)
{
    const char *value = std::getenv(name);
    // A std::string must not be built from null, so an unset variable becomes empty and the probes
    // treat it like one set to nothing.
    return value == nullptr ? std::string() : std::string(value);
}

} // namespace quorbel
