#include "firstframeprobe.h"

#include "processclock.h"

#include <QCoreApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QWidget>

#include <cstdio>
#include <fstream>
#include <set>
#include <string>

namespace quorbel::bench {

namespace {

// The image-format plugins mapped into the process, or -1 where the maps
// cannot be read. Qt reads PNG itself: a plugin comes in only when a format
// is guessed or one Qt lacks is read, and brings its libraries with it.
int mappedImageFormatPlugins()
{
    std::ifstream maps("/proc/self/maps");
    std::set<std::string> plugins;
    std::string line;
    while (std::getline(maps, line)) {
        const std::size_t at = line.find("/imageformats/");
        if (at != std::string::npos)
            plugins.insert(line.substr(at));
    }
    return maps.eof() ? static_cast<int>(plugins.size()) : -1;
}

} // namespace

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
    std::printf("first-frame ms=%.3f vmhwm-kib=%ld image-plugins=%d platform=%s\n", ms, kib,
        mappedImageFormatPlugins(), qPrintable(QGuiApplication::platformName()));
    std::fflush(stdout);
    QCoreApplication::exit(0);
}

} // namespace quorbel::bench
