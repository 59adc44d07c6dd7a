#pragma once

#include "randomsource.h"

#include <cstddef>
#include <deque>
#include <utility>

namespace quorbel {

/**
 * Scripts the next draws of the process-wide RandomSource for the lifetime
 * of the object, so that a test leaves no script behind for the next one.
 */
class ScriptedDraws
{
public:
    explicit ScriptedDraws(std::deque<float> draws)
    {
        RandomSource::global().scriptDraws(std::move(draws));
    }
    ~ScriptedDraws() { RandomSource::global().clearScript(); }

    ScriptedDraws(const ScriptedDraws &) = delete;
    ScriptedDraws &operator=(const ScriptedDraws &) = delete;

    static std::size_t left() { return RandomSource::global().scriptedDrawsLeft(); }
};

/// A draw that floor(u * n) turns into k: the middle of k's slice of [0, 1).
inline float drawFor(int k, int n)
{
    return static_cast<float>((static_cast<double>(k) + 0.5) / static_cast<double>(n));
}

} // namespace quorbel
