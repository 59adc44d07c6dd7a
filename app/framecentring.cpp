#include "framecentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace quorbel {

namespace {

// move() places a window's frame; until the window manager has framed the
// window, its frame is its client area.
void centreOnDesktop(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    window->move(
        FrameCentring::placement(window->frameGeometry().size(), screen->availableGeometry()));
}

} // namespace

QPoint FrameCentring::placement(const QSize &frame, const QRect &desktop)
{
    const QPoint centred =
        QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, desktop).topLeft();
    return {std::max(centred.x(), desktop.left()), std::max(centred.y(), desktop.top())};
}

FrameCentring::FrameCentring(QWidget *window)
    : QObject(window)
    , m_window(window)
{
    centreOnDesktop(window);
    window->installEventFilter(this);
}

bool FrameCentring::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_window)
        return false;
    if (event->type() == QEvent::Move) {
        centreOnceFrameKnown();
    } else if (event->type() == QEvent::WindowActivate) {
        centreOnceFrameKnown();
        m_window->removeEventFilter(this);
        deleteLater();
    }
    return false;
}

void FrameCentring::centreOnceFrameKnown()
{
    // Under a window manager the frame becomes known a moment after the
    // window is shown, when the manager has put it around the window, and
    // before the window is first activated.
    if (m_frameCentred || m_window->frameGeometry().size() == m_window->size())
        return;
    m_frameCentred = true;
    centreOnDesktop(m_window);
}

} // namespace quorbel
