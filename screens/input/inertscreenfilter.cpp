#include "inertscreenfilter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QWidget>
#include <QWindow>

namespace quorbel {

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
    return isBlocked(*event) && isPartOfScreen(watched);
}

// What a screen acts on: input of every kind, its close box and its timers.
bool InertScreenFilter::isBlocked(const QEvent &event)
{
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Close:
    case QEvent::Shortcut:
    case QEvent::ShortcutOverride:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
    case QEvent::Timer:
        return true;
    default:
        return false;
    }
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
