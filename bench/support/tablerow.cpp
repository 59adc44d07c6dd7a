#include "tablerow.h"

#include <iostream>
#include <sstream>

namespace quorbel::bench {

void printTableRow(std::string_view measure, std::string_view result, std::string_view detail)
{
    std::cout << "| " << measure << " | " << result << " | " << detail << " |\n";
    // The rows of several executables interleave with the shell's own output.
    std::cout.flush();
}

std::string fixed(double value, int decimals)
{
    std::ostringstream out;
    out.setf(std::ios::fixed);
    out.precision(decimals);
    out << value;
    return out.str();
}

} // namespace quorbel::bench
