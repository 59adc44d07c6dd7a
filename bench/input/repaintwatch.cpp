/*
 * Counts paint events through an application-wide event filter and pumps the event loop until that
 * count moves or a deadline passes.
 */
#include "repaintwatch.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QWidget>

namespace quorbel::bench {

RepaintWatch::RepaintWatch(QWidget &window, QObject *parent)
    : QObject(parent)
    , m_window(window)
{
    QCoreApplication::instance()->installEventFilter(this);
}

RepaintWatch::~RepaintWatch()
{
    // The application object may already be gone when the watch is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool RepaintWatch::waitForPaint(long since, int timeoutMs)
{
    const QDeadlineTimer deadline(timeoutMs);
    // A paint counted after since was read but before this call ends the wait without processing
    // events.
    while (m_paints == since && !deadline.hasExpired())
        QCoreApplication::processEvents(QEventLoop::AllEvents);
    return m_paints != since;
}

bool RepaintWatch::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->window() == &m_window)
        ++m_paints;
    return QObject::eventFilter(watched, event);
}

} // namespace quorbel::bench
