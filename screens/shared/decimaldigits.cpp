#include "decimaldigits.h"

#include <optional>

namespace quorbel {

namespace {

std::optional<QChar> asciiDigit(char32_t character)
{
    // isDigit() is exactly category Nd; digitValue() alone would take ¹ and
    // ① too.
    if (!QChar::isDigit(character))
        return std::nullopt;
    const int value = QChar::digitValue(character);
    if (value < 0 || value > 9)
        return std::nullopt;
    return QChar(static_cast<char16_t>(u'0' + value));
}

} // namespace

QString withAsciiDigits(const QString &text)
{
    QString ascii;
    ascii.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar unit = text[i];
        // A digit beyond the first plane (mathematical digits, Adlam ...)
        // comes as a surrogate pair.
        const bool paired =
            unit.isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate();
        const char32_t character =
            paired ? QChar::surrogateToUcs4(unit, text[i + 1]) : unit.unicode();
        if (const std::optional<QChar> digit = asciiDigit(character)) {
            ascii += *digit;
        } else {
            ascii += unit;
            if (paired)
                ascii += text[i + 1];
        }
        if (paired)
            ++i;
    }
    return ascii;
}

} // namespace quorbel
