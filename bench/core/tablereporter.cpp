/*
 * Turns each benchmark result into one table row of name, figure and detail. ReportRuns picks the
 * row by the kind of run; ordinary timings and fitted coefficients pass through toNanoseconds and
 * then duration, so that runs set to different time units read alike. The root-mean-square row
 * skips both because its figure is a ratio, not a time.
 */
#include "tablereporter.h"

#include "tablerow.h"

#include <cmath>
#include <string>

namespace quorbel::bench {

namespace {

// Three significant figures, in ns, µs or ms as the size asks.
std::string duration(double nanoseconds)
{
    const auto shown = [](double value, const char *unit) {
        // The scaled value picks the decimals: 1234.5 ns arrives as 1.2345 and gets two, 56.7 gets
        // one, 250 gets none.
        const int decimals = value < 10.0 ? 2 : value < 100.0 ? 1 : 0;
        return fixed(value, decimals) + " " + unit;
    };
    if (std::fabs(nanoseconds) < 1e3)
        return shown(nanoseconds, "ns");
    if (std::fabs(nanoseconds) < 1e6)
        return shown(nanoseconds / 1e3, "µs");
    return shown(nanoseconds / 1e6, "ms");
}

double toNanoseconds(double value, benchmark::TimeUnit unit)
{
    switch (unit) {
    case benchmark::kSecond:
        return value * 1e9;
    case benchmark::kMillisecond:
        return value * 1e6;
    case benchmark::kMicrosecond:
        return value * 1e3;
    case benchmark::kNanosecond:
        break;
    }
    return value;
}

std::string bigOName(benchmark::BigO complexity)
{
    switch (complexity) {
    case benchmark::o1:
        return "O(1)";
    case benchmark::oN:
        return "O(N)";
    case benchmark::oNSquared:
        return "O(N²)";
    case benchmark::oNCubed:
        return "O(N³)";
    case benchmark::oLogN:
        return "O(log N)";
    case benchmark::oNLogN:
        return "O(N log N)";
    default:
        return "fitted";
    }
}

} // namespace

bool TableReporter::ReportContext(const Context &)
{
    // Returning false would make the library run no benchmarks at all.
    return true;
}

void TableReporter::ReportRuns(const std::vector<Run> &runs)
{
    for (const Run &run : runs) {
        const std::string name = run.benchmark_name();
        // An errored run is caught first, since its times mean nothing.
        if (run.error_occurred) {
            printTableRow(name, "error", run.error_message);
        } else if (run.report_big_o) {
            // The fitted coefficient is the time per unit of N.
            printTableRow(name, bigOName(run.complexity),
                duration(toNanoseconds(run.GetAdjustedCPUTime(), run.time_unit))
                    + " per unit of N");
        } else if (run.report_rms) {
            // The deviation is a fraction, so 0.05 prints as 5.0 %.
            printTableRow(name, fixed(run.GetAdjustedCPUTime() * 100.0, 1) + " %",
                "root-mean-square deviation from the fitted curve");
        } else {
            printTableRow(name, duration(toNanoseconds(run.GetAdjustedCPUTime(), run.time_unit)),
                "CPU time per call, " + std::to_string(run.iterations) + " iterations");
        }
    }
}

} // namespace quorbel::bench
