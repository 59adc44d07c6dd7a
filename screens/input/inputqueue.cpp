#include "inputqueue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWheelEvent>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <memory>

namespace quorbel {

namespace {

// A mouse button event made again when its turn comes, as the window
// system's would have been: a mouse event takes some of its state from its
// device's one shared point when it is made, so one made long before is
// not the same click.
std::function<QMouseEvent()> remade(const QMouseEvent &event)
{
    const QEvent::Type type = event.type();
    const QPointF local = event.position();
    const QPointF scene = event.scenePosition();
    const QPointF global = event.globalPosition();
    const Qt::MouseButton button = event.button();
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const QPointingDevice *device = event.pointingDevice();
    return
        [=] { return QMouseEvent(type, local, scene, global, button, buttons, modifiers, device); };
}

std::function<QWheelEvent()> remade(const QWheelEvent &event)
{
    const QPointF local = event.position();
    const QPointF global = event.globalPosition();
    const QPoint pixelDelta = event.pixelDelta();
    const QPoint angleDelta = event.angleDelta();
    const Qt::MouseButtons buttons = event.buttons();
    const Qt::KeyboardModifiers modifiers = event.modifiers();
    const Qt::ScrollPhase phase = event.phase();
    const bool inverted = event.inverted();
    const Qt::MouseEventSource source = event.source();
    const QPointingDevice *device = event.pointingDevice();
    return [=] {
        return QWheelEvent(local, global, pixelDelta, angleDelta, buttons, modifiers, phase,
            inverted, source, device);
    };
}

bool isKey(const QEvent &event)
{
    return event.type() == QEvent::KeyPress || event.type() == QEvent::KeyRelease;
}

bool isClickOrWheel(const QEvent &event)
{
    switch (event.type()) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
        return true;
    default:
        return false;
    }
}

} // namespace

InputQueue &InputQueue::instance()
{
    static QPointer<InputQueue> queue;
    if (!queue)
        queue = new InputQueue(QCoreApplication::instance());
    return *queue;
}

InputQueue::InputQueue(QObject *parent)
    : QObject(parent)
{
    setObjectName(QStringLiteral("inputQueue"));
    takeInput();
}

void InputQueue::takeInput()
{
    // Installed again, it goes first: a filter installed since (a box that
    // watches the clicks of its window, a screen being left) must not act
    // on input before it has taken its place in the line.
    QCoreApplication::instance()->installEventFilter(this);
}

void InputQueue::hold()
{
    ++m_holds;
    takeInput();
}

void InputQueue::release()
{
    if (m_holds == 0)
        return;
    if (--m_holds == 0)
        scheduleDelivery();
}

void InputQueue::releaseLater()
{
    QMetaObject::invokeMethod(this, &InputQueue::release, Qt::QueuedConnection);
}

void InputQueue::setKeyWindow(QWidget *window)
{
    m_keyWindow = window;
}

void InputQueue::enqueue(QObject *context, std::function<void()> deliver)
{
    append(context, std::move(deliver));
    scheduleDelivery();
}

void InputQueue::append(QObject *context, std::function<void()> deliver)
{
    if (!isBusy())
        takeInput();
    m_waiting.push_back({context, std::move(deliver)});
}

void InputQueue::send(QObject *receiver, QEvent *event)
{
    const QEvent *const outer = std::exchange(m_sending, event);
    QCoreApplication::sendEvent(receiver, event);
    m_sending = outer;
}

bool InputQueue::eventFilter(QObject *watched, QEvent *event)
{
    // Only what reaches a window, as the window system's input does; what
    // Qt hands on from there to a widget has passed already.
    if (!isBusy() || event == m_sending || !watched->isWindowType())
        return false;
    auto *window = static_cast<QWindow *>(watched);
    if (isKey(*event)) {
        keepKey(window, *static_cast<QKeyEvent *>(event));
        return true;
    }
    if (event->type() == QEvent::ShortcutOverride) {
        // The window system's question whether a shortcut may take the key:
        // no, so that the key itself comes, joins the line and meets its
        // shortcuts when it is delivered.
        event->accept();
        return true;
    }
    if (isClickOrWheel(*event)) {
        keepForWindow(window, *event);
        return true;
    }
    return false;
}

void InputQueue::keepKey(QWindow *window, const QKeyEvent &key)
{
    if (key.type() == QEvent::KeyRelease) {
        const auto press = std::find(m_keptPresses.begin(), m_keptPresses.end(), key.key());
        if (press == m_keptPresses.end())
            return;
        m_keptPresses.erase(press);
    } else {
        m_keptPresses.push_back(key.key());
    }
    const QPointer<QWindow> aimedAt(window);
    const std::shared_ptr<QKeyEvent> kept(key.clone());
    append(this, [this, aimedAt, kept] { deliverKey(aimedAt, *kept); });
}

void InputQueue::keepForWindow(QWindow *window, const QEvent &event)
{
    if (event.type() == QEvent::Wheel) {
        const auto make = remade(static_cast<const QWheelEvent &>(event));
        append(window, [this, window, make] {
            QWheelEvent wheel = make();
            send(window, &wheel);
        });
        return;
    }
    const auto make = remade(static_cast<const QMouseEvent &>(event));
    append(window, [this, window, make] {
        QMouseEvent click = make();
        send(window, &click);
    });
}

QWidget *InputQueue::frontWindow() const
{
    QWidget *modal = QApplication::activeModalWidget();
    return modal != nullptr ? modal : m_keyWindow.data();
}

void InputQueue::deliverKey(QWindow *aimedAt, QKeyEvent &key)
{
    // A window hands a key to its focus widget, or to a popup it has open;
    // a window that a modal dialog blocks drops it.
    QWidget *front = frontWindow();
    QWindow *window = front != nullptr ? front->windowHandle() : nullptr;
    if (window == nullptr)
        window = aimedAt;
    if (window != nullptr)
        send(window, &key);
}

QWidget *InputQueue::keyFocus(QWidget *aimedAt) const
{
    QWidget *front = frontWindow();
    if (front == nullptr && aimedAt != nullptr)
        front = aimedAt->window();
    if (front == nullptr)
        return nullptr;
    return front->focusWidget() != nullptr ? front->focusWidget() : front;
}

void InputQueue::scheduleDelivery()
{
    if (m_deliveryScheduled || m_waiting.empty())
        return;
    m_deliveryScheduled = true;
    QMetaObject::invokeMethod(this, &InputQueue::deliverWaiting, Qt::QueuedConnection);
}

void InputQueue::deliverWaiting()
{
    m_deliveryScheduled = false;
    if (m_holds > 0 || m_waiting.empty())
        return;
    // One piece per turn of the event loop, as when typed slowly: what the
    // piece made the program post for later (a repaint, a deferred update
    // of a text box, a deletion) is done before the next one comes. The
    // piece leaves the line first: a dialog it opens delivers what follows
    // from within its own loop.
    Waiting next = std::move(m_waiting.front());
    m_waiting.pop_front();
    if (next.context)
        next.deliver();
    scheduleDelivery();
}

} // namespace quorbel
