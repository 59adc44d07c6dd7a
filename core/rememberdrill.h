#pragma once

#include "drillrow.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace quorbel {

/**
 * The drill of the memory trainer: a ten-step code shown one step per timer
 * tick, hidden after the tenth step, then reproduced row by row.
 *
 * The drill does not keep time: the screen runs a timer at interval() while
 * timerRunning() and calls tick(). An interval of 0 is reported as such and
 * means that no tick should come.
 */
class RememberDrill
{
public:
    static constexpr int kRowCount = 10;
    static constexpr std::int32_t kDefaultIntervalMs = 2000;

    /// Hides and resets every row; stepNo back to 0. Keeps the rows' steps.
    void clearRows();

    /**
     * Begins a new drill with the delay box's text, in seconds: row 0 shows
     * its current step at once and the timer runs at the delay rounded to
     * whole milliseconds. Delays beyond the 32-bit range saturate; negative
     * ones and texts that are no number give 0.
     */
    void start(std::string_view delayText);

    /// One tick of the timer: shows the next step, or after the tenth step
    /// hides the code, records its directions and opens row 0.
    void tick();

    /**
     * The player selected one of the row's options. Returns true when this
     * enabled the row's answer box, and so the focus should go there.
     */
    bool chooseDirection(int row, Choice choice);

    /**
     * The player typed the text ch (one key's character) into the row's
     * answer box. A right answer opens the next row; anything else returns
     * the wrong-answer message to show. The typed character goes into the box
     * either way, by ordinary typing.
     */
    std::optional<std::string> answerKey(int row, std::string_view ch);

    /// The screen reports the text its answer box now holds.
    void setAnswerText(int row, std::string text);

    const std::array<DrillRow, kRowCount> &rows() const { return m_rows; }
    const std::array<std::string, kRowCount> &codeDir() const { return m_codeDir; }
    std::int16_t stepNo() const { return m_stepNo; }
    bool timerRunning() const { return m_timerRunning; }
    std::int32_t interval() const { return m_interval; }

    static std::string wrongAnswerMessage(int row);

private:
    static bool isRow(int row) { return row >= 0 && row < kRowCount; }
    void showStep(int p);
    void openRow(int p);

    std::array<DrillRow, kRowCount> m_rows;
    std::array<std::string, kRowCount> m_codeDir;
    std::int16_t m_stepNo = 0;
    bool m_timerRunning = false;
    std::int32_t m_interval = kDefaultIntervalMs;
};

} // namespace quorbel
