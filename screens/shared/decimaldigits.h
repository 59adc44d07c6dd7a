#pragma once

#include <QString>

namespace quorbel {

/**
 * The text with each decimal digit written as the ASCII digit it stands
 * for, as the boxes numbers are typed into take digits: any character of
 * Unicode category Nd, in whatever script, is the digit 0 to 9 of its
 * value. So the top row of a Persian, Hindi, Bengali or Thai keyboard, and
 * the full-width digits of a Chinese or Japanese input method, type the
 * digits the rules know. Characters with a digit value outside Nd are no
 * digits: superscripts (U+00B9), circled numbers (U+2460) and the like.
 * Every other character, an unpaired surrogate included, is kept as it is.
 */
QString withAsciiDigits(const QString &text);

} // namespace quorbel
