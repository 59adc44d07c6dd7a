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
 * Keys as a keyboard sends them, written as tokens apart by blanks: a key
 * (S Shift, C Ctrl, M Alt, G AltGr, W Super, L the level-5 shift, K Caps
 * Lock, T Tab, A the letter, a digit the digit) and + for going down or - for coming up; =
 * for a key held down whose press went to another window; ! for an
 * interruption. A release marked ~ leaves its modifier latched onto the
 * next key press as sticky keys do, one marked ^ locks it (sticky keys'
 * latch-lock: the latched modifier tapped again), one marked / unlocks it;
 * a release marked * must be the one that counts as a modifier tapped
 * alone.
 *
 * The modifiers in force are those of the keys held down, as a window
 * system reports them (it reports no level-5 shift), a latched one until
 * the next key other than a modifier goes down, and a locked one until it
 * is unlocked; the latched and locked ones go with every key too.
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

// Caps Lock's lock, which the window system tells with the keys but does
// not report among the modifiers in force.
constexpr unsigned kCapsLock = 1U << 8;

struct Key
{
    int code;
    unsigned modifier; // the bit it puts in force, if it is a modifier
};

Key keyNamed(char name)
{
    switch (name) {
    case 'S':
        return {VirtualKey::Shift, ModifierBit::Shift};
    case 'C':
        return {VirtualKey::Control, ModifierBit::Control};
    case 'M':
        return {VirtualKey::Menu, ModifierBit::Alt};
    case 'G':
        return {VirtualKey::RightMenu, ModifierBit::AltGr};
    case 'W':
        return {VirtualKey::LeftWin, ModifierBit::Super};
    case 'L':
        return {VirtualKey::Level5Shift, ModifierBit::Level5};
    case 'K':
        return {0x14, kCapsLock};
    case 'T':
        return {VirtualKey::Tab, 0};
    case 'A':
        return {VirtualKey::LetterA, 0};
    default:
        return {VirtualKey::Digit0 + (name - '0'), 0};
    }
}

class LoneModifier : public testing::TestWithParam<Sequence>
{ };

TEST_P(LoneModifier, CountsOnlyATapWithNothingElseBetween)
{
    LoneKey lone;
    std::istringstream tokens(GetParam().keys);
    std::string token;
    std::vector<std::string> expected, counted;
    unsigned held = 0, latched = 0, locked = 0;
    const auto reported = [&] {
        return (held | latched | locked) & ~(ModifierBit::Level5 | kCapsLock);
    };
    // Latched and locked apart, as a window system tells them.
    const auto stuck = [&] { return latched | locked << 16; };
    while (tokens >> token) {
        if (token == "!") {
            lone.interrupt();
            continue;
        }
        const auto [code, bit] = keyNamed(token[0]);
        const std::string marks = token.substr(2);
        const auto marked = [&](char mark) { return marks.find(mark) != std::string::npos; };
        if (marked('*'))
            expected.push_back(token.substr(0, 2));
        switch (token[1]) {
        case '=':
            held |= bit;
            break;
        case '+':
            held |= bit;
            lone.keyDown(code, reported(), stuck());
            if (bit == 0)
                latched = 0;
            break;
        default:
            held &= ~bit;
            if (marked('~'))
                latched |= bit;
            if (marked('^')) {
                latched &= ~bit;
                locked |= bit;
            }
            if (marked('/'))
                locked &= ~bit;
            if (lone.keyUp(code, stuck()))
                counted.push_back(token.substr(0, 2));
        }
    }
    EXPECT_EQ(counted, expected);
}

INSTANTIATE_TEST_SUITE_P(Sequences, LoneModifier,
    testing::Values(Sequence {"Shift_alone", "S+ S-*"}, Sequence {"Ctrl_alone", "C+ C-*"},
        Sequence {"Alt_alone", "M+ M-*"}, Sequence {"AltGr_alone", "G+ G-*"},
        Sequence {"Super_alone", "W+ W-*"},
        // Shift+digit on a keyboard whose top row needs Shift for digits.
        Sequence {"Shift_with_a_digit", "S+ 1+ 1- S-"},
        Sequence {"Shift_held_over_four_digits", "S+ 1+ 1- 2+ 2- 3+ 3- 4+ 4- S-"},
        Sequence {"Ctrl_with_a_letter", "C+ A+ A- C-"},
        Sequence {"AltGr_with_a_digit", "G+ 1+ 1- G-"},
        Sequence {"Super_with_a_letter", "W+ A+ A- W-"}, Sequence {"Shift_with_Tab", "S+ T+ T- S-"},
        // Alt+Tab: the window manager takes the Tab, or only the window's
        // focus shows that something came between.
        Sequence {"Alt_with_Tab", "M+ T+ T- M-"}, Sequence {"Alt_over_a_focus_loss", "M+ ! M-"},
        // Two modifiers held together are a chord (Ctrl+Shift switches
        // layouts on many desktops), whichever goes first or up first.
        Sequence {"Shift_then_Ctrl", "S+ C+ C- S-"}, Sequence {"Ctrl_then_Shift", "C+ S+ S- C-"},
        Sequence {"Ctrl_then_Shift_up_first", "C+ S+ C- S-"},
        Sequence {"Shift_under_Ctrl_pressed_elsewhere", "C= S+ S-"},
        Sequence {"Ctrl_then_Shift_alone", "C+ C-* S+ S-*"}, Sequence {"twice", "S+ S-* S+ S-*"},
        // A release counts once; the next one needs a press of its own.
        Sequence {"released_twice", "S+ S-* S-"},
        // Only presses break it: a key let go meanwhile does not.
        Sequence {"another_key_released_meanwhile", "A+ S+ A- S-*"},
        Sequence {"digit_then_alone_again", "S+ 1+ 1- S- S+ S-*"},
        Sequence {"interrupted", "S+ ! S-"}, Sequence {"interrupted_before_press", "! S+ S-*"},
        Sequence {"no_press_seen", "S-"}, Sequence {"no_press_seen_of_Alt", "M-"},
        // Sticky keys: the tap latches onto the next key, which is read
        // with it, and is no key of its own; once the latch is spent, a
        // plain tap counts again.
        Sequence {"Shift_latched", "S+ S-~ 1+ 1-"}, Sequence {"Ctrl_latched", "C+ C-~ A+ A-"},
        Sequence {"AltGr_latched", "G+ G-~ 1+ 1-"},
        Sequence {"Shift_latched_onto_Ctrl", "S+ S-~ C+ C-~ A+ A-"},
        Sequence {"latch_spent_then_plain_tap", "S+ S-~ 1+ 1- S+ S-*"},
        // Latch-lock: the latched Shift tapped again locks it, and the tap
        // that unlocks it changes the keyboard as much.
        Sequence {"Shift_locked", "S+ S-~ S+ S-^ 1+ 1-"},
        Sequence {"Shift_unlocked", "S+ S-~ S+ S-^ 1+ 1- S+ S-/"},
        Sequence {"plain_tap_after_unlocking", "S+ S-~ S+ S-^ S+ S-/ S+ S-*"},
        // A lock of another kind (Caps Lock's, Num Lock's) goes with the
        // tap unchanged.
        Sequence {"Shift_alone_under_a_lock", "K+ K-^ S+ S-* K+ K-/ S+ S-*"},
        // The level-5 shift, held for a keypad layer, is a modifier like
        // the others, though no window system reports it in force.
        Sequence {"level5_alone", "L+ L-*"}, Sequence {"Shift_under_level5", "L+ S+ S- L-"}),
    ByNameMember());

} // namespace
} // namespace quorbel
