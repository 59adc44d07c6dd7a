#pragma once

namespace quorbel {

/**
 * Makes Qt describe some widgets to assistive technology through the
 * program's own accessible interfaces: the Announcer's notification, text
 * boxes whose text is read out (LineEditAccessible), push and option
 * buttons, whose actions go the way clicks go (ButtonAccessible), and list
 * widgets, labelled by their buddy labels (ListAccessible).
 *
 * Call it once, after the QApplication exists and before the first widget
 * is described: Qt asks the factory installed last first, and QApplication
 * installs the widgets' own. The program's main() calls it, and so does
 * the main() of every test of the screens.
 */
void installAccessibleFactory();

} // namespace quorbel
