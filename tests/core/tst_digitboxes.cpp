/*
 * Checks the rules for the row of digit boxes against FakeBoxRow, an in-memory view that records
 * what the rules do to it. A key event goes to onBoxKeyDown, which may clear a box, move the
 * focus, press OK or show the help; a change of text goes to onBoxChange, which may wipe the box
 * again. Since the fake reports each change back to the rules at once, the tests see the same
 * nested calls as a live row would cause. Tables cover keys, written texts and the two combined,
 * and single tests cover the number of notifications and indexes outside the row.
 */
#include "digitboxes.h"
#include "digitboxview.h"
#include "paramnames.h"
#include "virtualkey.h"

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace quorbel {
namespace {

using Texts = std::array<std::string, DigitBoxes::kBoxCount>;

/**
 * Behaves like the toolkit's row of boxes: every real change of a box's text
 * is notified to the rules at once, writing the text a box already holds is
 * not. Indexes outside the row throw, so a rule that reaches past it fails.
 */
class FakeBoxRow : public DigitBoxView
{
public:
    // The initial texts are put in place without telling the rules, so changes starts empty and a
    // row may begin in a state that the rules would not have allowed.
    explicit FakeBoxRow(int numNo, Texts initial = {})
        : texts(std::move(initial))
        , m_numNo(numNo)
    { }

    std::string boxText(int i) const override { return texts.at(index(i)); }
    void setBoxText(int i, const std::string &text) override
    {
        if (texts.at(index(i)) == text)
            return;
        // The text is stored and logged before the rules run, because they may write to the same
        // box from inside onBoxChange. That nested write must find the new text already there, and
        // it ends when a write changes nothing.
        texts.at(index(i)) = text;
        changes.push_back(i);
        rules.onBoxChange(i);
    }
    void focusBox(int i) override
    {
        // Called only for its range check, which throws before a bad index can be recorded as the
        // focus.
        index(i);
        focus = i;
    }
    void pressOk() override { ++okPresses; }
    void showMessage(const std::string &text, const std::string &title) override
    {
        messages.emplace_back(text, title);
    }
    int numNo() const override { return m_numNo; }

    /// A key typed into box i: the key goes down, then its character lands in the box.
    void type(int i, int keyCode, const std::string &character)
    {
        // The key goes first because it empties the box. With "3" in the box and 7 typed, the box
        // becomes "" and then "7"; in the other order it would hold "37", which is not a single
        // digit.
        rules.onBoxKeyDown(i, keyCode);
        if (!character.empty())
            setBoxText(i, boxText(i) + character);
    }
    void typeDigit(int i, char digit) { type(i, VirtualKey::Digit0 + (digit - '0'), {digit}); }

    Texts texts;
    DigitBoxes rules {*this};
    // Box indexes in the order of their changes, including the changes the rules make themselves.
    std::vector<int> changes;
    // -1 means that the rules have not asked for any focus.
    int focus = -1;
    int okPresses = 0;
    std::vector<std::pair<std::string, std::string>> messages;

private:
    static std::size_t index(int i)
    {
        if (i < 0 || i >= DigitBoxes::kBoxCount)
            throw std::out_of_range("box index " + std::to_string(i));
        return static_cast<std::size_t>(i);
    }

    int m_numNo;
};

// Five different digits, so clearing any one box shows up and no box counts as a duplicate of
// another.
const Texts kFilled {"1", "2", "3", "4", "5"};

const char *const kHelpText =
    "Please Input The Number You Guess About(The Computer Have Produced a "
    "Number)，Then Press The Enter Key Or [the number is ok] Button";

// The four keys with a meaning of their own each have an action; ClearAndAdvance is what the other
// keys in the table do.
enum class Action { Right, Left, Ok, Help, ClearAndAdvance };

struct Key
{
    const char *name;
    int code;
    Action action;
};

// GoogleTest finds this by argument-dependent lookup and prints the name in failure messages.
// Without it the struct would be dumped as raw bytes, including a pointer that differs between
// runs.
void PrintTo(const Key &key, std::ostream *os)
{
    *os << key.name;
}

class DigitBoxesKey : public testing::TestWithParam<Key>
{ };

TEST_P(DigitBoxesKey, ActsInEveryBoxForEveryDigitCount)
{
    const Key &key = GetParam();
    // Tries each box in play for each digit count, 2 + 3 + 4 + 5 = 14 rows per key, with a new row
    // each time so that no state carries over.
    for (int numNo = 2; numNo <= 5; ++numNo) {
        for (int i = 0; i < numNo; ++i) {
            SCOPED_TRACE(testing::Message() << "numNo " << numNo << ", box " << i);
            FakeBoxRow row(numNo, kFilled);
            row.rules.onBoxKeyDown(i, key.code);

            // The expected values start as "nothing happened", and each case below alters only
            // what its key should do. A side effect that a key should not have therefore fails as
            // well.
            Texts expected = kFilled;
            int focus = -1;
            int okPresses = 0;
            std::size_t messages = 0;
            switch (key.action) {
            case Action::Right:
                // Moves within the boxes in play and wraps: with numNo 4, box 2 leads to box 3 and
                // box 3 to box 0, never to the hidden box 4.
                focus = i < numNo - 1 ? i + 1 : 0;
                break;
            case Action::Left:
                // The mirror image: with numNo 3, box 0 leads to box 2.
                focus = i > 0 ? i - 1 : numNo - 1;
                break;
            case Action::Ok:
                okPresses = 1;
                break;
            case Action::Help:
                messages = 1;
                break;
            case Action::ClearAndAdvance:
                expected[static_cast<std::size_t>(i)] = "";
                focus = i < numNo - 1 ? i + 1 : 0;
                break;
            }
            EXPECT_EQ(row.texts, expected);
            EXPECT_EQ(row.focus, focus);
            EXPECT_EQ(row.okPresses, okPresses);
            // Has to stop the test on failure, because the lines below read messages[0].
            ASSERT_EQ(row.messages.size(), messages);
            if (messages) {
                EXPECT_EQ(row.messages[0].first, kHelpText);
                EXPECT_EQ(row.messages[0].second, "The Author Say:");
            }
        }
    }
}

// Includes keys that produce no character, such as Shift and F2, and the codes 0 and -1, since the
// rule clears and advances for whatever it does not single out.
INSTANTIATE_TEST_SUITE_P(Keys, DigitBoxesKey,
    testing::Values(Key {"Right", VirtualKey::Right, Action::Right},
        Key {"Left", VirtualKey::Left, Action::Left}, Key {"Enter", VirtualKey::Return, Action::Ok},
        Key {"F1", VirtualKey::F1, Action::Help},
        Key {"Digit0", VirtualKey::Digit0, Action::ClearAndAdvance},
        Key {"Digit7", VirtualKey::Digit0 + 7, Action::ClearAndAdvance},
        Key {"LetterA", VirtualKey::LetterA, Action::ClearAndAdvance},
        Key {"LetterZ", VirtualKey::LetterA + 25, Action::ClearAndAdvance},
        Key {"Backspace", VirtualKey::Back, Action::ClearAndAdvance},
        Key {"Delete", VirtualKey::Delete, Action::ClearAndAdvance},
        Key {"Space", VirtualKey::Space, Action::ClearAndAdvance},
        Key {"Esc", VirtualKey::Escape, Action::ClearAndAdvance},
        Key {"Up", VirtualKey::Up, Action::ClearAndAdvance},
        Key {"Down", VirtualKey::Down, Action::ClearAndAdvance},
        Key {"Home", VirtualKey::Home, Action::ClearAndAdvance},
        Key {"End", VirtualKey::End, Action::ClearAndAdvance},
        Key {"Shift", VirtualKey::Shift, Action::ClearAndAdvance},
        Key {"Control", VirtualKey::Control, Action::ClearAndAdvance},
        Key {"F2", VirtualKey::F1 + 1, Action::ClearAndAdvance},
        Key {"Zero", 0, Action::ClearAndAdvance}, Key {"Negative", -1, Action::ClearAndAdvance}),
    ByNameMember());

TEST(DigitBoxes, HelpTextsAreTheOnesShown)
{
    EXPECT_STREQ(DigitBoxes::helpText(), kHelpText);
    EXPECT_STREQ(DigitBoxes::helpTitle(), "The Author Say:");
}

// A text written straight into one box, with no key event before it. Entries left out of before
// and after are empty boxes.
struct Change
{
    const char *name;
    int numNo;
    Texts before;
    int box;
    std::string written;
    Texts after;
};

void PrintTo(const Change &change, std::ostream *os)
{
    *os << change.name;
}

class DigitBoxesChange : public testing::TestWithParam<Change>
{ };

// Only a key moves the focus, so a bare change of text must leave focus, OK and messages
// untouched, even when the box is wiped.
TEST_P(DigitBoxesChange, LeavesOnlyDigitsNoOtherBoxInPlayHolds)
{
    const Change &c = GetParam();
    FakeBoxRow row(c.numNo, c.before);
    row.setBoxText(c.box, c.written);
    EXPECT_EQ(row.texts, c.after);
    EXPECT_EQ(row.focus, -1);
    EXPECT_EQ(row.okPresses, 0);
    EXPECT_TRUE(row.messages.empty());
}

// One character each, but four and three bytes long, so neither may pass for a single digit.
const std::string kEmoji = "\xF0\x9F\x98\x80";
const std::string kFullWidthSeven = "\xEF\xBC\x97";

// A box keeps its text only if that is exactly one of 0 to 9. The rule also holds for box 4 while
// it is hidden. The NUL case uses the counted constructor, as a plain literal would end at the NUL
// and give an empty text.
INSTANTIATE_TEST_SUITE_P(Texts, DigitBoxesChange,
    testing::Values(Change {"digit0", 4, {}, 0, "0", {"0"}},
        Change {"digit9", 4, {}, 3, "9", {"", "", "", "9"}},
        Change {"twoDigits", 4, {}, 1, "12", {}}, Change {"letter", 4, {}, 1, "a", {}},
        Change {"blank", 4, {}, 1, " ", {}}, Change {"digitAndBlank", 4, {}, 1, "7 ", {}},
        Change {"minus", 4, {}, 1, "-1", {}},
        Change {"fullWidthDigit", 4, {}, 1, kFullWidthSeven, {}},
        Change {"emoji", 4, {}, 1, kEmoji, {}}, Change {"nul", 4, {}, 1, std::string(1, '\0'), {}},
        Change {"longText", 4, {}, 2, std::string(10000, '1'), {}},
        Change {"hiddenBoxLetter", 4, {}, 4, "x", {}}),
    ByNameMember());

// The box just written loses and the earlier holder keeps the digit, whichever of them stands
// further left. Hidden holders do not count: with numNo 4 and "7" in box 4, writing "7" to box 0
// leaves both. The reverse does not hold, since a hidden box that is given a digit already in play
// is wiped.
INSTANTIATE_TEST_SUITE_P(Duplicates, DigitBoxesChange,
    testing::Values(Change {"earlierBoxKeepsIt", 4, {"5"}, 2, "5", {"5"}},
        Change {"laterBoxKeepsIt", 4, {"", "", "", "5"}, 0, "5", {"", "", "", "5"}},
        Change {"lastInPlay", 5, {"", "", "", "", "8"}, 1, "8", {"", "", "", "", "8"}},
        Change {"otherDigitStays", 4, {"5", "6", "7"}, 3, "8", {"5", "6", "7", "8"}},
        Change {"hiddenHolderIgnored", 4, {"", "", "", "", "7"}, 0, "7", {"7", "", "", "", "7"}},
        Change {
            "hiddenHoldersIgnored", 2, {"", "", "3", "4", "5"}, 1, "3", {"", "3", "3", "4", "5"}},
        Change {"hiddenBoxDuplicatingPlay", 4, {"7"}, 4, "7", {"7"}}),
    ByNameMember());

TEST(DigitBoxes, WipedTextComesToRestAfterOneMoreChange)
{
    FakeBoxRow row(4, {"5"});
    row.setBoxText(2, "12");
    // The first entry is the write and the second the wipe. The wipe notifies the rules again, but
    // an empty box needs no further change, so the chain ends there.
    EXPECT_EQ(row.changes, (std::vector<int> {2, 2}));
    row.changes.clear();
    row.setBoxText(1, "5");
    EXPECT_EQ(row.changes, (std::vector<int> {1, 1}));
}

TEST(DigitBoxes, ChangeToTextAlreadyHeldRunsNothing)
{
    FakeBoxRow row(4, kFilled);
    row.setBoxText(0, "1");
    // Running the rule on a settled row must change nothing: each box holds one digit that no
    // other box has, and a box must not count as its own duplicate.
    for (int i = 0; i < DigitBoxes::kBoxCount; ++i)
        row.rules.onBoxChange(i);
    EXPECT_TRUE(row.changes.empty());
    EXPECT_EQ(row.texts, kFilled);
}

// Empty boxes are neither wiped again nor treated as duplicates of each other, so each box is
// logged once: numNo 3 gives 0, 1, 2.
TEST(DigitBoxes, EmptyingAllBoxesRunsTheRuleOncePerBox)
{
    for (int numNo = 2; numNo <= 5; ++numNo) {
        SCOPED_TRACE(numNo);
        FakeBoxRow row(numNo, kFilled);
        std::vector<int> emptied;
        for (int i = 0; i < numNo; ++i) {
            row.setBoxText(i, "");
            emptied.push_back(i);
        }
        EXPECT_EQ(row.changes, emptied);
        EXPECT_EQ(row.focus, -1);
        EXPECT_EQ(row.okPresses, 0);
        EXPECT_TRUE(row.messages.empty());
    }
}

// One whole keystroke: the key code, the character it produces, if any, and the row and focus
// after both have been handled.
struct Typing
{
    const char *name;
    int numNo;
    Texts before;
    int box;
    int keyCode;
    std::string character;
    Texts after;
    int focus;
};

void PrintTo(const Typing &typing, std::ostream *os)
{
    *os << typing.name;
}

class DigitBoxesTyping : public testing::TestWithParam<Typing>
{ };

TEST_P(DigitBoxesTyping, ReplacesTheBoxAndAdvances)
{
    const Typing &c = GetParam();
    FakeBoxRow row(c.numNo, c.before);
    row.type(c.box, c.keyCode, c.character);
    EXPECT_EQ(row.texts, c.after);
    EXPECT_EQ(row.focus, c.focus);
    EXPECT_EQ(row.okPresses, 0);
    EXPECT_TRUE(row.messages.empty());
}

constexpr int kDigit5 = VirtualKey::Digit0 + 5;
constexpr int kDigit7 = VirtualKey::Digit0 + 7;

// The key moves the focus before the character is judged, so a rejected character still advances.
// In duplicateWipedNumNo4, box 2 is cleared, the focus goes to 3, and the 5 is then wiped because
// box 0 holds it. In sameDigitAgain the key has already emptied the box, so the new 3 stands alone
// and stays.
INSTANTIATE_TEST_SUITE_P(Keys, DigitBoxesTyping,
    testing::Values(Typing {"digitInLastBoxWraps", 4, {}, 3, kDigit7, "7", {"", "", "", "7"}, 0},
        Typing {"digitReplacesDigit", 4, {"", "3"}, 1, kDigit7, "7", {"", "7"}, 2},
        Typing {"sameDigitAgain", 4, {"", "3"}, 1, VirtualKey::Digit0 + 3, "3", {"", "3"}, 2},
        Typing {"duplicateWipedNumNo4", 4, {"5"}, 2, kDigit5, "5", {"5"}, 3},
        Typing {"duplicateWipedNumNo5", 5, {"5"}, 2, kDigit5, "5", {"5"}, 3},
        Typing {"duplicateWipedNumNo3", 3, {"5"}, 2, kDigit5, "5", {"5"}, 0},
        Typing {
            "duplicateOfHiddenKept", 3, {"", "", "", "5"}, 2, kDigit5, "5", {"", "", "5", "5"}, 0},
        Typing {"letterEmpties", 4, {"1", "2"}, 1, VirtualKey::LetterA, "a", {"1"}, 2},
        Typing {"shiftAlone", 4, {"1", "2", "3"}, 1, VirtualKey::Shift, "", {"1", "", "3"}, 2},
        Typing {"backspaceMovesForward", 4, {"1", "2", "3", "4"}, 2, VirtualKey::Back, "",
            {"1", "2", "", "4"}, 3},
        Typing {"escMovesForward", 4, {"1", "2", "3", "4"}, 2, VirtualKey::Escape, "",
            {"1", "2", "", "4"}, 3},
        Typing {"spaceEmpties", 2, {"1", "2"}, 1, VirtualKey::Space, " ", {"1"}, 0}),
    ByNameMember());

TEST(DigitBoxes, PastedTwoDigitsLeaveBoxEmpty)
{
    FakeBoxRow row(4, {"1"});
    row.setBoxText(1, "12");
    EXPECT_EQ(row.texts, (Texts {"1"}));
}

// The fake throws for a bad index, so EXPECT_NO_THROW shows that the rules return before they
// touch the view. Index 5 is the first one past the boxes in play.
TEST(DigitBoxes, IndexesOutsideTheRowAreIgnored)
{
    FakeBoxRow row(5, kFilled);
    for (int i : {-1, 5, 100, -100}) {
        SCOPED_TRACE(i);
        EXPECT_NO_THROW(row.rules.onBoxChange(i));
        for (int key : {VirtualKey::Right, VirtualKey::Left, VirtualKey::Return, VirtualKey::F1,
                 kDigit7, VirtualKey::Back})
            EXPECT_NO_THROW(row.rules.onBoxKeyDown(i, key));
    }
    EXPECT_EQ(row.texts, kFilled);
    EXPECT_TRUE(row.changes.empty());
    EXPECT_EQ(row.focus, -1);
    EXPECT_EQ(row.okPresses, 0);
    EXPECT_TRUE(row.messages.empty());
}

} // namespace
} // namespace quorbel
