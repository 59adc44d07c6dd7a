#include "inertscreenfilter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quorbel {

namespace {

// What a screen acts on: input of every kind, its close box and the ticks of
// its timers.
bool isInputOrTick(const QEvent &event)
{
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Close:
    case QEvent::Timer:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

InertScreenFilter::InertScreenFilter(QWidget *screen)
    : m_screen(screen)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InertScreenFilter::~InertScreenFilter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InertScreenFilter::eventFilter(QObject *watched, QEvent *event)
{
    return isPartOfScreen(watched) && isInputOrTick(*event);
}

bool InertScreenFilter::isPartOfScreen(const QObject *object) const
{
    if (object == m_screen->windowHandle())
        return true;
    for (; object != nullptr; object = object->parent()) {
        if (object == m_screen)
            return true;
        // A dialog of the screen runs on until it is closed.
        if (qobject_cast<const QDialog *>(object) != nullptr)
            return false;
    }
    return false;
}

} // namespace quorbel
