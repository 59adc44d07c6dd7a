#include "inertscreenfilter.h"

#include <QCoreApplication>
#include <QDialog>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>

namespace quorbel {

namespace {

// What a screen acts on besides its timers: input of every kind and its
// close box.
bool isInput(const QEvent &event)
{
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Close:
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

InertScreenFilter::InertScreenFilter(QWidget *screen, Reason reason)
    : m_screen(screen)
    , m_reason(reason)
{
    QCoreApplication::instance()->installEventFilter(this);
}

InertScreenFilter::~InertScreenFilter()
{
    QCoreApplication::instance()->removeEventFilter(this);
}

bool InertScreenFilter::eventFilter(QObject *watched, QEvent *event)
{
    if (!isCarriedOut(*event) || !isPartOfScreen(watched))
        return false;
    if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease)
        m_typedAhead.add(*static_cast<const QKeyEvent *>(event));
    return true;
}

bool InertScreenFilter::isCarriedOut(const QEvent &event) const
{
    return isInput(event) || (event.type() == QEvent::Timer && m_reason == Reason::Leaving);
}

bool InertScreenFilter::isPartOfScreen(const QObject *object) const
{
    if (object == m_screen->windowHandle())
        return true;
    // A modal dialog blocks its owner's window, not input sent straight to
    // one of the owner's widgets.
    if (m_reason == Reason::DialogOpening)
        return false;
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
