#include "pointerclick.h"

#include <QCoreApplication>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quorbel {

namespace {

bool isReachable(const QWidget *control, QPoint centreInWindow)
{
    if (!control->isVisible() || !control->isEnabled())
        return false;
    const QWidget *hit = control->window()->childAt(centreInWindow);
    return hit == control || control->isAncestorOf(hit);
}

} // namespace

PointerClick::PointerClick(QWidget *control, Effect effect)
    : QObject(control)
    , m_control(control)
    , m_effect(effect)
{
    control->installEventFilter(this);
}

void PointerClick::post(QWidget *control, Effect effect)
{
    QWidget *window = control->window();
    QWindow *handle = window->windowHandle();
    const QPoint centre = control->rect().center();
    const QPointF local = control->mapTo(window, centre);
    if (handle == nullptr || !isReachable(control, local.toPoint()))
        return;
    const QPointF global = control->mapToGlobal(centre);
    // Each event is made when its turn comes: a mouse event takes the
    // position of its device's one shared point as it is made.
    const auto press = [handle, local, global] {
        QMouseEvent event(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    const auto release = [handle, local, global] {
        QMouseEvent event(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
        QCoreApplication::sendEvent(handle, &event);
    };
    auto *click = new PointerClick(control, effect);
    QMetaObject::invokeMethod(handle, press, Qt::QueuedConnection);
    QMetaObject::invokeMethod(handle, release, Qt::QueuedConnection);
    // After the press and the release, whether they reached the control or
    // were stopped on the way.
    click->deleteLater();
}

bool PointerClick::eventFilter(QObject *watched, QEvent *event)
{
    // Qt has given the press the focus on its way to the control, as it
    // does a click of the window system's. What is left is whether the
    // control sees the click: only this one, at the centre, once.
    if (watched != m_control || m_effect != Effect::FocusOnly || m_released)
        return false;
    const auto isThisClick = [this, event] {
        return static_cast<const QMouseEvent *>(event)->position().toPoint()
            == m_control->rect().center();
    };
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        return isThisClick();
    case QEvent::MouseButtonRelease:
        m_released = isThisClick();
        return m_released;
    default:
        return false;
    }
}

} // namespace quorbel
