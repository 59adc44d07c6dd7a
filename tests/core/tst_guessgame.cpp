/*
 * Checks GuessGame by fixing its secret and then scoring guesses against it. gameWithSecret sets
 * the digit count, scripts the random draws and lets creatnum turn them into the secret, so the
 * tests use the same path as a real game. Each call of scoreGuess yields either a Scored result,
 * unpacked by scored, or an Incomplete one that names the first empty box. The remaining tests
 * cover the guess counter, the drawing of secrets from scripted and free values, and how typed
 * digit counts are read.
 */
#include "guessgame.h"
#include "paramnames.h"
#include "scripteddraws.h"

#include <gtest/gtest.h>

#include <deque>
#include <set>
#include <string>
#include <vector>

namespace quorbel {
namespace {

using Boxes = std::vector<std::string>;

/// A game whose secret is `secret`, drawn through creatnum from scripted draws.
GuessGame gameWithSecret(const std::string &secret)
{
    // The secret needs 2 to 5 different digits: other lengths are refused by setDigitCount, and
    // creatnum would discard a repeated digit and draw again. The count is set first, since
    // creatnum draws as many digits as are in play. Digit 7, for example, becomes the draw 0.75,
    // which creatnum turns back into 7.
    GuessGame game;
    EXPECT_TRUE(game.setDigitCount(std::to_string(secret.size())));
    std::deque<float> draws;
    for (char digit : secret)
        draws.push_back(drawFor(digit - '0', 10));
    // Clears the script on leaving the function, so a later creatnum in the same test does not
    // find draws left over from here.
    ScriptedDraws script(draws);
    game.creatnum();
    EXPECT_EQ(game.ans(), secret);
    return game;
}

Boxes digitsOf(const std::string &guess)
{
    Boxes boxes;
    for (char digit : guess)
        boxes.push_back(std::string(1, digit));
    return boxes;
}

const GuessGame::Scored &scored(const GuessGame::Outcome &outcome)
{
    // Returned when the guess was not scored, so the failure is recorded and the test goes on
    // without reading through a null pointer. Otherwise the reference points into the outcome
    // passed in, and a caller that passes a temporary must copy what it needs in the same
    // statement.
    static const GuessGame::Scored none {};
    const auto *result = std::get_if<GuessGame::Scored>(&outcome);
    EXPECT_NE(result, nullptr) << "the guess was not scored";
    return result ? *result : none;
}

// The counter holds the number of the next guess, which is why it starts at 1 and not 0.
TEST(GuessGame, StartsWithFourDigitsCounterOneAndNoSecret)
{
    const GuessGame game;
    EXPECT_EQ(game.numNo(), 4);
    EXPECT_EQ(game.serialNo(), 1);
    EXPECT_EQ(game.ans(), "");
    EXPECT_EQ(game.a(), 0);
    EXPECT_EQ(game.b(), 0);
}

// a counts digits in the right place, b digits of the secret that stand in another place.
struct Scoring
{
    std::string secret;
    Boxes boxes;
    std::string line;
    int a;
    int b;
};

class GuessGameScoring : public testing::TestWithParam<Scoring>
{ };

// The boxes one by one: a guess of 0123 is boxes_0_1_2_3.
std::string boxesName(const Boxes &boxes)
{
    std::string name = "boxes";
    for (const std::string &box : boxes)
        name += "_" + textName(box);
    // Keeps a guess with no boxes apart from one whose single box is empty, which is named
    // boxes_empty.
    return boxes.empty() ? "noBoxes" : name;
}

std::string scoringName(const testing::TestParamInfo<Scoring> &info)
{
    return "secret_" + info.param.secret + "_" + boxesName(info.param.boxes);
}

TEST_P(GuessGameScoring, CountsAandBAndWritesTheHistoryLine)
{
    const Scoring &c = GetParam();
    GuessGame game = gameWithSecret(c.secret);
    const GuessGame::Scored result = scored(game.scoreGuess(c.boxes));
    EXPECT_EQ(result.historyLine, c.line);
    EXPECT_EQ(result.a, c.a);
    EXPECT_EQ(result.b, c.b);
    EXPECT_EQ(game.a(), c.a);
    EXPECT_EQ(game.b(), c.b);
    // A win needs as many hits in place as the secret has digits; finding all digits in the wrong
    // order is not enough.
    EXPECT_EQ(result.wins, c.a == static_cast<int>(c.secret.size()));
    // The result carries the number of this guess, while the counter has already moved on to the
    // next.
    EXPECT_EQ(result.guessesTaken, 1);
    EXPECT_EQ(game.serialNo(), 2);
    EXPECT_EQ(game.ans(), c.secret);
}

// In the first case 0 is in place, 1 and 3 are in the secret at other places, and 2 is missing,
// which gives 1A2B. With 1111 against 0123, the 1 at the second place counts for A and the other
// three for B.
INSTANTIATE_TEST_SUITE_P(Digits, GuessGameScoring,
    testing::Values(Scoring {"0371", digitsOf("0123"), "0123--->1A2B", 1, 2},
        Scoring {"0123", digitsOf("1230"), "1230--->0A4B", 0, 4},
        Scoring {"0123", digitsOf("4567"), "4567--->0A0B", 0, 0},
        Scoring {"0123", digitsOf("0123"), "0123--->4A0B", 4, 0},
        Scoring {"13579", digitsOf("13579"), "13579--->5A0B", 5, 0},
        Scoring {"13579", digitsOf("97531"), "97531--->1A4B", 1, 4},
        Scoring {"07", digitsOf("07"), "07--->2A0B", 2, 0},
        Scoring {"07", digitsOf("70"), "70--->0A2B", 0, 2},
        Scoring {"987", digitsOf("789"), "789--->1A2B", 1, 2},
        // A guess with a repeated digit counts it at every place.
        Scoring {"0123", digitsOf("1111"), "1111--->1A3B", 1, 3}),
    scoringName);

// A box that is not exactly one digit matches nothing, even if it contains the right digit, but
// its text goes into the history line unchanged. "01" against the 0 of 0123 therefore scores no
// hit and is written as 01123.
INSTANTIATE_TEST_SUITE_P(Texts, GuessGameScoring,
    testing::Values(Scoring {"0123", Boxes {"01", "1", "2", "3"}, "01123--->3A0B", 3, 0},
        Scoring {"0123", Boxes {"a", "1", "2", "3"}, "a123--->3A0B", 3, 0},
        Scoring {"0123", Boxes {" 0", "1", "2", "3"}, " 0123--->3A0B", 3, 0},
        Scoring {"0123", Boxes {"\xEF\xBC\x90", "1", "2", "3"},
            "\xEF\xBC\x90"
            "123--->3A0B",
            3, 0},
        // Entries past the digits in play are not looked at.
        Scoring {"07", Boxes {"0", "7", "5", "", ""}, "07--->2A0B", 2, 0}),
    scoringName);

// A guess made after the digit count was changed but before a new secret was drawn.
struct StaleSecret
{
    std::string digitCount;
    std::string guess;
    std::string line;
    bool wins;
};

class GuessGameStaleSecret : public testing::TestWithParam<StaleSecret>
{ };

// Until the next creatnum the secret may be shorter or longer than numNo:
// only its first numNo places take part, and a missing place matches nothing.
TEST_P(GuessGameStaleSecret, ScoresAgainstThePlacesInPlay)
{
    GuessGame game = gameWithSecret("0123");
    // Changes the number of places in play and leaves the secret at 0123.
    game.setDigitCount(GetParam().digitCount);
    const GuessGame::Scored result = scored(game.scoreGuess(digitsOf(GetParam().guess)));
    EXPECT_EQ(result.historyLine, GetParam().line);
    EXPECT_EQ(result.wins, GetParam().wins);
}

// With 5 places, 01234 gets four hits but cannot win, as the fifth place has nothing to match.
// With 2 places, 01 wins, and 23 scores 0A0B because the secret's 2 and 3 lie outside the places
// in play.
INSTANTIATE_TEST_SUITE_P(Values, GuessGameStaleSecret,
    testing::Values(StaleSecret {"5", "01234", "01234--->4A0B", false},
        StaleSecret {"5", "12340", "12340--->0A4B", false},
        StaleSecret {"2", "01", "01--->2A0B", true}, StaleSecret {"2", "23", "23--->0A0B", false},
        StaleSecret {"2", "10", "10--->0A2B", false}),
    [](const testing::TestParamInfo<StaleSecret> &testCase) {
        return "digits_" + testCase.param.digitCount + "_guess_" + testCase.param.guess;
    });

TEST(GuessGame, GuessBeforeAnySecretMatchesNothing)
{
    GuessGame game;
    const GuessGame::Scored result = scored(game.scoreGuess(digitsOf("0123")));
    EXPECT_EQ(result.historyLine, "0123--->0A0B");
    EXPECT_FALSE(result.wins);
    // The guess is still scored and counted although there is no secret to match.
    EXPECT_EQ(game.serialNo(), 2);
}

// The index counts from 0, and a box missing from the end of the list counts as empty.
struct Gap
{
    Boxes boxes;
    int firstEmptyBox;
};

class GuessGameIncomplete : public testing::TestWithParam<Gap>
{ };

TEST_P(GuessGameIncomplete, ReportsFirstEmptyBoxAndCountsNothing)
{
    GuessGame game = gameWithSecret("0123");
    // A scored guess comes first so that a and b are both 2. The zeros checked below then show
    // that an incomplete guess resets them, while the counter stays at 2.
    ASSERT_EQ(scored(game.scoreGuess(digitsOf("0132"))).a, 2);
    ASSERT_EQ(game.b(), 2);

    const GuessGame::Outcome outcome = game.scoreGuess(GetParam().boxes);
    const auto *incomplete = std::get_if<GuessGame::Incomplete>(&outcome);
    ASSERT_NE(incomplete, nullptr);
    EXPECT_EQ(incomplete->firstEmptyBox, GetParam().firstEmptyBox);
    EXPECT_EQ(game.serialNo(), 2);
    EXPECT_EQ(game.a(), 0);
    EXPECT_EQ(game.b(), 0);
    EXPECT_EQ(game.ans(), "0123");
}

// With several gaps the leftmost is reported. The list of two boxes gives 2, the first place it
// does not reach, and the list without boxes gives 0.
INSTANTIATE_TEST_SUITE_P(Values, GuessGameIncomplete,
    testing::Values(Gap {Boxes {"1", "", "3", ""}, 1}, Gap {Boxes {"", "1", "2", "3"}, 0},
        Gap {Boxes {"0", "1", "2", ""}, 3}, Gap {Boxes {"0", "1", "2", "", "4"}, 3},
        Gap {Boxes {"0", "1"}, 2}, Gap {Boxes {}, 0}),
    [](const testing::TestParamInfo<Gap> &testCase) { return boxesName(testCase.param.boxes); });

TEST(GuessGame, WinDoesNotEndTheGameAndRepeatedWinCountsOneHigher)
{
    GuessGame game = gameWithSecret("5047");
    const GuessGame::Scored first = scored(game.scoreGuess(digitsOf("5047")));
    EXPECT_TRUE(first.wins);
    EXPECT_EQ(first.guessesTaken, 1);
    EXPECT_EQ(game.serialNo(), 2);

    // A miss after the win is scored as usual, which shows that the secret is still in play and
    // the counter still runs.
    const GuessGame::Scored miss = scored(game.scoreGuess(digitsOf("5074")));
    EXPECT_FALSE(miss.wins);
    EXPECT_EQ(miss.guessesTaken, 2);

    const GuessGame::Scored again = scored(game.scoreGuess(digitsOf("5047")));
    EXPECT_TRUE(again.wins);
    EXPECT_EQ(again.guessesTaken, 3);
    EXPECT_EQ(game.serialNo(), 4);
    EXPECT_EQ(game.ans(), "5047");
}

TEST(GuessGame, CounterSaturatesAt32767)
{
    GuessGame game = gameWithSecret("0123");
    const Boxes guess = digitsOf("4567");
    for (int k = 1; k <= 40000; ++k) {
        const GuessGame::Scored result = scored(game.scoreGuess(guess));
        // The counter stops at 32767, the largest signed 16-bit value. Guess 32766 reports 32766
        // and moves the counter to 32767; from then on each guess reports 32766 again and the
        // counter stays where it is.
        const int expected = k < 32767 ? k : 32766;
        ASSERT_EQ(result.guessesTaken, expected) << "guess " << k;
        ASSERT_EQ(game.serialNo(), expected + 1) << "guess " << k;
    }
}

TEST(GuessGame, ReplayDrawsNewSecretAndResetsCounter)
{
    GuessGame game = gameWithSecret("0123");
    scored(game.scoreGuess(digitsOf("0123")));
    scored(game.scoreGuess(digitsOf("0123")));
    ASSERT_EQ(game.serialNo(), 3);
    // Exactly four draws, so the check that none are left shows that replay keeps the digit count
    // and draws each digit once when there are no repeats.
    ScriptedDraws script({drawFor(9, 10), drawFor(8, 10), drawFor(7, 10), drawFor(6, 10)});
    game.replay();
    EXPECT_EQ(game.ans(), "9876");
    EXPECT_EQ(game.serialNo(), 1);
    EXPECT_EQ(ScriptedDraws::left(), 0u);
}

// left is the number of scripted draws that creatnum should not have used.
struct Draws
{
    int numNo;
    std::deque<float> script;
    std::string ans;
    std::size_t left;
};

class GuessGameCreatnum : public testing::TestWithParam<Draws>
{ };

// Each draw u becomes the digit floor(u * 10), and a digit that is already in the secret is thrown
// away and drawn again. Comparing the draws left over shows that drawing stops as soon as the
// secret is complete.
TEST_P(GuessGameCreatnum, DrawsEachDigitFromThoseNotYetUsed)
{
    const Draws &c = GetParam();
    GuessGame game;
    ASSERT_TRUE(game.setDigitCount(std::to_string(c.numNo)));
    ScriptedDraws script(c.script);
    game.creatnum();
    EXPECT_EQ(game.ans(), c.ans);
    EXPECT_EQ(ScriptedDraws::left(), c.left);
}

INSTANTIATE_TEST_SUITE_P(Values, GuessGameCreatnum,
    testing::Values(Draws {2, {0.0f, 0.0f, 0.05f, 0.75f, 0.9f}, "07", 1},
        Draws {2, {0.15f, 0.25f}, "12", 0},
        // Values outside [0, 1) are clamped, not wrapped.
        Draws {2, {1.0f, 1.5f, -1.0f}, "90", 0},
        Draws {3, {0.99f, 0.95f, 0.85f, 0.0f, 0.5f}, "980", 1},
        Draws {4, {0.45f, 0.4f, 0.45f, 0.49f, 0.5f, 0.55f, 0.4f, 0.5f, 0.6f, 0.0f}, "4560", 0},
        Draws {5, {0.35f, 0.35f, 0.39f, 0.1f, 0.31f, 0.1f, 0.99f, 0.5f, 0.5f, 0.55f, 0.0f}, "31950",
            0}),
    [](const testing::TestParamInfo<Draws> &testCase) {
        return "digits_" + std::to_string(testCase.param.numNo) + "_secret_" + testCase.param.ans;
    });

TEST(GuessGame, CreatnumKeepsDrawingWhenScriptRunsOut)
{
    GuessGame game;
    ASSERT_TRUE(game.setDigitCount("5"));
    // One draw for five digits: the first digit is known to be 0, but the other four are not, so
    // only their number and their being different can be checked.
    ScriptedDraws script({0.0f});
    game.creatnum();
    ASSERT_EQ(game.ans().size(), 5u);
    EXPECT_EQ(game.ans()[0], '0');
    EXPECT_EQ(std::set<char>(game.ans().begin(), game.ans().end()).size(), 5u);
}

TEST(GuessGame, UnscriptedSecretsAreDistinctDigitsAnyMayLead)
{
    for (int numNo = 2; numNo <= 5; ++numNo) {
        SCOPED_TRACE(numNo);
        GuessGame game;
        ASSERT_TRUE(game.setDigitCount(std::to_string(numNo)));
        std::set<char> leading;
        for (int run = 0; run < 2000; ++run) {
            // The same game draws again and again, so the check of the length also shows that
            // creatnum replaces the old secret and does not add to it.
            game.creatnum();
            const std::string &ans = game.ans();
            ASSERT_EQ(ans.size(), static_cast<std::size_t>(numNo));
            ASSERT_EQ(ans.find_first_not_of("0123456789"), std::string::npos) << ans;
            ASSERT_EQ(std::set<char>(ans.begin(), ans.end()).size(), ans.size()) << ans;
            leading.insert(ans[0]);
        }
        // All ten digits, 0 included, must have come first at least once. With evenly spread
        // digits, 2000 draws leave practically no chance of missing one.
        EXPECT_EQ(leading.size(), 10u);
    }
}

// valid is what setDigitCount returns, and numNo is the count afterwards, which is 4 for each
// refused entry.
struct DigitCount
{
    std::string entry;
    bool valid;
    int numNo;
};

void PrintTo(const DigitCount &c, std::ostream *os)
{
    *os << '"' << c.entry << '"';
}

class GuessGameDigitCount : public testing::TestWithParam<DigitCount>
{ };

std::string digitCountName(const testing::TestParamInfo<DigitCount> &info)
{
    return "entry_" + textName(info.param.entry);
}

TEST_P(GuessGameDigitCount, AppliesTheEntryOrFallsBackToFour)
{
    // Starts from five digits, so falling back to four is a visible change and cannot be mistaken
    // for an entry that was ignored.
    GuessGame game = gameWithSecret("01234");
    EXPECT_EQ(game.setDigitCount(GetParam().entry), GetParam().valid);
    EXPECT_EQ(game.numNo(), GetParam().numNo);
    EXPECT_EQ(game.ans(), "01234") << "the secret changes only with creatnum";
}

// Fractions are rounded to the nearest whole number and halves to the even one: 1.5 and 2.5 both
// give 2, 3.5 and 4.5 both give 4. Text after the number is ignored, blanks around it are allowed,
// and &H starts a hexadecimal number.
INSTANTIATE_TEST_SUITE_P(Valid, GuessGameDigitCount,
    testing::Values(DigitCount {"3", true, 3}, DigitCount {"2", true, 2}, DigitCount {"5", true, 5},
        DigitCount {"1.5", true, 2}, DigitCount {"2.5", true, 2}, DigitCount {"3.5", true, 4},
        DigitCount {"4.5", true, 4}, DigitCount {"3abc", true, 3}, DigitCount {"&H3", true, 3},
        DigitCount {" 4 ", true, 4}, DigitCount {"5.4999", true, 5}),
    digitCountName);

// The range is checked after rounding, so 5.5 becomes 6 and is refused, and 1.4 becomes 1. It must
// also be checked before the value is stored in a narrower type: 65538 is 65536 + 2 and would
// otherwise pass as 2. The entry "2 5" must not be read as a 2 followed by ignored text.
INSTANTIATE_TEST_SUITE_P(Invalid, GuessGameDigitCount,
    testing::Values(DigitCount {"5.5", false, 4}, DigitCount {"", false, 4},
        DigitCount {"2 5", false, 4}, DigitCount {"-3", false, 4}, DigitCount {"1", false, 4},
        DigitCount {"1.4", false, 4}, DigitCount {"6", false, 4}, DigitCount {"0", false, 4},
        DigitCount {"abc", false, 4}, DigitCount {"nan", false, 4}, DigitCount {"32768", false, 4},
        // Values that wrap to 2 to 5 when cut down to 16 or 32 bits.
        DigitCount {"65538", false, 4}, DigitCount {"-65534", false, 4},
        DigitCount {"&H10003", false, 4}, DigitCount {"4294967298", false, 4},
        DigitCount {"1e999", false, 4}, DigitCount {"-1e999", false, 4},
        DigitCount {"\xEF\xBC\x93", false, 4}),
    digitCountName);

} // namespace
} // namespace quorbel
