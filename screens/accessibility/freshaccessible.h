#pragma once

class QWidget;

namespace quorbel {

/**
 * Shows or hides the widget as QWidget::setVisible() does; a hidden widget
 * that is shown gets a new accessible object first.
 *
 * Screen readers keep the states they once read of an object, and Qt tells
 * them of a widget being shown only by its "showing" state, not "visible".
 * A widget that a screen reader met while it was hidden would stay "not
 * visible" to it and be left out of its review of the screen; a new object
 * is read afresh.
 */
void setVisibleAfresh(QWidget *widget, bool visible);

} // namespace quorbel
