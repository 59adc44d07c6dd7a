// Starts quorbel and the bare Qt window in turn, interleaved, each with the
// first-frame probe preloaded, and reports the medians of their time to the
// first frame and of their peak resident memory, and the ratio of the two,
// and how many image-format plugins each had loaded by then.
//
//     quorbel_startup_bench RUNS PROBE_LIBRARY QUORBEL BARE_WINDOW
#include "processclock.h"
#include "samplestats.h"
#include "tablerow.h"

#include <algorithm>
#include <charconv>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <optional>
#include <poll.h>
#include <sstream>
#include <string>
#include <string_view>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

using quorbel::bench::fixed;
using quorbel::bench::printTableRow;
using quorbel::bench::summarise;

constexpr double kTargetRatio = 1.10;
// A probe that shows no frame in this time (no display, a crash in the
// platform plugin) is killed rather than left to hang the run.
constexpr int kProbeTimeoutMs = 30'000;
// Runs of each program before the measured ones, to fill the page cache
// and the font cache so that the first measured run is not an outlier.
constexpr int kWarmUpRuns = 2;

struct ProbeRun
{
    double firstFrameMs = 0.0;
    double peakResidentMib = 0.0;
    double cpuMs = 0.0; ///< user and system time of the whole process
    int imageFormatPlugins = -1; ///< mapped at the first frame; -1 when unread
    std::string platform;
};

struct Series
{
    std::string label;
    std::string path;
    std::vector<double> firstFrameMs;
    std::vector<double> peakResidentMib;
    std::vector<double> cpuMs;
    int mostImageFormatPlugins = -1; ///< the most any run had mapped
    std::string platform;
};

std::optional<ProbeRun> parseReport(const std::string &line)
{
    std::istringstream fields(line);
    std::string word;
    ProbeRun run;
    bool sawTime = false;
    bool sawMemory = false;
    while (fields >> word) {
        if (word.rfind("ms=", 0) == 0) {
            run.firstFrameMs = std::strtod(word.c_str() + 3, nullptr);
            sawTime = true;
        } else if (word.rfind("vmhwm-kib=", 0) == 0) {
            run.peakResidentMib = std::strtod(word.c_str() + 10, nullptr) / 1024.0;
            sawMemory = run.peakResidentMib > 0.0;
        } else if (word.rfind("image-plugins=", 0) == 0) {
            run.imageFormatPlugins = std::atoi(word.c_str() + 14);
        } else if (word.rfind("platform=", 0) == 0) {
            run.platform = word.substr(9);
        }
    }
    if (!sawTime || !sawMemory)
        return std::nullopt;
    return run;
}

// Reads the child's standard output until it closes it; false on time-out.
bool readAll(int fd, std::string &output)
{
    const std::int64_t deadline =
        quorbel::bench::monotonicNanoseconds() + std::int64_t {kProbeTimeoutMs} * 1'000'000;
    char buffer[512];
    for (;;) {
        const std::int64_t leftMs = (deadline - quorbel::bench::monotonicNanoseconds()) / 1'000'000;
        if (leftMs <= 0)
            return false;
        pollfd pending {fd, POLLIN, 0};
        if (poll(&pending, 1, static_cast<int>(leftMs)) <= 0)
            continue;
        const ssize_t got = read(fd, buffer, sizeof buffer);
        if (got <= 0)
            return true;
        output.append(buffer, static_cast<std::size_t>(got));
    }
}

double cpuMilliseconds(const rusage &usage)
{
    const auto ms = [](const timeval &t) {
        return static_cast<double>(t.tv_sec) * 1000.0 + static_cast<double>(t.tv_usec) / 1000.0;
    };
    return ms(usage.ru_utime) + ms(usage.ru_stime);
}

std::optional<ProbeRun> runProbe(const std::string &path)
{
    int pipeFds[2];
    if (pipe(pipeFds) != 0)
        return std::nullopt;
    const std::string launch = std::to_string(quorbel::bench::monotonicNanoseconds());
    setenv(quorbel::bench::kLaunchTimeVariable, launch.c_str(), 1);
    const pid_t child = fork();
    if (child == 0) {
        dup2(pipeFds[1], STDOUT_FILENO);
        close(pipeFds[0]);
        close(pipeFds[1]);
        execl(path.c_str(), path.c_str(), static_cast<char *>(nullptr));
        _exit(127);
    }
    close(pipeFds[1]);
    if (child < 0) {
        close(pipeFds[0]);
        return std::nullopt;
    }
    std::string output;
    const bool finished = readAll(pipeFds[0], output);
    close(pipeFds[0]);
    if (!finished)
        kill(child, SIGKILL);
    int status = 0;
    rusage usage {};
    wait4(child, &status, 0, &usage);
    if (!finished || !WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return std::nullopt;
    std::optional<ProbeRun> run = parseReport(output);
    if (run)
        run->cpuMs = cpuMilliseconds(usage);
    return run;
}

void clearSamples(Series &series)
{
    series.firstFrameMs.clear();
    series.peakResidentMib.clear();
    series.cpuMs.clear();
    series.mostImageFormatPlugins = -1;
}

bool measure(Series &series)
{
    const std::optional<ProbeRun> run = runProbe(series.path);
    if (!run) {
        std::cerr << "quorbel_startup_bench: " << series.path << " showed no first frame\n";
        return false;
    }
    series.firstFrameMs.push_back(run->firstFrameMs);
    series.peakResidentMib.push_back(run->peakResidentMib);
    series.cpuMs.push_back(run->cpuMs);
    series.mostImageFormatPlugins =
        std::max(series.mostImageFormatPlugins, run->imageFormatPlugins);
    series.platform = run->platform;
    return true;
}

std::string spread(const std::vector<double> &samples, const std::string &unit)
{
    const auto s = summarise(samples);
    return "median of " + std::to_string(s.count) + ", min " + fixed(s.min, 1) + ", max "
        + fixed(s.max, 1) + " " + unit;
}

void printRatio(const std::string &measure, double ratio)
{
    printTableRow(measure, fixed(ratio, 3),
        "target at most " + fixed(kTargetRatio, 2) + ": "
            + (ratio <= kTargetRatio ? "met" : "MISSED"));
}

void printSeries(const Series &quorbel, const Series &floor)
{
    for (const Series *series : {&quorbel, &floor}) {
        printTableRow("start-up to first frame, " + series->label + " (" + series->platform + ")",
            fixed(summarise(series->firstFrameMs).median, 1) + " ms",
            spread(series->firstFrameMs, "ms") + "; CPU "
                + fixed(summarise(series->cpuMs).median, 1) + " ms");
    }
    printRatio("start-up time, quorbel / bare",
        summarise(quorbel.firstFrameMs).median / summarise(floor.firstFrameMs).median);
    for (const Series *series : {&quorbel, &floor}) {
        printTableRow("peak resident memory at first frame, " + series->label,
            fixed(summarise(series->peakResidentMib).median, 1) + " MiB",
            spread(series->peakResidentMib, "MiB"));
    }
    printRatio("peak resident memory, quorbel / bare",
        summarise(quorbel.peakResidentMib).median / summarise(floor.peakResidentMib).median);
    for (const Series *series : {&quorbel, &floor}) {
        const int plugins = series->mostImageFormatPlugins;
        printTableRow("image-format plugins mapped at first frame, " + series->label,
            plugins < 0 ? "unknown" : std::to_string(plugins), "the most in any run");
    }
}

int parseRuns(const char *text)
{
    int runs = 0;
    const std::string_view view(text);
    const auto result = std::from_chars(view.data(), view.data() + view.size(), runs);
    return result.ec == std::errc() && runs > 0 && runs <= 1000 ? runs : 0;
}

} // namespace

int main(int argc, char *argv[])
{
    const int runs = argc == 5 ? parseRuns(argv[1]) : 0;
    if (runs == 0) {
        std::cerr << "usage: quorbel_startup_bench RUNS PROBE_LIBRARY QUORBEL BARE_WINDOW\n";
        return 2;
    }
    // Every child inherits it; the launcher itself is already running.
    setenv("LD_PRELOAD", argv[2], 1);
    Series quorbel {"quorbel", argv[3], {}, {}, {}, -1, {}};
    Series floor {"bare Qt window", argv[4], {}, {}, {}, -1, {}};

    for (int i = 0; i < kWarmUpRuns; ++i) {
        if (!measure(quorbel) || !measure(floor))
            return 1;
    }
    clearSamples(quorbel);
    clearSamples(floor);

    // Alternating which program goes first cancels a slow drift of the
    // machine (a cache warming, a neighbour's load) between the two.
    for (int i = 0; i < runs; ++i) {
        Series &first = i % 2 == 0 ? quorbel : floor;
        Series &second = i % 2 == 0 ? floor : quorbel;
        if (!measure(first) || !measure(second))
            return 1;
    }
    printSeries(quorbel, floor);
    return 0;
}
