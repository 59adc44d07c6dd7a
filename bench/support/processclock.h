#pragma once

#include <cstdint>

namespace quorbel::bench {

/**
 * The environment variable through which the start-up launcher hands a probe
 * the CLOCK_MONOTONIC reading, in nanoseconds, taken just before it forked
 * the probe's process.
 */
inline constexpr const char *kLaunchTimeVariable = "QUORBEL_BENCH_LAUNCH_NS";

/// CLOCK_MONOTONIC in nanoseconds; the same clock in every process.
std::int64_t monotonicNanoseconds();

/**
 * Milliseconds since this process was launched: from the launcher's reading
 * when one was handed over, otherwise from the kernel's record of when the
 * process started, which comes in steps of one clock tick (10 ms). -1 when
 * neither can be read.
 */
double millisecondsSinceLaunch();

/// The peak resident set size of this process so far (VmHWM) in KiB, or -1.
long peakResidentKib();

} // namespace quorbel::bench
