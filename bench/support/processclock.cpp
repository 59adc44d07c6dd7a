/*
 * Reads clocks and /proc to tell how long this process has run and how much memory it has held at
 * most. millisecondsSinceLaunch prefers the launcher's monotonic reading from the environment and
 * falls back to the kernel's start tick when that is absent or unusable. Both paths subtract two
 * readings of the same time base.
 */
#include "processclock.h"

#include <charconv>
#include <cstdlib>
#include <ctime>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <string_view>
#include <unistd.h>

namespace quorbel::bench {

namespace {

std::int64_t clockNanoseconds(clockid_t clock)
{
    timespec now {};
    clock_gettime(clock, &now);
    return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

std::int64_t parseInteger(std::string_view text, std::int64_t fallback)
{
    std::int64_t value = 0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), value);
    // Leading digits are enough, so "12x" gives 12; text without a leading number, or one that
    // overflows, gives the fallback.
    return result.ec == std::errc() ? value : fallback;
}

// Field 22 of /proc/self/stat, in clock ticks since boot. The command name
// in field 2 may hold blanks and parentheses, so fields are counted from the
// last closing parenthesis, after which field 3 begins.
std::int64_t startTimeTicks()
{
    std::ifstream file("/proc/self/stat");
    const std::string stat(
        (std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::size_t nameEnd = stat.rfind(')');
    if (nameEnd == std::string::npos)
        return -1;
    std::istringstream fields(stat.substr(nameEnd + 1));
    std::string field;
    for (int index = 3; index <= 22 && fields >> field; ++index) {
        if (index == 22)
            return parseInteger(field, -1);
    }
    return -1;
}

double millisecondsSinceKernelStart()
{
    const std::int64_t ticks = startTimeTicks();
    const long ticksPerSecond = sysconf(_SC_CLK_TCK);
    if (ticks < 0 || ticksPerSecond <= 0)
        return -1.0;
    const double startMs =
        static_cast<double>(ticks) * 1000.0 / static_cast<double>(ticksPerSecond);
    // Start ticks count from boot with suspended time included, so CLOCK_BOOTTIME is the clock to
    // match. At 100 ticks per second, tick 12345 is 123450 ms; a boot clock of 123500 ms then
    // gives 50.
    return static_cast<double>(clockNanoseconds(CLOCK_BOOTTIME)) / 1e6 - startMs;
}

} // namespace

std::int64_t monotonicNanoseconds()
{
    return clockNanoseconds(CLOCK_MONOTONIC);
}

double millisecondsSinceLaunch()
{
    const char *launch = std::getenv(kLaunchTimeVariable);
    if (launch == nullptr)
        return millisecondsSinceKernelStart();
    const std::int64_t launchNs = parseInteger(launch, -1);
    if (launchNs < 0)
        return millisecondsSinceKernelStart();
    return static_cast<double>(monotonicNanoseconds() - launchNs) / 1e6;
}

long peakResidentKib()
{
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        if (line.rfind("VmHWM:", 0) != 0)
            continue;
        std::istringstream fields(line.substr(6));
        long kib = -1;
        fields >> kib;
        // The stream tests false when no number followed the label; the unit after the number is
        // left unread.
        return fields ? kib : -1;
    }
    return -1;
}

} // namespace quorbel::bench
