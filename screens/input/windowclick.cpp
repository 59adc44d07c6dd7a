/*
 * Works out a click's window and positions once, then builds the press and release from them on
 * request.
 */
#include "windowclick.h"

#include <QWidget>
#include <QWindow>

namespace quorbel {

WindowClick::WindowClick(const QWidget *widget, QPoint where)
    : m_window(widget->window()->windowHandle())
    , m_local(widget->mapTo(widget->window(), where))
    , m_global(widget->mapToGlobal(where))
{ }

QMouseEvent WindowClick::press() const
{
    return {QEvent::MouseButtonPress, m_local, m_global, Qt::LeftButton, Qt::LeftButton,
        Qt::NoModifier};
}

QMouseEvent WindowClick::release() const
{
    // The buttons still down after the event: none, with the left one up.
    return {QEvent::MouseButtonRelease, m_local, m_global, Qt::LeftButton, Qt::NoButton,
        Qt::NoModifier};
}

} // namespace quorbel
