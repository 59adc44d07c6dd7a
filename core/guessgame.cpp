#include "guessgame.h"

#include "randomsource.h"
#include "roundhalfeven.h"
#include "textvalue.h"

#include <limits>

namespace quorbel {

namespace {

std::string drawDigit()
{
    return std::string(1, static_cast<char>('0' + RandomSource::global().drawBelow(10)));
}

} // namespace

void GuessGame::creatnum()
{
    RandomSource::global().reseedFromClock();
    m_ans = drawDigit();
    for (int placed = 1; placed < m_numNo; ++placed) {
        std::string digit = drawDigit();
        // A digit already in the secret is discarded and drawn again, so each
        // new digit is uniform over the ones not yet used.
        while (m_ans.find(digit) != std::string::npos)
            digit = drawDigit();
        m_ans += digit;
    }
}

GuessGame::Outcome GuessGame::scoreGuess(std::span<const std::string> boxes)
{
    m_a = 0;
    m_b = 0;
    const auto inPlay = static_cast<std::size_t>(m_numNo);
    for (std::size_t j = 0; j < inPlay; ++j) {
        if (j >= boxes.size() || boxes[j].empty())
            return Incomplete {static_cast<int>(j)};
    }

    if (m_serialNo < std::numeric_limits<std::int16_t>::max())
        ++m_serialNo;

    std::string line;
    for (std::size_t j = 0; j < inPlay; ++j) {
        for (std::size_t k = 0; k < inPlay && k < m_ans.size(); ++k) {
            if (boxes[j] == std::string_view(&m_ans[k], 1))
                ++(j == k ? m_a : m_b);
        }
        line += boxes[j];
    }
    line += "--->" + std::to_string(m_a) + "A" + std::to_string(m_b) + "B";

    return Scored {
        m_a, m_b, std::move(line), m_a == m_numNo, static_cast<std::int16_t>(m_serialNo - 1)};
}

void GuessGame::replay()
{
    creatnum();
    m_serialNo = 1;
}

bool GuessGame::setDigitCount(std::string_view entry)
{
    const double n = roundHalfEven(textValue(entry));
    // Written as a range test on the double, so that NaN, infinities and
    // values far beyond 16 bits all fall back without a narrowing conversion.
    if (n >= kMinDigits && n <= kMaxDigits) {
        m_numNo = static_cast<std::int16_t>(n);
        return true;
    }
    m_numNo = kDefaultDigits;
    return false;
}

} // namespace quorbel
