#include "displaycheck.h"

#include "displayprobe.h"

#include <algorithm>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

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
    std::vector<DisplayFinding> findings;
    if (needed->x11) {
        findings.push_back(m_xDisplay.empty() ? probeX11(environmentValue("DISPLAY"))
                                              : probeX11(m_xDisplay, "-display "));
    }
    if (needed->wayland) {
        findings.push_back(
            probeWayland(environmentValue("WAYLAND_DISPLAY"), environmentValue("XDG_RUNTIME_DIR")));
    }
    std::string said;
    for (const DisplayFinding &finding : findings) {
        if (finding.answer != DisplayAnswer::Silent)
            return {};
        said += (said.empty() ? "" : "; ") + finding.line;
    }
    return said;
}

} // namespace quorbel
