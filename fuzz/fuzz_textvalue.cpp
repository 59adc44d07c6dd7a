// Reads arbitrary bytes as number texts. textValue must never crash, read
// out of bounds or hit undefined behaviour, and for every text isNumberText
// accepts it must give the number the text spells, as the C library reads it.

#include "fuzzcheck.h"
#include "textvalue.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

using quorbel::fuzz::require;

namespace {

bool sameDouble(double x, double y)
{
    return x == y && std::signbit(x) == std::signbit(y);
}

std::string_view trimBlanksAndTabs(std::string_view text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string_view::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

// strtod rounds correctly, saturates to infinity and reads subnormals; the
// fuzzer never changes the locale, so the decimal point is ".".
double spelledValue(std::string_view plainNumber)
{
    const std::string copy(plainNumber);
    return std::strtod(copy.c_str(), nullptr);
}

std::string withoutSkippedCharacters(std::string_view text)
{
    std::string kept;
    for (const char c : text) {
        if (c != ' ' && c != '\t' && c != '\n')
            kept.push_back(c);
    }
    return kept;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char *>(data), size);
    const double value = quorbel::textValue(text);
    require(!std::isnan(value), "textValue is never NaN");
    require(sameDouble(quorbel::textValue(withoutSkippedCharacters(text)), value),
        "blanks, tabs and line feeds change nothing wherever they stand");

    if (quorbel::isNumberText(text)) {
        require(sameDouble(value, spelledValue(trimBlanksAndTabs(text))),
            "a text isNumberText accepts reads as the number it spells");
    }
    return 0;
}
