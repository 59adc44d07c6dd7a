// Plays arbitrary sequences of operations on the memory drill, row numbers
// outside 0 to 9 included. Nothing may crash or reach outside the rows,
// stepNo stays 0 to 10, a row number outside the rows changes nothing, the
// right answer is accepted in every row, the last one included, and any other
// character brings the wrong-answer message of its row.
//
// The input is a list of operations, each an opcode followed by its bytes:
//   's' t... ';'  start with the delay text t (up to ';' or the end)
//   't' x y       a timer tick; the step it draws takes x and y as its two
//                 draws, x / 256 and y / 256, instead of the clock's
//   'c' r k       choose a direction in row r: 'l' left, 'r' right, else none
//   'a' r ch      the character ch typed into row r's answer box
//   'A' r         the right answer given in row r: its direction, its digit
//   'x' r t... ';' the answer box of row r now holds t
//   'C'           clearRows
// A row number r is the signed byte r - '0', so '0' to '9' are the rows.

#include "fuzzcheck.h"
#include "fuzzinput.h"
#include "randomsource.h"
#include "rememberdrill.h"
#include "textvalue.h"

#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>

using quorbel::Choice;
using quorbel::DrillRow;
using quorbel::RememberDrill;
using quorbel::fuzz::require;

namespace {

constexpr int kRows = RememberDrill::kRowCount;

bool isRow(int row)
{
    return row >= 0 && row < kRows;
}

const DrillRow &rowOf(const RememberDrill &drill, int row)
{
    return drill.rows()[static_cast<std::size_t>(row)];
}

bool sameRow(const DrillRow &x, const DrillRow &y)
{
    return x.dirWord == y.dirWord && x.codeShown == y.codeShown && x.digitText == y.digitText
        && x.answerShown == y.answerShown && x.answerEnabled == y.answerEnabled
        && x.choice == y.choice && x.answerText == y.answerText;
}

bool sameDrill(const RememberDrill &x, const RememberDrill &y)
{
    for (int row = 0; row < kRows; ++row) {
        if (!sameRow(rowOf(x, row), rowOf(y, row)))
            return false;
    }
    return x.codeDir() == y.codeDir() && x.stepNo() == y.stepNo()
        && x.timerRunning() == y.timerRunning() && x.interval() == y.interval();
}

bool isDirectionWord(const std::string &word)
{
    return word == "Left" || word == "Right";
}

void checkDrill(const RememberDrill &drill)
{
    require(drill.stepNo() >= 0 && drill.stepNo() <= kRows, "stepNo is 0 to 10");
    require(drill.interval() >= 0, "the interval is never negative");
    for (int row = 0; row < kRows; ++row) {
        const DrillRow &r = rowOf(drill, row);
        require(isDirectionWord(r.dirWord), "a row's direction is Left or Right");
        require(r.digitText.empty()
                || (r.digitText.size() == 1 && r.digitText[0] >= '1' && r.digitText[0] <= '9'),
            "a row's digit is 1 to 9, or none before the first draw");
        const std::string &recorded = drill.codeDir()[static_cast<std::size_t>(row)];
        require(
            recorded.empty() || isDirectionWord(recorded), "a recorded direction is Left or Right");
    }
}

void checkCleared(const RememberDrill &drill)
{
    for (int row = 0; row < kRows; ++row) {
        const DrillRow &r = rowOf(drill, row);
        require(
            !r.answerShown && !r.answerEnabled && r.choice == Choice::None && r.answerText.empty(),
            "a new drill starts with every answer hidden and empty");
    }
    require(drill.stepNo() == 0, "a new drill starts at step 0");
}

using Input = quorbel::fuzz::FuzzInput;

// A row number from the digit characters, anything else far outside 0 to 9.
int rowFrom(Input &input)
{
    return static_cast<std::int8_t>(static_cast<std::uint8_t>(input.next() - '0'));
}

void start(RememberDrill &drill, const std::string &delay)
{
    drill.start(delay);
    checkCleared(drill);
    require(drill.timerRunning(), "a start runs the timer");
    for (int row = 0; row < kRows; ++row)
        require(rowOf(drill, row).codeShown == (row == 0), "a start shows row 0 alone");
    const double seconds = quorbel::textValue(delay);
    if (quorbel::isNumberText(delay) && seconds >= 0.0 && seconds <= 11.0) {
        require(drill.interval() <= 11000 && std::abs(drill.interval() - seconds * 1000.0) <= 0.5,
            "an accepted delay runs the timer at it, to the millisecond");
    }
}

void tick(RememberDrill &drill, std::uint8_t x, std::uint8_t y)
{
    const int step = drill.stepNo();
    const auto before = drill.rows();
    quorbel::RandomSource::global().scriptDraws({x / 256.0f, y / 256.0f});
    drill.tick();
    quorbel::RandomSource::global().clearScript();
    if (step < kRows) {
        const DrillRow &shown = rowOf(drill, step);
        require(drill.stepNo() == step + 1, "a tick while showing counts one step on");
        require(shown.codeShown, "a tick shows its step");
        require(shown.dirWord == (x < 128 ? "Left" : "Right"), "the first draw is the direction");
        require(shown.digitText == std::to_string(y * 9 / 256 + 1), "the second is the digit");
        return;
    }
    require(drill.stepNo() == kRows && !drill.timerRunning(),
        "the tick after the tenth step stops the timer");
    for (int row = 0; row < kRows; ++row) {
        const DrillRow &r = rowOf(drill, row);
        require(!r.codeShown, "the tick after the tenth step hides the code");
        require(drill.codeDir()[static_cast<std::size_t>(row)]
                == before[static_cast<std::size_t>(row)].dirWord,
            "the code's directions are recorded as shown");
    }
    require(rowOf(drill, 0).answerShown, "the tick after the tenth step opens row 0");
}

Choice choiceFrom(std::uint8_t byte)
{
    if (byte == 'l')
        return Choice::Left;
    if (byte == 'r')
        return Choice::Right;
    return Choice::None;
}

void choose(RememberDrill &drill, int row, Choice choice)
{
    if (!isRow(row)) {
        const RememberDrill before = drill;
        require(!drill.chooseDirection(row, choice) && sameDrill(before, drill),
            "a row outside 0 to 9 is ignored");
        return;
    }
    const bool wasEnabled = rowOf(drill, row).answerEnabled;
    require(drill.chooseDirection(row, choice) == !wasEnabled,
        "a choice asks for the focus exactly when it enables the answer box");
    require(rowOf(drill, row).answerEnabled && rowOf(drill, row).choice == choice,
        "a choice is recorded and leaves the answer box enabled");
}

void typeCharacter(RememberDrill &drill, int row, char ch)
{
    const RememberDrill before = drill;
    const auto message = drill.answerKey(row, std::string_view(&ch, 1));
    if (!isRow(row)) {
        require(!message && sameDrill(before, drill), "a row outside 0 to 9 is ignored");
        return;
    }
    if (rowOf(drill, row).digitText != std::string(1, ch)) {
        require(message == RememberDrill::wrongAnswerMessage(row),
            "a character other than the row's digit is a wrong answer");
        require(message == "Wrong!!，" + std::to_string(row) + "Answer is right",
            "the wrong-answer message names the row");
        require(sameDrill(before, drill), "a wrong answer changes nothing");
    }
}

void answerRight(RememberDrill &drill, int row)
{
    if (!isRow(row))
        return;
    const std::string &recorded = drill.codeDir()[static_cast<std::size_t>(row)];
    const std::string digit = rowOf(drill, row).digitText;
    if (recorded.empty() || digit.empty())
        return; // no code was ever hidden, or this row never drew a step
    choose(drill, row, recorded == "Left" ? Choice::Left : Choice::Right);
    require(!drill.answerKey(row, digit), "the right answer brings no message");
    if (row + 1 < kRows)
        require(rowOf(drill, row + 1).answerShown, "the right answer opens the next row");
}

void setAnswerText(RememberDrill &drill, int row, const std::string &text)
{
    const RememberDrill before = drill;
    drill.setAnswerText(row, text);
    if (isRow(row))
        require(rowOf(drill, row).answerText == text, "the answer box's text is recorded");
    else
        require(sameDrill(before, drill), "a row outside 0 to 9 is ignored");
}

void play(RememberDrill &drill, Input &input)
{
    switch (input.next()) {
    case 's':
        start(drill, input.text());
        break;
    case 't': {
        const std::uint8_t x = input.next();
        tick(drill, x, input.next());
        break;
    }
    case 'c': {
        const int row = rowFrom(input);
        choose(drill, row, choiceFrom(input.next()));
        break;
    }
    case 'a': {
        const int row = rowFrom(input);
        typeCharacter(drill, row, static_cast<char>(input.next()));
        break;
    }
    case 'A':
        answerRight(drill, rowFrom(input));
        break;
    case 'x': {
        const int row = rowFrom(input);
        setAnswerText(drill, row, input.text());
        break;
    }
    case 'C':
        drill.clearRows();
        checkCleared(drill);
        break;
    default:
        break;
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    RememberDrill drill;
    Input input(data, size);
    while (!input.atEnd()) {
        play(drill, input);
        checkDrill(drill);
    }
    return 0;
}
