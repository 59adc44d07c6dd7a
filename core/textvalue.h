#pragma once

#include <string_view>

namespace quorbel {

/**
 * The value of the number the text begins with.
 *
 * Blanks, tabs and line feeds are skipped wherever they stand ("2 5" reads
 * 25). Then comes either an optional sign, digits with at most one decimal
 * point and an optional exponent ("e" or "E", optional sign, digits), or "&H"
 * followed by hexadecimal digits or "&O" followed by octal digits (both
 * letters in either case). Reading stops at the first character that fits
 * none of these. A text that begins with no number reads 0.0.
 *
 * Values beyond the range of a double read as plus or minus infinity, values
 * too small for it as zero; the result is never NaN. Linear in the length of
 * the text.
 */
double textValue(std::string_view text);

/**
 * Whether the whole text is one plain decimal number: blanks and tabs around
 * it, an optional sign, digits with at most one decimal point (at least one
 * digit in all) and an optional exponent with at least one digit. The empty
 * text, a blank text and anything with characters left over are not numbers.
 *
 * Every text accepted here has textValue() equal to the number it spells.
 */
bool isNumberText(std::string_view text);

} // namespace quorbel
