// The start-up probe is a library preloaded (LD_PRELOAD) into an unchanged
// program: quorbel's own executable, built and linked exactly as shipped,
// with its resources, or the bare window. This hook puts a FirstFrameProbe
// on the application the moment the program constructs it.
#include "firstframeprobe.h"

#include <QCoreApplication>

namespace {

void installFirstFrameProbe()
{
    new quorbel::bench::FirstFrameProbe(QCoreApplication::instance());
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(installFirstFrameProbe)
