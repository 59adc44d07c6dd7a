#include "inputbatch.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

namespace quorbel {

namespace {

// Queues an event for receiver, which makes it only when its turn comes: a
// mouse event takes its position from its device's one shared state when
// it is made, so events made in advance would all carry the last one's.
template<class MakeEvent>
void post(QObject *receiver, MakeEvent makeEvent)
{
    QMetaObject::invokeMethod(
        receiver,
        [receiver, makeEvent] {
            auto event = makeEvent();
            QCoreApplication::sendEvent(receiver, &event);
        },
        Qt::QueuedConnection);
}

QObject *receiverOf(QWidget *widget, InputBatch::Delivery delivery)
{
    if (delivery == InputBatch::Delivery::Widget || widget->window()->windowHandle() == nullptr)
        return widget;
    return widget->window()->windowHandle();
}

} // namespace

void InputBatch::click(QWidget *widget, QPoint where, Delivery delivery)
{
    QObject *receiver = receiverOf(widget, delivery);
    const QPointF local = receiver == widget ? where : widget->mapTo(widget->window(), where);
    const QPointF global = widget->mapToGlobal(where);
    post(receiver, [=] {
        return QMouseEvent(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton,
            Qt::NoModifier);
    });
    post(receiver, [=] {
        return QMouseEvent(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton,
            Qt::NoModifier);
    });
}

void InputBatch::key(QWidget *widget, Qt::Key key, Qt::KeyboardModifiers modifiers,
    const QString &text, Delivery delivery)
{
    QObject *receiver = receiverOf(widget, delivery);
    post(receiver, [=] { return QKeyEvent(QEvent::KeyPress, key, modifiers, text); });
    post(receiver, [=] { return QKeyEvent(QEvent::KeyRelease, key, modifiers, text); });
}

void InputBatch::end()
{
    m_delivered = false;
    const auto arrived = [this] { m_delivered = true; };
    QMetaObject::invokeMethod(&m_marker, arrived, Qt::QueuedConnection);
}

} // namespace quorbel
