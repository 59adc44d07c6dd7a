#include "firstframeprobe.h"

#include "processclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>

namespace quorbel::bench {

FirstFrameProbe::FirstFrameProbe(QObject *parent)
    : QObject(parent)
{
    QCoreApplication::instance()->installEventFilter(this);
}

FirstFrameProbe::~FirstFrameProbe()
{
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool FirstFrameProbe::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_seenPaint && event->type() == QEvent::Paint && watched->isWidgetType()
        && static_cast<QWidget *>(watched)->isWindow()) {
        m_seenPaint = true;
        // The window is painted first, its children after it, and the frame
        // is flushed to the window system once all of them are done: a queued
        // call runs only after that whole repaint has returned.
        QMetaObject::invokeMethod(this, &FirstFrameProbe::report, Qt::QueuedConnection);
    }
    return QObject::eventFilter(watched, event);
}

void FirstFrameProbe::report()
{
    const double ms = millisecondsSinceLaunch();
    const long kib = peakResidentKib();
    std::printf("first-frame ms=%.3f vmhwm-kib=%ld platform=%s\n", ms, kib,
        qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace quorbel::bench
