#pragma once

#include <cstdio>
#include <cstdlib>

namespace quorbel::fuzz {

/**
 * Ends the run as a crash when a property does not hold, so that libFuzzer
 * keeps the input that broke it and prints which property that was.
 */
inline void require(bool holds, const char *property)
{
    if (holds)
        return;
    std::fprintf(stderr, "property broken: %s\n", property);
    std::abort();
}

} // namespace quorbel::fuzz
