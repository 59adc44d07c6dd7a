#pragma once

namespace quorbel {

/**
 * Makes Qt describe some widgets to assistive technology through the
 * program's own accessible interfaces: the Announcer's notification, and
 * text boxes whose text is read out (LineEditAccessible).
 *
 * Call it after the QApplication exists, before the first such widget is
 * described: Qt asks the factory installed last first, and QApplication
 * installs the widgets' own. Every Announcer calls it on construction, so a
 * screen that creates its announcer before its text boxes is covered.
 * Calling it again does nothing.
 */
void installAccessibleFactory();

} // namespace quorbel
