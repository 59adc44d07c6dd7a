/*
 * Drives a memory drill through its two phases without a real clock, with each call of tick
 * standing for one run of the timer. After start shows row zero, kRows ticks draw and show one
 * step each, and one more tick hides the code, stops the timer and opens the first answer row.
 * From then on a direction and a typed character either open the next row or give a message.
 * Scripted draws fix the code to kDirs and kDigits, so the tests know the right answers, and the
 * Answering fixture brings a drill to its second phase.
 */
#include "paramnames.h"
#include "rememberdrill.h"
#include "scripteddraws.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <optional>
#include <set>
#include <string>

namespace quorbel {
namespace {

constexpr int kRows = RememberDrill::kRowCount;

// Turns a row number into an array index without a sign conversion warning. The row must not be
// negative, since -1 would become a huge index.
std::size_t at(int row)
{
    return static_cast<std::size_t>(row);
}

/// The code the scripted draws below produce, step by step.
const std::array<std::string, kRows> kDirs {
    "Right", "Left", "Left", "Right", "Right", "Left", "Right", "Left", "Left", "Right"};
const std::array<std::string, kRows> kDigits {"4", "1", "9", "5", "2", "8", "3", "7", "6", "9"};

/// Per step a direction draw, floor(u * 2) + 1, then a digit draw, floor(u * 9) + 1,
/// with values at and near the edges of their slices.
std::deque<float> codeDraws()
{
    // A result of 1 means Left and 2 means Right: 0.49 gives floor(0.98) + 1 = 1, while 0.5 gives
    // 2. The out-of-range draws rely on the source's clamping, so 1.0 ends as Right and -1.0 as
    // Left.
    const std::array<float, kRows> dirDraws {
        0.5f, 0.0f, 0.49f, 0.99f, 1.0f, 0.25f, 0.75f, -1.0f, 0.4999f, 0.5001f};
    const std::array<float, kRows> digitDraws {drawFor(3, 9), 0.0f, 0.999f, drawFor(4, 9),
        drawFor(1, 9), drawFor(7, 9), drawFor(2, 9), drawFor(6, 9), drawFor(5, 9), 1.0f};
    std::deque<float> draws;
    // Direction and digit have to alternate, because a tick takes its two draws in that order from
    // one queue.
    for (int p = 0; p < kRows; ++p) {
        draws.push_back(dirDraws[at(p)]);
        draws.push_back(digitDraws[at(p)]);
    }
    return draws;
}

void expectHiddenAndReset(const DrillRow &row)
{
    EXPECT_FALSE(row.codeShown);
    EXPECT_FALSE(row.answerShown);
    EXPECT_FALSE(row.answerEnabled);
    EXPECT_EQ(row.choice, Choice::None);
    EXPECT_EQ(row.answerText, "");
}

// Any word other than "Left" counts as Right, so pass a word from a drawn code, not the empty one
// of an idle drill.
Choice choiceFor(const std::string &dir)
{
    return dir == "Left" ? Choice::Left : Choice::Right;
}

Choice otherThan(const std::string &dir)
{
    return dir == "Left" ? Choice::Right : Choice::Left;
}

TEST(RememberDrill, StartsIdleWithEveryRowHidden)
{
    const RememberDrill drill;
    for (const DrillRow &row : drill.rows()) {
        expectHiddenAndReset(row);
        // An idle row already holds the word "Left" but no digit, while codeDir is still empty.
        // The first start shows exactly this until a tick draws step 0.
        EXPECT_EQ(row.dirWord, "Left");
        EXPECT_EQ(row.digitText, "");
    }
    for (const std::string &dir : drill.codeDir())
        EXPECT_EQ(dir, "");
    EXPECT_EQ(drill.stepNo(), 0);
    EXPECT_FALSE(drill.timerRunning());
    EXPECT_EQ(drill.interval(), 2000);
}

TEST(RememberDrill, FirstStartShowsRowZeroWithLeftAndNoDigit)
{
    RememberDrill drill;
    drill.start("2");
    EXPECT_TRUE(drill.rows()[0].codeShown);
    EXPECT_EQ(drill.rows()[0].dirWord, "Left");
    EXPECT_EQ(drill.rows()[0].digitText, "");
    EXPECT_FALSE(drill.rows()[0].answerShown);
    for (int row = 1; row < kRows; ++row)
        expectHiddenAndReset(drill.rows()[at(row)]);
    EXPECT_EQ(drill.stepNo(), 0);
    EXPECT_TRUE(drill.timerRunning());
}

struct Delay
{
    std::string text;
    std::int32_t interval;
};

class RememberDrillDelay : public testing::TestWithParam<Delay>
{ };

TEST_P(RememberDrillDelay, IntervalIsDelayInWholeMilliseconds)
{
    RememberDrill drill;
    drill.start(GetParam().text);
    EXPECT_EQ(drill.interval(), GetParam().interval);
    EXPECT_TRUE(drill.timerRunning());
}

constexpr std::int32_t kInt32Max = std::numeric_limits<std::int32_t>::max();

// Halves of a millisecond go to the even neighbour: 0.0015 s is 1.5 ms and gives 2, and 0.0025 s
// is 2.5 ms and also gives 2. Blanks inside a number are skipped, reading stops at the first
// character that does not fit, and &H starts a hexadecimal number. Negative delays become 0, and
// those past the 32-bit range stay at its maximum instead of wrapping round.
INSTANTIATE_TEST_SUITE_P(Values, RememberDrillDelay,
    testing::Values(Delay {"2", 2000}, Delay {"1.5", 1500}, Delay {"11", 11000}, Delay {"0", 0},
        Delay {"0.0005", 0}, Delay {"0.0015", 2}, Delay {"0.0025", 2}, Delay {"0.0004", 0},
        Delay {"0.0006", 1}, Delay {"2 5", 25000}, Delay {"3abc", 3000}, Delay {"&H2", 2000},
        Delay {"abc", 0}, Delay {"", 0}, Delay {"-1", 0}, Delay {"-0.0004", 0}, Delay {"-1e999", 0},
        Delay {"2147483.647", kInt32Max}, Delay {"2147483.648", kInt32Max},
        Delay {"3000000", kInt32Max}, Delay {"1e999", kInt32Max},
        Delay {"&HFFFFFFFFFF", kInt32Max}),
    [](const testing::TestParamInfo<Delay> &testCase) {
        // GoogleTest wants unique names of letters, digits and underscores, so textName has to
        // turn even the empty entry and those with signs or blanks into distinct ones.
        return "entry_" + textName(testCase.param.text);
    });

TEST(RememberDrill, TicksShowTheCodeThenHideItAndOpenRowZero)
{
    RememberDrill drill;
    ScriptedDraws script(codeDraws());
    drill.start("2");
    for (int tick = 1; tick <= kRows; ++tick) {
        SCOPED_TRACE(testing::Message() << "tick " << tick);
        drill.tick();
        EXPECT_EQ(drill.stepNo(), tick);
        // The start takes no draw and a tick takes two, so of the 20 queued values 14 are left
        // after tick 3.
        EXPECT_EQ(ScriptedDraws::left(), at(2 * (kRows - tick)));
        EXPECT_TRUE(drill.timerRunning());
        for (int row = 0; row < kRows; ++row) {
            const DrillRow &r = drill.rows()[at(row)];
            EXPECT_EQ(r.codeShown, row < tick) << "row " << row;
            EXPECT_FALSE(r.answerShown) << "row " << row;
            if (row < tick) {
                EXPECT_EQ(r.dirWord, kDirs[at(row)]) << "row " << row;
                EXPECT_EQ(r.digitText, kDigits[at(row)]) << "row " << row;
            }
        }
    }

    // One tick more than there are rows ends the showing: it draws nothing new, and stepNo stays
    // at kRows.
    drill.tick();
    EXPECT_EQ(drill.stepNo(), kRows);
    EXPECT_FALSE(drill.timerRunning());
    EXPECT_EQ(drill.codeDir(), kDirs);
    for (int row = 0; row < kRows; ++row) {
        const DrillRow &r = drill.rows()[at(row)];
        EXPECT_FALSE(r.codeShown) << "row " << row;
        EXPECT_EQ(r.answerShown, row == 0) << "row " << row;
        EXPECT_FALSE(r.answerEnabled) << "row " << row;
        EXPECT_EQ(r.choice, Choice::None) << "row " << row;
        EXPECT_EQ(r.dirWord, kDirs[at(row)]) << "row " << row;
        EXPECT_EQ(r.digitText, kDigits[at(row)]) << "row " << row;
    }
}

TEST(RememberDrill, UnscriptedStepsAreDirectionWordsAndDigitsOneToNine)
{
    std::set<std::string> dirs;
    std::set<std::string> digits;
    RememberDrill drill;
    for (int run = 0; run < 100; ++run) {
        drill.start("1");
        // Stopping after kRows ticks leaves the code on show, so the next run also restarts a
        // drill whose timer is still running.
        for (int tick = 0; tick < kRows; ++tick)
            drill.tick();
        for (const DrillRow &row : drill.rows()) {
            ASSERT_TRUE(row.dirWord == "Left" || row.dirWord == "Right") << row.dirWord;
            ASSERT_TRUE(
                row.digitText.size() == 1 && row.digitText[0] >= '1' && row.digitText[0] <= '9')
                << row.digitText;
            dirs.insert(row.dirWord);
            digits.insert(row.digitText);
        }
    }
    // The 100 runs give 1000 steps, enough that a fair source practically cannot miss one of the
    // nine digits.
    EXPECT_EQ(dirs.size(), 2u);
    EXPECT_EQ(digits.size(), 9u);
}

/// A drill in its answering phase, with the code of kDirs and kDigits.
class Answering : public testing::Test
{
protected:
    void SetUp() override
    {
        ScriptedDraws script(codeDraws());
        drill.start("2");
        // The bound is inclusive on purpose: kRows ticks use up the script, and the extra one
        // opens row zero for answers.
        for (int tick = 0; tick <= kRows; ++tick)
            drill.tick();
        ASSERT_TRUE(drill.rows()[0].answerShown);
        ASSERT_EQ(drill.codeDir(), kDirs);
    }

    const DrillRow &row(int p) const { return drill.rows()[at(p)]; }

    // Answers row p as the code demands, which also opens row p + 1 if there is one. Rows must be
    // answered from 0 upwards to open them all.
    void answerRight(int p)
    {
        drill.chooseDirection(p, choiceFor(kDirs[at(p)]));
        EXPECT_EQ(drill.answerKey(p, kDigits[at(p)]), std::nullopt) << "row " << p;
    }

    RememberDrill drill;
};

class ChoosingDirection : public Answering, public testing::WithParamInterface<Choice>
{ };

TEST_P(ChoosingDirection, EnablesTheAnswerBoxOnce)
{
    const Choice first = GetParam();
    const Choice second = first == Choice::Left ? Choice::Right : Choice::Left;
    // The return value tells whether this choice has just enabled the answer box. Later choices
    // still change the direction but return false.
    EXPECT_TRUE(drill.chooseDirection(0, first));
    EXPECT_TRUE(row(0).answerEnabled);
    EXPECT_EQ(row(0).choice, first);
    EXPECT_FALSE(drill.chooseDirection(0, second));
    EXPECT_EQ(row(0).choice, second);
    EXPECT_FALSE(drill.chooseDirection(0, first));
    EXPECT_EQ(row(0).choice, first);
    EXPECT_TRUE(row(0).answerEnabled);
    EXPECT_FALSE(row(1).answerEnabled);
}

INSTANTIATE_TEST_SUITE_P(Options, ChoosingDirection, testing::Values(Choice::Left, Choice::Right),
    [](const testing::TestParamInfo<Choice> &testCase) {
        return std::string(testCase.param == Choice::Left ? "Left" : "Right");
    });

TEST_F(Answering, RightAnswerOpensTheNextRowWithNothingChosen)
{
    ASSERT_EQ(kDirs[0], "Right");
    ASSERT_EQ(kDigits[0], "4");
    drill.chooseDirection(0, Choice::Right);
    EXPECT_EQ(drill.answerKey(0, "4"), std::nullopt);
    EXPECT_TRUE(row(1).answerShown);
    EXPECT_FALSE(row(1).answerEnabled);
    EXPECT_EQ(row(1).choice, Choice::None);
    EXPECT_TRUE(row(0).answerShown);
    EXPECT_TRUE(row(0).answerEnabled);
    EXPECT_FALSE(row(2).answerShown);
}

// An empty ch stands for the row's own digit, so that a case can be wrong in its direction alone.
struct Answer
{
    const char *name;
    bool rightDirection;
    std::string ch;
};

void PrintTo(const Answer &answer, std::ostream *os)
{
    *os << answer.name;
}

class WrongAnswer : public Answering, public testing::WithParamInterface<Answer>
{ };

TEST_P(WrongAnswer, InEveryRowGivesMessageWithStepsAlreadyRight)
{
    for (int p = 0; p < kRows; ++p) {
        SCOPED_TRACE(testing::Message() << "row " << p);
        const std::string &dir = kDirs[at(p)];
        drill.chooseDirection(p, GetParam().rightDirection ? choiceFor(dir) : otherThan(dir));
        const std::string ch = GetParam().ch.empty() ? kDigits[at(p)] : GetParam().ch;
        EXPECT_EQ(drill.answerKey(p, ch), "Wrong!!，" + std::to_string(p) + "Answer is right");
        // The last row has no successor, and row(p + 1) would read past the array there.
        if (p + 1 < kRows) {
            EXPECT_FALSE(row(p + 1).answerShown);
        }
        // Putting the row right opens the next one, so the following round starts with p rows
        // answered.
        answerRight(p);
    }
}

// The digit "0" is wrong in any row because codes use 1 to 9. The last case needs the length
// constructor: a plain "\0" literal would make an empty string, which the test replaces with the
// right digit.
INSTANTIATE_TEST_SUITE_P(Answers, WrongAnswer,
    testing::Values(Answer {"wrongDirection", false, ""}, Answer {"wrongDigit", true, "0"},
        Answer {"backspace", true, "\b"}, Answer {"letter", true, "a"},
        Answer {"fullWidthDigit", true, "\xEF\xBC\x94"},
        Answer {"nothing", true, std::string(1, '\0')}),
    ByNameMember());

TEST_F(Answering, WrongDigitIsWrongEvenWithRightDirection)
{
    drill.chooseDirection(0, Choice::Right);
    EXPECT_EQ(drill.answerKey(0, "5"), "Wrong!!，0Answer is right");
    drill.chooseDirection(0, Choice::Left);
    EXPECT_EQ(drill.answerKey(0, "4"), "Wrong!!，0Answer is right");
    EXPECT_FALSE(row(1).answerShown);
}

TEST_F(Answering, OnlyTheTypedCharacterCounts)
{
    // The box text matches no answer, yet the key "4" is accepted: answerKey judges the character
    // passed to it and leaves the text as it was.
    drill.setAnswerText(0, "x9");
    EXPECT_EQ(row(0).answerText, "x9");
    drill.chooseDirection(0, Choice::Right);
    EXPECT_EQ(drill.answerKey(0, "4"), std::nullopt);
    EXPECT_EQ(row(0).answerText, "x9") << "the screen reports what the box holds";
    EXPECT_TRUE(row(1).answerShown);
}

TEST_F(Answering, EarlierRowsStayOpenAndAreTestedAnew)
{
    answerRight(0);
    answerRight(1);
    ASSERT_TRUE(row(2).answerShown);
    drill.chooseDirection(0, otherThan(kDirs[0]));
    // The number in the message is the row's index, not a tally: two rows had been answered
    // rightly, yet row zero reports 0.
    EXPECT_EQ(drill.answerKey(0, kDigits[0]), "Wrong!!，0Answer is right");
    EXPECT_TRUE(row(2).answerShown);
    EXPECT_FALSE(row(3).answerShown);
    answerRight(0);
    EXPECT_TRUE(row(1).answerShown);
    // A right answer opens just the row after its own, so answering row zero again does not move
    // the furthest open row on.
    EXPECT_FALSE(row(3).answerShown);
}

TEST_F(Answering, RightAnswerInLastRowIsAcceptedQuietly)
{
    for (int p = 0; p < kRows; ++p)
        answerRight(p);
    for (int p = 0; p < kRows; ++p) {
        EXPECT_TRUE(row(p).answerShown) << "row " << p;
        EXPECT_TRUE(row(p).answerEnabled) << "row " << p;
    }
    answerRight(kRows - 1);
}

TEST_F(Answering, RowsOutsideTheDrillAreIgnored)
{
    // This must be a copy, since a reference into the drill would change along with it and the
    // comparison below would prove nothing.
    const std::array<DrillRow, kRows> before = drill.rows();
    for (int p : {-1, kRows, -1000, 1000}) {
        SCOPED_TRACE(p);
        EXPECT_FALSE(drill.chooseDirection(p, Choice::Left));
        EXPECT_EQ(drill.answerKey(p, "1"), std::nullopt);
        drill.setAnswerText(p, "1");
    }
    for (int p = 0; p < kRows; ++p) {
        EXPECT_EQ(row(p).answerShown, before[at(p)].answerShown);
        EXPECT_EQ(row(p).answerEnabled, before[at(p)].answerEnabled);
        EXPECT_EQ(row(p).choice, before[at(p)].choice);
        EXPECT_EQ(row(p).answerText, before[at(p)].answerText);
    }
}

TEST_F(Answering, ClearRowsHidesEverythingButKeepsTheSteps)
{
    answerRight(0);
    drill.setAnswerText(0, "4");
    // Row zero is answered, row one is open and stepNo is kRows at this point, so the call has all
    // of these to reset.
    drill.clearRows();
    EXPECT_EQ(drill.stepNo(), 0);
    for (int p = 0; p < kRows; ++p) {
        SCOPED_TRACE(testing::Message() << "row " << p);
        expectHiddenAndReset(row(p));
        EXPECT_EQ(row(p).dirWord, kDirs[at(p)]);
        EXPECT_EQ(row(p).digitText, kDigits[at(p)]);
    }
}

TEST_F(Answering, StartWhileAnsweringBeginsAnew)
{
    answerRight(0);
    drill.start("1");
    EXPECT_EQ(drill.stepNo(), 0);
    EXPECT_TRUE(drill.timerRunning());
    EXPECT_EQ(drill.interval(), 1000);
    EXPECT_TRUE(row(0).codeShown);
    // Row zero shows the previous code's first step again, because start redraws nothing; the next
    // tick replaces it.
    EXPECT_EQ(row(0).dirWord, kDirs[0]);
    EXPECT_EQ(row(0).digitText, kDigits[0]);
    EXPECT_FALSE(row(0).answerShown);
    for (int p = 1; p < kRows; ++p)
        expectHiddenAndReset(row(p));
}

TEST(RememberDrill, StartWhileShowingHidesAllButRowZeroAndCountsAgain)
{
    RememberDrill drill;
    ScriptedDraws script(codeDraws());
    drill.start("2");
    for (int tick = 0; tick < 4; ++tick)
        drill.tick();
    drill.start("0.5");
    EXPECT_EQ(drill.stepNo(), 0);
    EXPECT_EQ(drill.interval(), 500);
    EXPECT_TRUE(drill.timerRunning());
    EXPECT_TRUE(drill.rows()[0].codeShown);
    EXPECT_EQ(drill.rows()[0].dirWord, kDirs[0]);
    EXPECT_EQ(drill.rows()[0].digitText, kDigits[0]);
    for (int row = 1; row < kRows; ++row) {
        EXPECT_FALSE(drill.rows()[at(row)].codeShown) << "row " << row;
        if (row < 4) {
            EXPECT_EQ(drill.rows()[at(row)].dirWord, kDirs[at(row)]) << "row " << row;
            EXPECT_EQ(drill.rows()[at(row)].digitText, kDigits[at(row)]) << "row " << row;
        }
    }
    // The next tick draws step 0 anew from the draws left over: step 4's.
    drill.tick();
    EXPECT_EQ(drill.stepNo(), 1);
    EXPECT_EQ(drill.rows()[0].dirWord, kDirs[4]);
    EXPECT_EQ(drill.rows()[0].digitText, kDigits[4]);
    EXPECT_FALSE(drill.rows()[1].codeShown);
}

// The message is built without a drill. Its comma is the full-width character, so the expected
// texts must keep that character to match.
TEST(RememberDrill, WrongAnswerMessageNamesTheRow)
{
    EXPECT_EQ(RememberDrill::wrongAnswerMessage(3), "Wrong!!，3Answer is right");
    EXPECT_EQ(RememberDrill::wrongAnswerMessage(0), "Wrong!!，0Answer is right");
    EXPECT_EQ(RememberDrill::wrongAnswerMessage(9), "Wrong!!，9Answer is right");
}

} // namespace
} // namespace quorbel
