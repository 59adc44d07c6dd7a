#include "randomsource.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace quorbel {

namespace {

// 24 random bits scaled by 2^-24 fill a float's mantissa exactly, so the
// result lies on [0, 1) and can never round up to 1.0.
constexpr int kUnitBits = 24;
constexpr float kUnitScale = 1.0f / static_cast<float>(1u << kUnitBits);
constexpr float kLargestBelowOne = 1.0f - kUnitScale;

} // namespace

RandomSource &RandomSource::global()
{
    static RandomSource source;
    return source;
}

RandomSource::RandomSource()
{
    reseedFromClock();
}

void RandomSource::reseedFromClock()
{
    const auto now = std::chrono::system_clock::now().time_since_epoch();
    const auto ticks = static_cast<std::uint64_t>(
        std::chrono::duration_cast<std::chrono::nanoseconds>(now).count());
    ++m_reseeds;
    std::seed_seq seed {static_cast<std::uint32_t>(ticks), static_cast<std::uint32_t>(ticks >> 32),
        static_cast<std::uint32_t>(m_reseeds), static_cast<std::uint32_t>(m_reseeds >> 32)};
    m_engine.seed(seed);
}

float RandomSource::drawUnit()
{
    if (!m_script.empty()) {
        const float scripted = m_script.front();
        m_script.pop_front();
        if (!(scripted >= 0.0f)) // NaN too
            return 0.0f;
        return std::min(scripted, kLargestBelowOne);
    }
    return static_cast<float>(m_engine() >> (32 - kUnitBits)) * kUnitScale;
}

int RandomSource::drawBelow(int n)
{
    // The product is exact in double, so it stays below n.
    const double scaled = static_cast<double>(drawUnit()) * n;
    return std::min(static_cast<int>(std::floor(scaled)), n - 1);
}

void RandomSource::scriptDraws(std::deque<float> draws)
{
    m_script = std::move(draws);
}

} // namespace quorbel
