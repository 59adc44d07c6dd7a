/*
 * Runs the drill as two phases over one array of rows. start() hides everything and arms the
 * timer, then each tick() draws and reveals a step until m_stepNo reaches ten. The tick after that
 * ends the first phase: it hides the code, saves the directions for checking and opens row 0. From
 * there chooseDirection() unlocks a row's answer box, and a right answerKey() opens the row below.
 */
#include "rememberdrill.h"

#include "randomsource.h"
#include "roundhalfeven.h"
#include "textvalue.h"

#include <limits>

namespace quorbel {

namespace {

std::int32_t intervalFromSeconds(double seconds)
{
    const double ms = roundHalfEven(seconds * 1000.0);
    if (!(ms > 0.0)) // negative, zero or NaN
        return 0;
    // Tested before the cast, because converting a double outside the integer's range is
    // undefined. A delay of 3000000 seconds is 3e9 ms and becomes 2147483647.
    if (ms >= static_cast<double>(std::numeric_limits<std::int32_t>::max()))
        return std::numeric_limits<std::int32_t>::max();
    return static_cast<std::int32_t>(ms);
}

} // namespace

void RememberDrill::clearRows()
{
    m_stepNo = 0;
    for (DrillRow &row : m_rows) {
        row.codeShown = false;
        row.answerShown = false;
        row.answerEnabled = false;
        row.choice = Choice::None;
        row.answerText.clear();
    }
}

void RememberDrill::start(std::string_view delayText)
{
    clearRows();
    m_rows[0].codeShown = true;
    m_interval = intervalFromSeconds(textValue(delayText));
    m_timerRunning = true;
}

void RememberDrill::tick()
{
    // Ticks one to ten reveal rows 0 to 9. The eleventh falls through, and m_stepNo stays at 10
    // until clearRows().
    if (m_stepNo != kRowCount) {
        showStep(m_stepNo);
        ++m_stepNo;
        return;
    }
    for (int row = 0; row < kRowCount; ++row) {
        m_rows[static_cast<std::size_t>(row)].codeShown = false;
        m_codeDir[static_cast<std::size_t>(row)] = m_rows[static_cast<std::size_t>(row)].dirWord;
    }
    m_timerRunning = false;
    openRow(0);
}

bool RememberDrill::chooseDirection(int row, Choice choice)
{
    if (!isRow(row))
        return false;
    DrillRow &r = m_rows[static_cast<std::size_t>(row)];
    r.choice = choice;
    // Changing the option later still updates the choice above, but reports false so that the
    // focus is not moved again.
    if (r.answerEnabled)
        return false;
    r.answerEnabled = true;
    return true;
}

std::optional<std::string> RememberDrill::answerKey(int row, std::string_view ch)
{
    if (!isRow(row))
        return std::nullopt;
    const auto index = static_cast<std::size_t>(row);
    const char *chosen = m_rows[index].choice == Choice::Left ? "Left" : "Right";
    if (m_codeDir[index] == chosen && m_rows[index].digitText == ch) {
        openRow(row + 1); // past row 9 there is nothing left to open
        return std::nullopt;
    }
    return wrongAnswerMessage(row);
}

void RememberDrill::setAnswerText(int row, std::string text)
{
    if (isRow(row))
        m_rows[static_cast<std::size_t>(row)].answerText = std::move(text);
}

std::string RememberDrill::wrongAnswerMessage(int row)
{
    return "Wrong!!，" + std::to_string(row) + "Answer is right";
}

void RememberDrill::showStep(int p)
{
    RandomSource &random = RandomSource::global();
    random.reseedFromClock();
    // Direction is drawn before digit, so scripted draws must come in that order: 0.5 and 0.5 give
    // x = 2, "Right", and y = 5.
    const int x = random.drawBelow(2) + 1;
    const int y = random.drawBelow(9) + 1;
    DrillRow &row = m_rows[static_cast<std::size_t>(p)];
    row.dirWord = x == 1 ? "Left" : "Right";
    row.digitText = std::to_string(y);
    row.codeShown = true;
}

void RememberDrill::openRow(int p)
{
    if (isRow(p))
        m_rows[static_cast<std::size_t>(p)].answerShown = true;
}

} // namespace quorbel
