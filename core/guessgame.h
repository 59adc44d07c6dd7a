#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>

namespace quorbel {

/**
 * State and rules of one number-guessing game: the secret of numNo distinct
 * digits, the attempt counter, the A and B counts of the latest guess.
 *
 * A win neither ends nor resets the game: further guesses are scored against
 * the same secret and the counter keeps going. The counter stops at 32767;
 * from then on every guess reports 32766 guesses taken.
 */
class GuessGame
{
public:
    static constexpr std::int16_t kMinDigits = 2;
    static constexpr std::int16_t kMaxDigits = 5;
    static constexpr std::int16_t kDefaultDigits = 4;

    /// A guess with an empty box: nothing was counted.
    struct Incomplete
    {
        int firstEmptyBox; ///< 0-based index of the first empty box in play
    };

    /// A complete guess, counted and scored.
    struct Scored
    {
        std::int16_t a;
        std::int16_t b;
        std::string historyLine; ///< e.g. "0123--->1A2B"
        bool wins;
        std::int16_t guessesTaken;
    };

    using Outcome = std::variant<Incomplete, Scored>;

    /// Draws a new secret of numNo distinct digits; reseeds RandomSource first.
    void creatnum();

    /**
     * Scores the texts of boxes 0 to numNo - 1; a missing entry counts as an
     * empty box and entries past numNo - 1 are not looked at. Resets a and b
     * first, also when the guess proves incomplete.
     */
    Outcome scoreGuess(std::span<const std::string> boxes);

    /// A new secret and the counter back at 1.
    void replay();

    /**
     * Applies the player's entry for the number of digits (empty when the
     * input box was cancelled). Returns true when it reads as 2 to 5 and
     * numNo now holds it, false when numNo fell back to 4. The secret changes
     * only with the next creatnum().
     */
    bool setDigitCount(std::string_view entry);

    std::int16_t numNo() const { return m_numNo; }
    std::int16_t serialNo() const { return m_serialNo; }
    const std::string &ans() const { return m_ans; }
    std::int16_t a() const { return m_a; }
    std::int16_t b() const { return m_b; }

private:
    std::int16_t m_numNo = kDefaultDigits;
    std::int16_t m_serialNo = 1;
    std::string m_ans;
    std::int16_t m_a = 0;
    std::int16_t m_b = 0;
};

} // namespace quorbel
