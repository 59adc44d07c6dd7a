#pragma once

#include <cmath>

namespace quorbel {

/**
 * x rounded to the nearest whole number, a value exactly halfway going to
 * the even neighbour (2.5 gives 2, 3.5 gives 4, -2.5 gives -2).
 * Infinities and NaN come back unchanged; callers range-check the result
 * before turning it into an integer.
 */
inline double roundHalfEven(double x)
{
    // The default floating-point environment rounds to nearest-even, and the
    // program never changes it.
    return std::nearbyint(x);
}

} // namespace quorbel
