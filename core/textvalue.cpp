/*
 * Reads numbers out of free text in two independent ways. textValue() is lenient: it takes the
 * longest number at the start, ignores whatever follows and gives 0 when there is none. Its
 * helpers share one NumberReader by reference, and each leaves it on the first character it did
 * not use, so sign, mantissa and exponent must be read in that order. isNumberText() is strict and
 * accepts only text that is a decimal number from end to end.
 */
#include "textvalue.h"

#include <charconv>
#include <cstdint>
#include <limits>
#include <string>

namespace quorbel {

namespace {

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Hexadecimal or octal digit value, or -1.
int radixDigit(char c, int radix)
{
    int value = -1;
    if (isDigit(c))
        value = c - '0';
    else if (c >= 'a' && c <= 'f')
        value = c - 'a' + 10;
    else if (c >= 'A' && c <= 'F')
        value = c - 'A' + 10;
    // A digit too large for the radix counts as no digit, so an octal number ends at an 8, a 9 or
    // a letter.
    return value < radix ? value : -1;
}

// Walks the text as textValue() reads it: blanks, tabs and line feeds are
// invisible wherever they stand.
class NumberReader
{
public:
    explicit NumberReader(std::string_view text)
        : m_text(text)
    { }

    // The next visible character, or '\0' at the end.
    char peek()
    {
        while (m_pos < m_text.size() && isSkipped(m_text[m_pos]))
            ++m_pos;
        return m_pos < m_text.size() ? m_text[m_pos] : '\0';
    }

    // Call only after peek(), which has moved m_pos past skipped characters onto the visible one.
    // Stepping beyond the end does no harm, since peek() compares with < before it indexes.
    void advance() { ++m_pos; }

    std::size_t textLength() const { return m_text.size(); }

private:
    static bool isSkipped(char c) { return c == ' ' || c == '\t' || c == '\n'; }

    std::string_view m_text;
    std::size_t m_pos = 0;
};

// Adds digits from the left until one does not fit: "1F" in radix 16 is 1, then 1 * 16 + 15 = 31.
// With no digit at all the result is 0.
double readRadix(NumberReader &reader, int radix)
{
    double value = 0.0;
    int digit = radixDigit(reader.peek(), radix);
    while (digit >= 0) {
        value = value * radix + digit; // grows to infinity at worst, never UB
        reader.advance();
        digit = radixDigit(reader.peek(), radix);
    }
    return value;
}

// A decimal number spelled out for std::from_chars: "[-]digits[.digits][e[-]digits]".
struct DecimalSpelling
{
    std::string text;
    bool hasDigits = false;
    // Power of ten of the leading significant digit before the exponent, so
    // that an out-of-range result can be told overflow from underflow.
    std::int64_t leadingPower = 0;
    bool allZero = true;
};

// Copies digits and at most one point, and works out leadingPower on the way: "0012" gives 1,
// "123.4" gives 2 and "0.05" gives -2. A second point ends the number.
void readMantissa(NumberReader &reader, DecimalSpelling &number)
{
    bool seenPoint = false;
    std::int64_t integerDigits = 0;
    std::int64_t fractionZeros = 0;
    for (char c = reader.peek(); isDigit(c) || (c == '.' && !seenPoint); c = reader.peek()) {
        reader.advance();
        number.text.push_back(c);
        if (c == '.') {
            seenPoint = true;
            continue;
        }
        number.hasDigits = true;
        if (c != '0' && number.allZero) {
            number.allZero = false;
            number.leadingPower = seenPoint ? -(fractionZeros + 1) : 0;
        }
        // Leading zeros are left out of the count because they do not raise the magnitude.
        if (!seenPoint && !number.allZero)
            ++integerDigits;
        if (seenPoint && number.allZero)
            ++fractionZeros;
    }
    if (integerDigits > 0)
        number.leadingPower = integerDigits - 1;
}

// Reads "e[sign]digits" when it is there; the exponent saturates at a bound
// past which every mantissa this text can hold is out of range anyway.
std::int64_t readExponent(NumberReader &reader)
{
    const char marker = reader.peek();
    if (marker != 'e' && marker != 'E')
        return 0;
    reader.advance();
    bool negative = false;
    if (const char sign = reader.peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        reader.advance();
    }
    const auto bound = static_cast<std::int64_t>(reader.textLength()) + 1000;
    std::int64_t exponent = 0;
    for (char c = reader.peek(); isDigit(c); c = reader.peek()) {
        reader.advance();
        // Digits past the bound are still consumed but no longer added, which keeps the product
        // far from overflow. For "1e99999" the bound is 1007, so the exponent stops growing at
        // 9999.
        if (exponent < bound)
            exponent = exponent * 10 + (c - '0');
    }
    return negative ? -exponent : exponent;
}

// Rebuilds the number without its skipped blanks, because std::from_chars accepts neither those
// nor a leading plus sign.
double convert(const DecimalSpelling &number, std::int64_t exponent, bool negative)
{
    std::string spelled = negative ? "-" : "";
    spelled += number.text;
    spelled += 'e';
    spelled += std::to_string(exponent);
    double value = 0.0;
    const auto result = std::from_chars(spelled.data(), spelled.data() + spelled.size(), value);
    if (result.ec == std::errc::result_out_of_range) {
        // std::from_chars leaves value untouched when out of range and does not say in which
        // direction. The exponent alone cannot tell: a 1 with 400 zeros and "e-50" has 400 - 50 =
        // 350 and overflows, despite its negative exponent.
        const bool overflow = number.leadingPower + exponent > 0;
        value = overflow ? std::numeric_limits<double>::infinity() : 0.0;
        return negative ? -value : value;
    }
    return value;
}

double readDecimal(NumberReader &reader)
{
    bool negative = false;
    if (const char sign = reader.peek(); sign == '+' || sign == '-') {
        negative = sign == '-';
        reader.advance();
    }
    DecimalSpelling number;
    readMantissa(reader, number);
    // Without a digit, as in "." or "e5", there is no number for an exponent to scale.
    if (!number.hasDigits)
        return 0.0;
    return convert(number, readExponent(reader), negative);
}

bool isBlank(char c)
{
    return c == ' ' || c == '\t';
}

// Line feeds are kept, so isNumberText() rejects "12\n" although textValue() reads it as 12.
std::string_view trimBlanks(std::string_view text)
{
    while (!text.empty() && isBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isBlank(text.back()))
        text.remove_suffix(1);
    return text;
}

// Skips a run of decimal digits; returns how many there were.
std::size_t skipDigits(std::string_view text, std::size_t &pos)
{
    const std::size_t start = pos;
    while (pos < text.size() && isDigit(text[pos]))
        ++pos;
    return pos - start;
}

} // namespace

double textValue(std::string_view text)
{
    NumberReader reader(text);
    // The radix prefix must be the first visible character. "&H10" gives 16 and "&O17" gives 15,
    // while "-&H10" goes to the decimal reader, which finds no digit and gives 0.
    if (reader.peek() != '&')
        return readDecimal(reader);
    reader.advance();
    const char prefix = reader.peek();
    reader.advance();
    if (prefix == 'H' || prefix == 'h')
        return readRadix(reader, 16);
    if (prefix == 'O' || prefix == 'o')
        return readRadix(reader, 8);
    return 0.0;
}

bool isNumberText(std::string_view text)
{
    text = trimBlanks(text);
    std::size_t pos = 0;
    if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
        ++pos;
    std::size_t digits = skipDigits(text, pos);
    if (pos < text.size() && text[pos] == '.') {
        ++pos;
        digits += skipDigits(text, pos);
    }
    // Digits on either side of the point are enough, so "5." and ".5" pass but "." does not.
    if (digits == 0)
        return false;
    if (pos < text.size() && (text[pos] == 'e' || text[pos] == 'E')) {
        ++pos;
        if (pos < text.size() && (text[pos] == '+' || text[pos] == '-'))
            ++pos;
        // An exponent marker needs at least one digit here, whereas textValue() reads "1e" as 1.
        if (skipDigits(text, pos) == 0)
            return false;
    }
    // Anything left over fails the text, including a blank between digits: "1 2" is rejected here
    // but is 12 to textValue().
    return pos == text.size();
}

} // namespace quorbel
