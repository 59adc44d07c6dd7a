/*
 * Puts a filter in front of the message handler in place before, which still gets what the filter
 * lets through.
 */
#include "offscreenwarnings.h"

#include <QString>
#include <QtGlobal>

namespace quorbel {

namespace {

QtMessageHandler previousHandler = nullptr;

void dropDialogWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type == QtWarningMsg && message.startsWith(QLatin1String("This plugin does not support ")))
        return;
    previousHandler(type, context, message);
}

} // namespace

void dropOffscreenDialogWarnings()
{
    // Installing twice would make the filter its own previous handler, recursing without end.
    if (previousHandler == nullptr)
        previousHandler = qInstallMessageHandler(dropDialogWarnings);
}

} // namespace quorbel
