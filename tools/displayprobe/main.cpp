// Tells whether a display server answers for the program: an X server at
// $DISPLAY or a Wayland compositor at $WAYLAND_DISPLAY. Prints one line for
// each ("X11: ...", "Wayland: ...") and exits with 0 when one of them
// answers, 1 when none does, 2 when it cannot tell. The program asks the
// same before it starts; this tells what it would find, whatever platform
// it is told to use.
#include "displayprobe.h"

#include <cstdio>

int main()
{
    using quorbel::DisplayAnswer;
    const quorbel::DisplayFinding x11 = quorbel::probeX11(quorbel::environmentValue("DISPLAY"));
    const quorbel::DisplayFinding wayland = quorbel::probeWayland(
        quorbel::environmentValue("WAYLAND_DISPLAY"), quorbel::environmentValue("XDG_RUNTIME_DIR"));
    std::puts(x11.line.c_str());
    std::puts(wayland.line.c_str());
    if (x11.answer == DisplayAnswer::Answers || wayland.answer == DisplayAnswer::Answers)
        return 0;
    return x11.answer == DisplayAnswer::Unknown ? 2 : 1;
}
