#include "displaycheck.h"

#include "displayprobe.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>

namespace quorbel {

namespace {

struct ServersNeeded
{
    bool x11 = false;
    bool wayland = false;
};

std::string lowerCase(std::string_view text)
{
    std::string lower(text);
    std::transform(lower.begin(), lower.end(), lower.begin(),
        [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; });
    return lower;
}

// The display servers the platforms need, or none when one of them needs
// none. Qt matches platform names without regard to case, and a name may
// carry options after a colon.
std::optional<ServersNeeded> serversNeeded(std::string_view platforms)
{
    ServersNeeded needed;
    bool named = false;
    while (!platforms.empty()) {
        const std::size_t end = std::min(platforms.find(';'), platforms.size());
        const std::string_view entry = platforms.substr(0, end);
        platforms.remove_prefix(std::min(end + 1, platforms.size()));
        const std::string name = lowerCase(entry.substr(0, entry.find(':')));
        if (name.empty())
            continue;
        named = true;
        if (name == "xcb")
            needed.x11 = true;
        else if (name.starts_with("wayland"))
            needed.wayland = true;
        else
            return std::nullopt;
    }
    if (!named)
        return ServersNeeded {true, true};
    return needed;
}

} // namespace

DisplayCheck::DisplayCheck(std::string platform, std::string xDisplay)
    : m_platform(std::move(platform))
    , m_xDisplay(std::move(xDisplay))
{ }

std::string DisplayCheck::missingDisplay() const
{
    const std::optional<ServersNeeded> needed = serversNeeded(m_platform);
    if (!needed)
        return {};
    // Wayland first: its probe is a connection to a socket, while on some
    // desktops an X connection starts an X server on demand.
    std::optional<DisplayFinding> wayland;
    if (needed->wayland) {
        wayland =
            probeWayland(environmentValue("WAYLAND_DISPLAY"), environmentValue("XDG_RUNTIME_DIR"));
        if (wayland->answer != DisplayAnswer::Silent)
            return {};
    }
    std::optional<DisplayFinding> x11;
    if (needed->x11) {
        x11 = m_xDisplay.empty() ? probeX11(environmentValue("DISPLAY"))
                                 : probeX11(m_xDisplay, "-display ");
        if (x11->answer != DisplayAnswer::Silent)
            return {};
    }
    if (x11 && wayland)
        return x11->line + "; " + wayland->line;
    return x11 ? x11->line : wayland->line;
}

} // namespace quorbel
