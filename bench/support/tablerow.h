#pragma once

#include <string>
#include <string_view>

namespace quorbel::bench {

/**
 * Every bench executable prints its results as rows of one Markdown table
 * with the columns "Measure", "Result" and "Detail", so that bench/run.sh can
 * print the header once and the rows of all of them beneath it.
 */
void printTableRow(std::string_view measure, std::string_view result, std::string_view detail);

/// The value with the given number of decimals, e.g. fixed(1.234, 2) is "1.23".
std::string fixed(double value, int decimals);

} // namespace quorbel::bench
