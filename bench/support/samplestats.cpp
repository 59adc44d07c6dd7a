#include "samplestats.h"

#include <algorithm>
#include <cmath>

namespace quorbel::bench {

namespace {

// Nearest rank: the smallest sample that at least the fraction p of the
// series does not exceed. Unlike interpolation it always names a sample that
// was measured.
double nearestRank(const std::vector<double> &sorted, double p)
{
    const auto rank = static_cast<std::size_t>(std::ceil(p * static_cast<double>(sorted.size())));
    return sorted[std::clamp<std::size_t>(rank, 1, sorted.size()) - 1];
}

} // namespace

SampleSummary summarise(std::vector<double> samples)
{
    SampleSummary summary;
    if (samples.empty())
        return summary;
    std::sort(samples.begin(), samples.end());
    const std::size_t n = samples.size();
    summary.count = n;
    summary.median = n % 2 == 1 ? samples[n / 2] : (samples[n / 2 - 1] + samples[n / 2]) / 2.0;
    summary.p99 = nearestRank(samples, 0.99);
    summary.min = samples.front();
    summary.max = samples.back();
    return summary;
}

} // namespace quorbel::bench
