/*
 * Turns clicks, keys, close requests and callbacks into queued calls on the receiving window or
 * object, so nothing happens until the event loop runs. Qt delivers one thread's queued calls in
 * posting order, which keeps a press ahead of its release. end() relies on the same order to put
 * its marker behind the input already posted.
 */
#include "inputbatch.h"

#include "windowclick.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quorbel {

namespace {

// Queues an event for receiver, made only when its turn comes, as the
// window system's are.
template<class MakeEvent>
void post(QObject *receiver, MakeEvent makeEvent)
{
    QMetaObject::invokeMethod(
        receiver,
        [receiver, makeEvent] {
            // The event can live on the stack because sendEvent() returns only after delivery; a
            // receiver destroyed earlier takes its pending call with it.
            auto event = makeEvent();
            QCoreApplication::sendEvent(receiver, &event);
        },
        Qt::QueuedConnection);
}

} // namespace

void InputBatch::click(QWidget *widget, QPoint where)
{
    const WindowClick click(widget, where);
    if (click.window() == nullptr)
        return;
    post(click.window(), [click] { return click.press(); });
    post(click.window(), [click] { return click.release(); });
}

void InputBatch::key(
    QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    keyEdge(widget, true, key, modifiers, text);
    keyEdge(widget, false, key, modifiers, text);
}

void InputBatch::keyEdge(
    QWidget *widget, bool down, Qt::Key key, Qt::KeyboardModifiers modifiers, const QString &text)
{
    // Null until the window has been created; the key then goes straight to the widget.
    QObject *receiver = widget->window()->windowHandle();
    if (receiver == nullptr)
        receiver = widget;
    const QEvent::Type type = down ? QEvent::KeyPress : QEvent::KeyRelease;
    post(receiver, [=] { return QKeyEvent(type, key, modifiers, text); });
}

void InputBatch::closeRequest(QWidget *widget)
{
    QWindow *window = widget->window()->windowHandle();
    if (window == nullptr)
        return;
    // QWindow::close() passes a modal dialog by, as a program's own request
    // to close may; the window system's is dropped under one.
    QMetaObject::invokeMethod(
        window,
        [window] {
            // Asked at delivery, since input queued earlier may have opened or closed a dialog by
            // then.
            QWindow *modal = QGuiApplication::modalWindow();
            if (modal == nullptr || modal == window)
                window->close();
        },
        Qt::QueuedConnection);
}

void InputBatch::call(QObject *context, std::function<void()> action)
{
    QMetaObject::invokeMethod(context, std::move(action), Qt::QueuedConnection);
}

void InputBatch::end()
{
    m_delivered = false;
    const auto arrived = [this] { m_delivered = true; };
    // With m_marker as context, destroying the batch drops the pending call, so the captured this
    // cannot dangle.
    QMetaObject::invokeMethod(&m_marker, arrived, Qt::QueuedConnection);
}

} // namespace quorbel
