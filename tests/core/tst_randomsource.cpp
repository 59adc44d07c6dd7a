/*
 * Checks the shared random source, both while a test feeds it draws and while its own generator
 * runs. A ScriptedDraws object queues values that RandomSource::global() hands out first, through
 * drawUnit and drawBelow alike, and the generator takes over once the queue is used up. The
 * parameterized tests cover how a draw is clamped into the range from 0 up to but not including 1,
 * and how it is scaled to an integer.
 */
#include "paramnames.h"
#include "randomsource.h"
#include "scripteddraws.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <vector>

namespace quorbel {
namespace {

// Floats from 0.5 up to 1 lie 2^-24 apart and 16777216 is 2^24, so no float fits between this
// value and 1.
constexpr float kLargestBelowOne = 1.0f - 1.0f / 16777216.0f;

std::vector<float> drawMany(int count)
{
    std::vector<float> values;
    for (int k = 0; k < count; ++k)
        values.push_back(RandomSource::global().drawUnit());
    return values;
}

TEST(RandomSource, GlobalIsOneSource)
{
    EXPECT_EQ(&RandomSource::global(), &RandomSource::global());
}

TEST(RandomSource, ScriptedDrawsComeOutInOrderAndSurviveReseeding)
{
    RandomSource &random = RandomSource::global();
    ScriptedDraws script({0.25f, 0.0f, 0.75f, 0.5f});
    EXPECT_EQ(random.drawUnit(), 0.25f);
    // Reseeding must leave the queued draws alone: the next one is still the second of the script.
    random.reseedFromClock();
    EXPECT_EQ(random.drawUnit(), 0.0f);
    EXPECT_EQ(ScriptedDraws::left(), 2u);
    random.reseedFromClock();
    random.reseedFromClock();
    EXPECT_EQ(random.drawUnit(), 0.75f);
    EXPECT_EQ(random.drawUnit(), 0.5f);
    EXPECT_EQ(ScriptedDraws::left(), 0u);
}

TEST(RandomSource, GeneratorTakesOverWhenScriptIsUsedUp)
{
    ScriptedDraws script({0.5f});
    EXPECT_EQ(RandomSource::global().drawUnit(), 0.5f);
    const std::vector<float> after = drawMany(16);
    for (float u : after) {
        EXPECT_GE(u, 0.0f);
        EXPECT_LT(u, 1.0f);
    }
    // Sixteen equal values would pass the range checks above, so this rules out a generator stuck
    // on one number.
    EXPECT_GT(std::set<float>(after.begin(), after.end()).size(), 1u);
}

struct Clamp
{
    float scripted;
    float drawn;
};

class RandomSourceClamp : public testing::TestWithParam<Clamp>
{ };

TEST_P(RandomSourceClamp, ScriptedValueIsBroughtInsideUnitRange)
{
    ScriptedDraws script({GetParam().scripted});
    EXPECT_EQ(RandomSource::global().drawUnit(), GetParam().drawn);
}

INSTANTIATE_TEST_SUITE_P(Values, RandomSourceClamp,
    testing::Values(Clamp {-0.5f, 0.0f}, Clamp {-0.0f, 0.0f}, Clamp {1.0f, kLargestBelowOne},
        Clamp {2.0f, kLargestBelowOne}, Clamp {kLargestBelowOne, kLargestBelowOne},
        Clamp {std::numeric_limits<float>::infinity(), kLargestBelowOne},
        Clamp {-std::numeric_limits<float>::infinity(), 0.0f}),
    [](const testing::TestParamInfo<Clamp> &testCase) {
        return "draw_" + numberName(testCase.param.scripted);
    });

TEST(RandomSource, ScriptedNanStaysInsideUnitRange)
{
    // Comparisons with NaN are false, so a clamp built on them can let it through. The test fixes
    // no value for the result, just that it is in range.
    ScriptedDraws script({std::numeric_limits<float>::quiet_NaN()});
    const float u = RandomSource::global().drawUnit();
    EXPECT_GE(u, 0.0f);
    EXPECT_LT(u, 1.0f);
}

struct Below
{
    float u;
    int n;
    int expected;
};

class RandomSourceBelow : public testing::TestWithParam<Below>
{ };

TEST_P(RandomSourceBelow, IsFloorOfDrawTimesN)
{
    ScriptedDraws script({GetParam().u});
    EXPECT_EQ(RandomSource::global().drawBelow(GetParam().n), GetParam().expected);
}

constexpr int kIntMax = std::numeric_limits<int>::max();

// The large n show the precision needed. For kIntMax the exact product is a hair above 2147483519,
// which is kIntMax - 128; rounding n to float first would make it 2^31 and the result 2147483520,
// one too high.
INSTANTIATE_TEST_SUITE_P(Values, RandomSourceBelow,
    testing::Values(Below {0.0f, 10, 0}, Below {0.05f, 10, 0}, Below {0.1f, 10, 1},
        Below {0.5f, 2, 1}, Below {0.49f, 2, 0}, Below {0.5f, 9, 4}, Below {0.99f, 10, 9},
        Below {1.0f, 9, 8}, Below {kLargestBelowOne, 10, 9}, Below {kLargestBelowOne, 1, 0},
        Below {0.75f, 1, 0}, Below {kLargestBelowOne, 16777216, 16777215},
        Below {kLargestBelowOne, 16777217, 16777215},
        Below {kLargestBelowOne, 1 << 30, (1 << 30) - 64},
        Below {kLargestBelowOne, kIntMax, kIntMax - 128}, Below {1.0f, kIntMax, kIntMax - 128}),
    [](const testing::TestParamInfo<Below> &testCase) {
        return "draw_" + numberName(testCase.param.u) + "_n_" + std::to_string(testCase.param.n);
    });

TEST(RandomSource, UnscriptedDrawsAreUniformOnUnitRange)
{
    // Of 100000 draws a slice expects 10000, with a standard deviation of sqrt(100000 * 0.1 *
    // 0.9), about 95, hence the margin of 1000.
    constexpr int kDraws = 100000;
    std::vector<int> counts(10, 0);
    RandomSource &random = RandomSource::global();
    random.reseedFromClock();
    for (int k = 0; k < kDraws; ++k) {
        const float u = random.drawUnit();
        ASSERT_GE(u, 0.0f);
        ASSERT_LT(u, 1.0f);
        ++counts[static_cast<std::size_t>(random.drawBelow(10))];
    }
    // Ten standard deviations either side: a fair source never fails this.
    for (int count : counts) {
        EXPECT_GT(count, kDraws / 10 - 1000);
        EXPECT_LT(count, kDraws / 10 + 1000);
    }
}

TEST(RandomSource, ReseedsInQuickSuccessionGiveDifferentStreams)
{
    RandomSource &random = RandomSource::global();
    std::set<std::vector<float>> streams;
    constexpr int kReseeds = 200;
    for (int k = 0; k < kReseeds; ++k) {
        random.reseedFromClock();
        // Four draws per stream make a chance match between two of the 200 streams negligible, so
        // a smaller set means that a seed was repeated.
        streams.insert(drawMany(4));
    }
    EXPECT_EQ(streams.size(), static_cast<std::size_t>(kReseeds));
}

} // namespace
} // namespace quorbel
