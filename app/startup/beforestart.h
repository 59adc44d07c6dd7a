#pragma once

#include <optional>

namespace quorbel {

/// Answers what needs no window, before Qt starts: the help and the version
/// on standard output, and a mistaken command line in one line on standard
/// error. Returns the exit status when the program ends here (0 after the
/// help or the version, 2 for a mistake), nothing when it goes on to start.
std::optional<int> answerBeforeStart(int argc, const char *const *argv);

} // namespace quorbel
