#pragma once

#include <QObject>

class QWidget;

namespace quorbel {

/**
 * Carries out an assistive technology's action on a control the way a
 * click of the mouse on the control goes: a press and a release at its
 * centre, posted to its window. So the action waits its turn behind the
 * input already waiting; a modal dialog that blocks the window blocks it;
 * whatever refuses a click there refuses it too (the trainer's delay box
 * holding a refused delay, a screen that has asked to be left); and the
 * control takes the focus as a click gives it.
 *
 * The click comes from the program, not the window system, but Qt hands it
 * on from the window to the control as it does the window system's, giving
 * the focus on its way.
 *
 * A hidden or disabled control, or one that something else covers at its
 * centre, is not clicked.
 */
class PointerClick : public QObject
{
public:
    enum class Effect {
        Click, ///< the whole click: a button is pressed, an option chosen
        FocusOnly, ///< only the focus the click gives; the control sees no click
    };

    static void post(QWidget *control, Effect effect);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    PointerClick(QWidget *control, Effect effect);

    QWidget *m_control;
    Effect m_effect;
    bool m_released = false;
};

} // namespace quorbel
