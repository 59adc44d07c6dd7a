/*
 * Runs textValue, isNumberText and roundHalfEven over tables of inputs and expected results. The
 * two text functions differ in strictness: textValue takes the number a text begins with and gives
 * 0 when there is none, while isNumberText accepts a text only when the whole of it is a number.
 * The accepted texts go through both functions, so what one lets in the other must read correctly.
 * Each table is tied to its fixture by INSTANTIATE_TEST_SUITE_P, and a new case is a new entry
 * there.
 */
#include "paramnames.h"
#include "roundhalfeven.h"
#include "textvalue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace quorbel {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

struct Reading
{
    std::string text;
    double value;
};

// GoogleTest finds this by argument-dependent lookup and prints it for a failing case. The cut at
// 40 characters matters because some tables hold texts of 10000.
void PrintTo(const Reading &r, std::ostream *os)
{
    *os << '"' << (r.text.size() > 40 ? r.text.substr(0, 40) + "..." : r.text) << '"';
}

class TextValue : public testing::TestWithParam<Reading>
{ };

// GoogleTest wants names that are unique within a table and made of letters, digits and
// underscores, so a text such as "-.5" cannot serve as it stands.
std::string readingName(const testing::TestParamInfo<Reading> &info)
{
    return "text_" + textName(info.param.text);
}

std::string textParamName(const testing::TestParamInfo<std::string> &info)
{
    return "text_" + textName(info.param);
}

TEST_P(TextValue, ReadsTheNumberTheTextBeginsWith)
{
    const double value = textValue(GetParam().text);
    EXPECT_FALSE(std::isnan(value));
    // EXPECT_DOUBLE_EQ allows a few units in the last place, and the largest finite double is one
    // such unit from infinity. Infinite results are therefore compared exactly.
    if (std::isinf(GetParam().value)) {
        EXPECT_EQ(value, GetParam().value);
    } else {
        EXPECT_DOUBLE_EQ(value, GetParam().value);
    }
}

// An exponent without digits is dropped, so "1e+" reads as 1. "4e2.5" stops at the point after the
// exponent and gives 400, and a second sign stops the reading before any digit, which gives 0.
INSTANTIATE_TEST_SUITE_P(Decimal, TextValue,
    testing::Values(Reading {"42", 42}, Reading {"0", 0}, Reading {"007", 7}, Reading {"+7", 7},
        Reading {"-3", -3}, Reading {"3.25", 3.25}, Reading {".5", 0.5}, Reading {"5.", 5},
        Reading {"-.5", -0.5}, Reading {"1.2.3", 1.2}, Reading {"1e3", 1000}, Reading {"1E3", 1000},
        Reading {"2.5e-1", 0.25}, Reading {"1e+2", 100}, Reading {"-1.5E2", -150},
        Reading {"1e", 1}, Reading {"1e+", 1}, Reading {"1e-x", 1}, Reading {"4e2.5", 400},
        Reading {"+-1", 0}, Reading {"--1", 0}),
    readingName);

// Space, tab and newline are skipped wherever they stand, even between digits or after the
// ampersand: "1 2\t3\n4" is 1234. A carriage return is no such blank and ends the number, so
// "5\r5" is 5.
INSTANTIATE_TEST_SUITE_P(Blanks, TextValue,
    testing::Values(Reading {"  42", 42}, Reading {"\t\n 42", 42}, Reading {"42  ", 42},
        Reading {"2 5", 25}, Reading {"1 2\t3\n4", 1234}, Reading {"- 5", -5},
        Reading {"3 . 2 5", 3.25}, Reading {"1 e 2", 100}, Reading {"& H 1F", 31},
        Reading {"\r5", 0}, Reading {"5\r5", 5}),
    readingName);

// strtod would take "nan", "inf" and "0x10" as numbers. Here the first two give 0 for want of a
// digit, and the third stops at the x after its 0.
INSTANTIATE_TEST_SUITE_P(StopsAtForeignCharacter, TextValue,
    testing::Values(Reading {"", 0}, Reading {"abc", 0}, Reading {"3abc", 3}, Reading {"12x34", 12},
        Reading {"0x10", 0}, Reading {"1,5", 1}, Reading {".", 0}, Reading {"-", 0},
        Reading {"e5", 0}, Reading {"nan", 0}, Reading {"NaN", 0}, Reading {"inf", 0},
        Reading {"-infinity", 0}),
    readingName);

// These values carry no sign bit: "&H8000" is 32768, not -32768. Nor do they wrap at an integer's
// width, as twenty F digits give 2^80 - 1, rounded to a double, and 10000 of them give infinity.
INSTANTIATE_TEST_SUITE_P(HexAndOctal, TextValue,
    testing::Values(Reading {"&H10", 16}, Reading {"&h1f", 31}, Reading {"&HFF", 255},
        Reading {"&HFFFF", 65535}, Reading {"&H8000", 32768}, Reading {"&HFFFFFFFF", 4294967295.0},
        Reading {"&O17", 15}, Reading {"&o777", 511}, Reading {"&O178", 15}, Reading {"&H1G", 1},
        Reading {"&O8", 0}, Reading {"&H", 0}, Reading {"&Hg", 0}, Reading {"&", 0},
        Reading {"&X10", 0}, Reading {"&HFFFFFFFFFFFFFFFFFFFF", 1208925819614629174706175.0},
        Reading {"&H" + std::string(10000, 'F'), kInf},
        Reading {"&O" + std::string(10000, '7'), kInf}),
    readingName);

// Digits and exponent have to be weighed together. A 1 with 400 zeros overflows by itself, yet
// with "e-395" it is 10^(400-395) = 1e5; likewise 10^-400 with "e405" is 1e5 and not 0. The
// longest exponents here do not fit a signed 64-bit integer and must still end in infinity or 0.
INSTANTIATE_TEST_SUITE_P(Extremes, TextValue,
    testing::Values(Reading {"1e999", kInf}, Reading {"-1e999", -kInf}, Reading {"1e-999", 0},
        Reading {"1.8e308", kInf}, Reading {"1.7976931348623157e308", 1.7976931348623157e308},
        Reading {"4.9e-324", 4.9e-324}, Reading {"1e-310", 1e-310}, Reading {"-1e-999", 0},
        Reading {"1e99999999999999999999", kInf}, Reading {"1e-99999999999999999999", 0},
        Reading {"1" + std::string(300, '0'), 1e300}, Reading {std::string(400, '9'), kInf},
        Reading {std::string(400, '0') + "5", 5}, Reading {"0." + std::string(400, '0') + "1", 0},
        Reading {"1" + std::string(400, '0') + "e-395", 1e5},
        Reading {"0." + std::string(399, '0') + "1e405", 1e5},
        Reading {std::string(10000, '1'), kInf}, Reading {"7" + std::string(9998, ' ') + "3", 73},
        Reading {"-" + std::string(9999, '\t'), 0}),
    readingName);

// Bytes outside ASCII end the number. Some literals are split because a hex escape takes in every
// hex digit after it: "\xA0" followed directly by 5 would be read as one escape.
INSTANTIATE_TEST_SUITE_P(NonAsciiDigits, TextValue,
    testing::Values(Reading {"\xEF\xBC\x93", 0}, // full-width three
        Reading {"\xD9\xA3", 0}, // Arabic-Indic three
        Reading {"1\xEF\xBC\x93", 1},
        Reading {"\xC2\xA0"
                 "5",
            0}, // no-break space
        Reading {"\xFF\xFE"
                 "1",
            0}),
    readingName);

class AcceptedNumberText : public testing::TestWithParam<std::string>
{ };

TEST_P(AcceptedNumberText, IsANumber)
{
    EXPECT_TRUE(isNumberText(GetParam()));
}

TEST_P(AcceptedNumberText, ReadsAsTheNumberItSpells)
{
    const std::string &text = GetParam();
    const auto first = text.find_first_not_of(" \t");
    const auto last = text.find_last_not_of(" \t");
    // strtod skips leading blanks but stops at trailing ones, which would fail the whole-text
    // check below. Both searches find something because no accepted text is blank throughout.
    const std::string trimmed = text.substr(first, last - first + 1);
    char *end = nullptr;
    const double expected = std::strtod(trimmed.c_str(), &end);
    ASSERT_EQ(*end, '\0') << "the table holds a text strtod does not read whole";
    // Exact equality, unlike the tolerance in TextValue: 0.30000000000000004 has to come back to
    // the last bit. The sign of "-0" is not checked, since -0.0 equals 0.0.
    EXPECT_EQ(textValue(text), expected);
}

INSTANTIATE_TEST_SUITE_P(Values, AcceptedNumberText,
    testing::Values("0", "0.5", " 11 ", "1.", ".5", "+1e3", "-1", "\t3\t", "1E-2", "007", "10.75",
        "11", "0.1", "2.5e+1", "-0", "0.30000000000000004", "123456789012345678901234567890",
        "1.7976931348623157e308", "4.9e-324", "2.2250738585072011e-308"),
    textParamName);

class RefusedNumberText : public testing::TestWithParam<std::string>
{ };

TEST_P(RefusedNumberText, IsNoNumber)
{
    EXPECT_FALSE(isNumberText(GetParam()));
}

// "2 5" and "&H10" are refused here although textValue reads them as 25 and 16. The last entry
// gives its length because a string built from the bare literal would end at the NUL and be the
// valid "1".
INSTANTIATE_TEST_SUITE_P(Values, RefusedNumberText,
    testing::Values("", " ", "\t", "2x", "abc", "2 5", "1e", "1e+", ".", "&H10", "\xEF\xBC\x93",
        "+", "-", "+-1", "1..2", "1.2.3", "e3", "- 1", "1 e3", "1e 3", "0x10", "nan", "inf", "1,5",
        std::string("1\0", 2)),
    textParamName);

struct Rounding
{
    double x;
    double rounded;
};

class RoundHalfEven : public testing::TestWithParam<Rounding>
{ };

TEST_P(RoundHalfEven, GoesToNearestAndHalfwayToEven)
{
    EXPECT_EQ(roundHalfEven(GetParam().x), GetParam().rounded);
}

// Adding 0.5 and taking the floor would fail here: 0.49999999999999994 would become 1, and
// 4503599627370497, which is 2^52 + 1, would become 4503599627370498 because the sum itself
// rounds.
INSTANTIATE_TEST_SUITE_P(Values, RoundHalfEven,
    testing::Values(Rounding {0.0, 0.0}, Rounding {0.5, 0.0}, Rounding {1.5, 2.0},
        Rounding {2.5, 2.0}, Rounding {3.5, 4.0}, Rounding {5.5, 6.0}, Rounding {2.4, 2.0},
        Rounding {2.6, 3.0}, Rounding {0.49999999999999994, 0.0}, Rounding {-0.5, 0.0},
        Rounding {-1.5, -2.0}, Rounding {-2.5, -2.0}, Rounding {-3.5, -4.0}, Rounding {-2.6, -3.0},
        Rounding {-2.4, -2.0}, Rounding {4503599627370497.0, 4503599627370497.0},
        Rounding {1e300, 1e300}, Rounding {kInf, kInf}, Rounding {-kInf, -kInf}),
    [](const testing::TestParamInfo<Rounding> &testCase) {
        return "value_" + numberName(testCase.param.x);
    });

// Kept out of the table because NaN equals nothing, itself included, so EXPECT_EQ could not pass.
TEST(RoundHalfEven, NanStaysNan)
{
    EXPECT_TRUE(std::isnan(roundHalfEven(std::numeric_limits<double>::quiet_NaN())));
}

} // namespace
} // namespace quorbel
