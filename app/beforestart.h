#pragma once

#include <optional>

namespace quorbel {

/// Answers what needs no window, before Qt starts: the help and the version
/// on standard output, a mistaken command line, and a display that is not
/// there for the platform Qt would use, each in one line on standard error.
/// Returns the exit status when the program ends here (0 after the help or
/// the version, 2 for a mistake, 1 without a display), nothing when it goes
/// on to start.
std::optional<int> answerBeforeStart(int argc, const char *const *argv);

} // namespace quorbel
