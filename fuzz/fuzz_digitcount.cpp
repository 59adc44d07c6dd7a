// Feeds arbitrary entries to the digit-count input box of the guess screen.
// The number of digits must stay 2 to 5 whatever is typed, the entry counts as
// valid exactly when it rounds, half to even, to 2 to 5, and the secret drawn
// next has that many distinct digits.

#include "fuzzcheck.h"
#include "guessgame.h"
#include "randomsource.h"
#include "textvalue.h"

#include <cmath>
#include <cstdint>
#include <deque>
#include <string_view>

using quorbel::fuzz::require;

namespace {

// Independent of the program's rounding, so that both are put to the test.
double roundedHalfToEven(double x)
{
    const double below = std::floor(x);
    const double fraction = x - below;
    if (fraction < 0.5)
        return below;
    if (fraction > 0.5)
        return below + 1.0;
    return std::fmod(below, 2.0) == 0.0 ? below : below + 1.0;
}

// The secret's draws come from the entry rather than the clock, so that a
// failing input fails again when replayed.
std::deque<float> drawsFrom(std::string_view entry)
{
    std::uint32_t state = 2166136261u;
    for (const char c : entry)
        state = (state ^ static_cast<std::uint8_t>(c)) * 16777619u;
    std::deque<float> draws;
    for (int i = 0; i < 64; ++i) {
        state = state * 1664525u + 1013904223u;
        draws.push_back(static_cast<float>(state >> 8) / static_cast<float>(1u << 24));
    }
    return draws;
}

bool hasDistinctDigits(const std::string &secret)
{
    for (std::size_t i = 0; i < secret.size(); ++i) {
        if (secret[i] < '0' || secret[i] > '9'
            || secret.find(secret[i], i + 1) != std::string::npos)
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view entry(reinterpret_cast<const char *>(data), size);
    quorbel::GuessGame game;
    // Start from a count other than the fallback, so that an invalid entry
    // that kept the old count would show.
    require(game.setDigitCount(size % 2 == 0 ? "2" : "5"), "2 and 5 are valid counts");

    const double n = roundedHalfToEven(quorbel::textValue(entry));
    const bool expected = n >= 2.0 && n <= 5.0;
    require(game.setDigitCount(entry) == expected,
        "an entry is valid exactly when it rounds to 2 to 5");
    require(game.numNo() >= 2 && game.numNo() <= 5, "numNo is always 2 to 5");
    require(game.numNo() == (expected ? static_cast<int>(n) : 4),
        "numNo holds a valid entry and falls back to 4 otherwise");

    quorbel::RandomSource::global().scriptDraws(drawsFrom(entry));
    game.replay();
    quorbel::RandomSource::global().clearScript();
    require(game.ans().size() == static_cast<std::size_t>(game.numNo())
            && hasDistinctDigits(game.ans()),
        "the next secret has numNo distinct digits");
    require(game.serialNo() == 1, "a new game counts from 1");
    return 0;
}
