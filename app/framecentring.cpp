#include "framecentring.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace quorbel {

namespace {

// move() places a window's frame; until the window manager has framed the
// window, its frame is its client area.
void centreOnDesktop(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, desktop).topLeft());
}

} // namespace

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
