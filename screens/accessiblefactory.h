#pragma once

namespace quorbel {

/**
 * Makes Qt describe the program's own widgets to assistive technology
 * through their own accessible interfaces (the Announcer's notification).
 *
 * Call it after the QApplication exists, before the first such widget is
 * described: Qt asks the factory installed last first, and QApplication
 * installs the widgets' own. Calling it again does nothing.
 */
void installAccessibleFactory();

} // namespace quorbel
