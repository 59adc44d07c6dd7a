#pragma once

#include <cstdint>
#include <deque>
#include <random>

namespace quorbel {

/**
 * The one process-wide pseudo-random source of the program.
 *
 * Both exercises reseed it from the clock before every generation, so its
 * streams are only as distinct as two clock readings: the seed takes the
 * clock at nanosecond resolution, and a reseed counter is mixed in so that
 * two reseeds within one clock tick still differ.
 *
 * Not thread-safe; everything runs on the event thread.
 */
class RandomSource
{
public:
    /// The source every model draws from.
    static RandomSource &global();

    /// Seeds the generator from a high-resolution reading of the system clock.
    void reseedFromClock();

    /// A value uniform on [0, 1); never 1.0.
    float drawUnit();

    /// floor(drawUnit() * n): a whole number from 0 to n - 1. n must be at least 1.
    int drawBelow(int n);

    /**
     * Test seam: the next draws return these values in order, whatever the
     * seed, and reseeding leaves the script alone. Values outside [0, 1) are
     * brought to the nearest value inside. Once the script is used up, draws
     * come from the generator again.
     */
    void scriptDraws(std::deque<float> draws);
    /// How many scripted draws are still to come.
    std::size_t scriptedDrawsLeft() const { return m_script.size(); }
    void clearScript() { m_script.clear(); }

private:
    RandomSource();

    std::mt19937 m_engine;
    std::uint64_t m_reseeds = 0;
    std::deque<float> m_script;
};

} // namespace quorbel
