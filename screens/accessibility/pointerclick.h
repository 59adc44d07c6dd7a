#pragma once

class QWidget;

namespace quorbel {

/**
 * Carries out an assistive technology's action on a control the way a
 * click of the mouse on the control goes: a press and a release at its
 * centre, sent to its window when its turn comes in the program's input
 * queue. So the action waits behind the input already waiting; a modal
 * dialog that blocks the window blocks it; whatever refuses a click there
 * refuses it too (the trainer's delay box holding a refused delay, a
 * screen that has asked to be left); and the control takes the focus as a
 * click gives it.
 *
 * A control that is hidden, disabled or covered at its centre when its
 * turn comes is not clicked.
 */
class PointerClick
{
public:
    enum class Effect {
        Click, ///< the whole click: a button is pressed, an option chosen
        FocusOnly, ///< only the focus the click gives; the control sees no click
    };

    static void post(QWidget *control, Effect effect);

private:
    static void clickNow(QWidget *control, Effect effect);
};

} // namespace quorbel
