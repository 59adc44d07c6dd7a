#pragma once

namespace quorbel {

/**
 * Makes Qt describe the widgets the screens show to assistive technology
 * through the program's own accessible interfaces: the Announcer's
 * notification, text boxes whose text is read out (LineEditAccessible),
 * push and option buttons, whose actions go the way clicks go
 * (ButtonAccessible), list widgets, labelled by their buddy labels
 * (ListAccessible), and the windows, dialogs, message boxes, labels and
 * frames Qt would describe itself, as Qt does. Each gives its place in the
 * window system's pixels (ScreenPixels), at any scale.
 *
 * Call it once, after the QApplication exists and before the first widget
 * is described: Qt asks the factory installed last first, and QApplication
 * installs the widgets' own. The program's main() calls it, and so does
 * the main() of every test of the screens.
 */
void installAccessibleFactory();

} // namespace quorbel
