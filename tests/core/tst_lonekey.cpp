#include "lonekey.h"
#include "paramnames.h"
#include "virtualkey.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace quorbel {
namespace {

/**
 * A sequence of keys, written as tokens apart by blanks: a key and + for
 * going down or - for coming up (S is Shift, C Ctrl, T Tab, A the letter,
 * a digit the digit), or ! for an interruption. A release marked * must be
 * the one that counts as Shift alone.
 */
struct Sequence
{
    const char *name;
    const char *keys;
};

void PrintTo(const Sequence &sequence, std::ostream *os)
{
    *os << sequence.keys;
}

int keyCode(char key)
{
    switch (key) {
    case 'S':
        return VirtualKey::Shift;
    case 'C':
        return VirtualKey::Control;
    case 'T':
        return VirtualKey::Tab;
    case 'A':
        return VirtualKey::LetterA;
    default:
        return VirtualKey::Digit0 + (key - '0');
    }
}

class LoneShift : public testing::TestWithParam<Sequence>
{ };

TEST_P(LoneShift, CountsOnlyAReleaseWithNoOtherKeySinceThePress)
{
    LoneKey shift(VirtualKey::Shift);
    std::istringstream tokens(GetParam().keys);
    std::string token;
    std::vector<std::string> expected, counted;
    while (tokens >> token) {
        if (token == "!") {
            shift.interrupt();
            continue;
        }
        const int code = keyCode(token[0]);
        const bool down = token[1] == '+';
        if (token.size() > 2)
            expected.push_back(token);
        if (down)
            shift.keyDown(code);
        else if (shift.keyUp(code))
            counted.push_back(token.substr(0, 2) + "*");
    }
    EXPECT_EQ(counted, expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, LoneShift,
    testing::Values(Sequence {"alone", "S+ S-*"},
        // Shift+digit on a keyboard whose top row needs Shift for digits.
        Sequence {"with_a_digit", "S+ 1+ 1- S-"},
        Sequence {"held_over_four_digits", "S+ 1+ 1- 2+ 2- 3+ 3- 4+ 4- S-"},
        Sequence {"with_Tab", "S+ T+ T- S-"}, Sequence {"with_Ctrl", "S+ C+ C- S-"},
        Sequence {"Ctrl_first", "C+ S+ S-* C-"}, Sequence {"twice", "S+ S-* S+ S-*"},
        // A release counts once; the next one needs a press of its own.
        Sequence {"released_twice", "S+ S-* S-"},
        // Only presses break it: a key let go meanwhile does not.
        Sequence {"another_key_released_meanwhile", "A+ S+ A- S-*"},
        Sequence {"digit_then_alone_again", "S+ 1+ 1- S- S+ S-*"},
        Sequence {"interrupted", "S+ ! S-"}, Sequence {"interrupted_before_press", "! S+ S-*"},
        Sequence {"no_press_seen", "S-"}),
    ByNameMember());

} // namespace
} // namespace quorbel
