#pragma once

#include <string>

namespace quorbel {

/// Which option button of a drill row is selected.
enum class Choice { None, Left, Right };

/// One of the ten rows of the memory drill, as the screen shows it.
struct DrillRow
{
    std::string dirWord = "Left"; ///< direction of this code step, "Left" or "Right"
    bool codeShown = false; ///< direction label and digit box visible
    std::string digitText; ///< digit of this code step, "1" to "9", or "" before the first draw
    bool answerShown = false; ///< option buttons and answer box visible
    bool answerEnabled = false; ///< answer box accepts typing
    Choice choice = Choice::None;
    std::string answerText; ///< text of the answer box
};

} // namespace quorbel
