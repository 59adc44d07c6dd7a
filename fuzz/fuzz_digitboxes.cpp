// Plays arbitrary sequences of events on the row of digit boxes, over a fake
// row that behaves as the toolkit does: writing a box a different text
// notifies the change rule, writing it the text it holds notifies nothing,
// and a key's character lands in the box after the key-down rule has run.
//
// After every event each box in play holds "" or one digit, no two of them
// the same digit, and the focus is on a box in play; every change comes to
// rest within the depth the rule promises.
//
// The input is a list of events, each an opcode followed by its bytes:
//   'f' b       focus box b (a click or Tab)
//   'k' c       key c down in the focused box, then its character, if any
//   'p' m t b   paste the text t into box b (m's low two bits give t's
//               length, 0 to 3; its next bit whether t replaces the box's
//               text or goes after it)
//   'w' b       the program empties box b (as after a scored guess)
//   'n' d       RePlay with 2 + d % 4 digits: the boxes in play emptied
//   'x' v       the rules called with the box index v, a signed byte,
//               outside 0 to 4: nothing may happen
// Box numbers are taken from '0' on, modulo the boxes in play.

#include "digitboxes.h"
#include "digitboxview.h"
#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "virtualkey.h"

#include <array>
#include <cstdint>
#include <string>

using quorbel::DigitBoxes;
using quorbel::fuzz::require;
namespace VirtualKey = quorbel::VirtualKey;

namespace {

// The toolkit's own change, and the wipe of it the rule makes; the rule
// then finds the box empty and writes nothing more.
constexpr int kMaxChangeDepth = 2;

bool isSingleDigit(const std::string &text)
{
    return text.size() == 1 && text[0] >= '0' && text[0] <= '9';
}

class FakeRow final : public quorbel::DigitBoxView
{
public:
    FakeRow()
        : m_rules(*this)
    { }

    std::string boxText(int i) const override
    {
        require(i >= 0 && i < DigitBoxes::kBoxCount, "the rules read only boxes 0 to 4");
        return m_boxes[static_cast<std::size_t>(i)];
    }

    void setBoxText(int i, const std::string &text) override
    {
        require(i >= 0 && i < DigitBoxes::kBoxCount, "the rules write only boxes 0 to 4");
        std::string &box = m_boxes[static_cast<std::size_t>(i)];
        if (box == text)
            return;
        box = text;
        ++m_depth;
        require(m_depth <= kMaxChangeDepth, "the change rule comes to rest");
        m_rules.onBoxChange(i);
        --m_depth;
    }

    void focusBox(int i) override
    {
        require(i >= 0 && i < m_numNo, "the focus goes only to a box in play");
        m_focus = i;
    }

    // What the guess screen's OK action does to the boxes: an incomplete
    // guess moves the focus, a complete one empties them.
    void pressOk() override
    {
        ++m_okPresses;
        for (int i = 0; i < m_numNo; ++i) {
            if (boxText(i).empty()) {
                focusBox(i);
                return;
            }
        }
        for (int i = 0; i < m_numNo; ++i)
            setBoxText(i, "");
        focusBox(0);
    }

    void showMessage(const std::string &text, const std::string &title) override
    {
        require(text == DigitBoxes::helpText() && title == DigitBoxes::helpTitle(),
            "the only message is the help");
        ++m_messages;
    }

    int numNo() const override { return m_numNo; }

    void focus(int box) { m_focus = box; }

    void key(int code, char character)
    {
        const int box = m_focus;
        const int okBefore = m_okPresses;
        const int messagesBefore = m_messages;
        m_rules.onBoxKeyDown(box, code);
        require(m_okPresses - okBefore == (code == VirtualKey::Return ? 1 : 0),
            "Enter and only Enter presses OK, once");
        require(m_messages - messagesBefore == (code == VirtualKey::F1 ? 1 : 0),
            "F1 and only F1 shows the help, once");
        if (code == VirtualKey::Return || code == VirtualKey::F1 || code == VirtualKey::Left
            || code == VirtualKey::Right)
            return;
        require(boxText(box).empty(), "any other key empties its box");
        require(m_focus == (box + 1) % m_numNo, "any other key moves the focus on");
        if (character == '\0')
            return;
        const std::string heldElsewhere = digitsHeldBesides(box);
        typeInto(box, std::string(1, character), false);
        const bool lands = character >= '0' && character <= '9'
            && heldElsewhere.find(character) == std::string::npos;
        require(boxText(box) == (lands ? std::string(1, character) : std::string()),
            "a typed digit lands unless another box holds it; anything else is wiped");
    }

    void typeInto(int box, const std::string &text, bool replaces)
    {
        const std::string typed = replaces ? text : boxText(box) + text;
        setBoxText(box, typed);
    }

    void replay(int digits)
    {
        m_numNo = digits;
        for (int i = 0; i < m_numNo; ++i)
            setBoxText(i, "");
        focusBox(0);
    }

    void callWithWildIndex(int index, int code)
    {
        const auto boxes = m_boxes;
        const int focusBefore = m_focus;
        const int okBefore = m_okPresses;
        const int messagesBefore = m_messages;
        m_rules.onBoxChange(index);
        m_rules.onBoxKeyDown(index, code);
        require(boxes == m_boxes && focusBefore == m_focus && okBefore == m_okPresses
                && messagesBefore == m_messages,
            "a box index outside 0 to 4 is ignored");
    }

    void checkRow() const
    {
        require(m_depth == 0, "every change has come to rest");
        require(m_focus >= 0 && m_focus < m_numNo, "the focus is on a box in play");
        std::string seen;
        for (int i = 0; i < m_numNo; ++i) {
            const std::string &text = m_boxes[static_cast<std::size_t>(i)];
            if (text.empty())
                continue;
            require(isSingleDigit(text), "a box in play holds nothing or one digit");
            require(seen.find(text[0]) == std::string::npos, "no two boxes in play hold one digit");
            seen += text;
        }
    }

    int boxFrom(std::uint8_t byte) const { return static_cast<std::uint8_t>(byte - '0') % m_numNo; }

private:
    std::string digitsHeldBesides(int box) const
    {
        std::string held;
        for (int i = 0; i < m_numNo; ++i) {
            if (i != box)
                held += m_boxes[static_cast<std::size_t>(i)];
        }
        return held;
    }

    DigitBoxes m_rules;
    std::array<std::string, DigitBoxes::kBoxCount> m_boxes;
    int m_numNo = 4;
    int m_focus = 0;
    int m_depth = 0;
    int m_okPresses = 0;
    int m_messages = 0;
};

struct Key
{
    int code;
    char character; ///< what the key types into the box, '\0' for none
};

// Letters and digits as they come, a few punctuation marks for the other
// keys a player can press; any other byte is a key that types nothing.
Key keyFrom(std::uint8_t byte)
{
    const char c = static_cast<char>(byte);
    if (c >= '0' && c <= '9')
        return {VirtualKey::Digit0 + (c - '0'), c};
    if (c >= 'a' && c <= 'z')
        return {VirtualKey::LetterA + (c - 'a'), c};
    if (c >= 'A' && c <= 'Z')
        return {VirtualKey::LetterA + (c - 'A'), c};
    switch (c) {
    case ' ':
        return {VirtualKey::Space, ' '};
    case '>':
        return {VirtualKey::Right, '\0'};
    case '<':
        return {VirtualKey::Left, '\0'};
    case '=':
        return {VirtualKey::Return, '\0'};
    case '?':
        return {VirtualKey::F1, '\0'};
    case '#':
        return {VirtualKey::Back, '\0'};
    case '~':
        return {VirtualKey::Escape, '\0'};
    case '^':
        return {VirtualKey::Shift, '\0'};
    case '!':
        return {VirtualKey::Delete, '\0'};
    case '.':
        return {0xBE, '.'}; // the full stop key
    default:
        return {byte, '\0'};
    }
}

using Input = quorbel::fuzz::FuzzInput;

void playEvent(FakeRow &row, Input &input)
{
    switch (input.next()) {
    case 'f':
        row.focus(row.boxFrom(input.next()));
        break;
    case 'k': {
        const Key key = keyFrom(input.next());
        row.key(key.code, key.character);
        break;
    }
    case 'p': {
        const std::uint8_t mode = input.next();
        std::string text;
        for (int i = 0; i < (mode & 3); ++i)
            text.push_back(static_cast<char>(input.next()));
        row.typeInto(row.boxFrom(input.next()), text, (mode & 4) != 0);
        break;
    }
    case 'w':
        row.setBoxText(row.boxFrom(input.next()), "");
        break;
    case 'n':
        row.replay(2 + input.next() % 4);
        break;
    case 'x': {
        const int index = static_cast<std::int8_t>(input.next());
        if (index < 0 || index >= DigitBoxes::kBoxCount)
            row.callWithWildIndex(index, keyFrom(input.next()).code);
        break;
    }
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    FakeRow row;
    Input input(data, size);
    while (!input.atEnd()) {
        playEvent(row, input);
        row.checkRow();
    }
    return 0;
}
