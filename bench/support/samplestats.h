#pragma once

#include <cstddef>
#include <vector>

namespace quorbel::bench {

/// Order statistics of one series of measurements, in the series' own unit.
struct SampleSummary
{
    std::size_t count = 0;
    double median = 0.0;
    double p99 = 0.0; ///< nearest-rank 99th percentile
    double min = 0.0;
    double max = 0.0;
};

/// Summarises the samples; an empty series gives a summary of zeros.
SampleSummary summarise(std::vector<double> samples);

} // namespace quorbel::bench
