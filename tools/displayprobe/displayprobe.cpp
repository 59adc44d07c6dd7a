// Tells whether a display server answers for the program: an X server at
// $DISPLAY, the way Qt's X11 back end connects, or a Wayland compositor at
// $WAYLAND_DISPLAY. Prints one line for each ("X11: ...", "Wayland: ...")
// and exits with 0 when one of them answers, 1 when none does, 2 when it
// cannot tell. bootstrap.sh asks before it starts the program, which would
// otherwise end in Qt's own abort.
//
// libxcb comes with Qt's X11 back end and is opened at run time, and a
// Wayland compositor is reached through its socket, so that the probe needs
// no development package.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dlfcn.h>
#include <string>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

namespace {

enum class Answer { Answers, Silent, Unknown };

struct XcbConnection;
using Connect = XcbConnection *(*)(const char *display, int *screen);
using HasError = int (*)(XcbConnection *connection);
using Disconnect = void (*)(XcbConnection *connection);

template<class Function>
Function symbol(void *library, const char *name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

Answer probeX11()
{
    const char *display = std::getenv("DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::puts("X11: DISPLAY is not set");
        return Answer::Silent;
    }
    void *xcb = dlopen("libxcb.so.1", RTLD_NOW);
    const auto connect = xcb ? symbol<Connect>(xcb, "xcb_connect") : nullptr;
    const auto hasError = xcb ? symbol<HasError>(xcb, "xcb_connection_has_error") : nullptr;
    const auto disconnect = xcb ? symbol<Disconnect>(xcb, "xcb_disconnect") : nullptr;
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr) {
        std::printf(
            "X11: cannot tell whether a server answers at DISPLAY=%s (no libxcb)\n", display);
        return Answer::Unknown;
    }
    // xcb_connect never returns null: a failed connection reports its error.
    XcbConnection *connection = connect(nullptr, nullptr);
    const bool answered = hasError(connection) == 0;
    disconnect(connection);
    std::printf(
        "X11: %s at DISPLAY=%s\n", answered ? "a server answers" : "no server answers", display);
    return answered ? Answer::Answers : Answer::Silent;
}

// Where a Wayland client connects: $WAYLAND_DISPLAY itself when it is a
// path, or else that name in $XDG_RUNTIME_DIR.
std::string waylandSocketPath(const char *display)
{
    if (display[0] == '/')
        return display;
    const char *runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime == nullptr || *runtime == '\0')
        return {};
    return std::string(runtime) + '/' + display;
}

bool socketAnswers(const std::string &path)
{
    sockaddr_un address {};
    if (path.size() >= sizeof address.sun_path)
        return false;
    address.sun_family = AF_UNIX;
    std::memcpy(address.sun_path, path.c_str(), path.size() + 1);
    const int fd = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    const bool connected =
        connect(fd, reinterpret_cast<const sockaddr *>(&address), sizeof address) == 0;
    close(fd);
    return connected;
}

Answer probeWayland()
{
    const char *display = std::getenv("WAYLAND_DISPLAY");
    if (display == nullptr || *display == '\0') {
        std::puts("Wayland: WAYLAND_DISPLAY is not set");
        return Answer::Silent;
    }
    const std::string path = waylandSocketPath(display);
    if (path.empty()) {
        std::printf("Wayland: WAYLAND_DISPLAY=%s, but XDG_RUNTIME_DIR is not set\n", display);
        return Answer::Silent;
    }
    const bool answered = socketAnswers(path);
    std::printf(
        "Wayland: %s at %s\n", answered ? "a compositor answers" : "nothing answers", path.c_str());
    return answered ? Answer::Answers : Answer::Silent;
}

} // namespace

int main()
{
    const Answer x11 = probeX11();
    const Answer wayland = probeWayland();
    if (x11 == Answer::Answers || wayland == Answer::Answers)
        return 0;
    return x11 == Answer::Unknown ? 2 : 1;
}
