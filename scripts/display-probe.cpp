// Tells whether an X server answers at $DISPLAY, the way Qt's X11 back end
// connects: exit status 0 when one does, 1 when none does, 2 when it cannot
// tell. bootstrap.sh asks before it starts the program, which would otherwise
// end in Qt's own abort. libxcb comes with Qt's X11 back end and is opened at
// run time, so that the probe needs no development package.
#include <dlfcn.h>

namespace {

struct XcbConnection;
using Connect = XcbConnection *(*)(const char *display, int *screen);
using HasError = int (*)(XcbConnection *connection);
using Disconnect = void (*)(XcbConnection *connection);

template<class Function>
Function symbol(void *library, const char *name)
{
    return reinterpret_cast<Function>(dlsym(library, name));
}

} // namespace

int main()
{
    void *xcb = dlopen("libxcb.so.1", RTLD_NOW);
    if (xcb == nullptr)
        return 2;
    const auto connect = symbol<Connect>(xcb, "xcb_connect");
    const auto hasError = symbol<HasError>(xcb, "xcb_connection_has_error");
    const auto disconnect = symbol<Disconnect>(xcb, "xcb_disconnect");
    if (connect == nullptr || hasError == nullptr || disconnect == nullptr)
        return 2;
    // xcb_connect never returns null: a failed connection reports its error.
    XcbConnection *connection = connect(nullptr, nullptr);
    const bool answered = hasError(connection) == 0;
    disconnect(connection);
    return answered ? 0 : 1;
}
