#include "beforestart.h"

#include "commandline.h"
#include "displaycheck.h"

#include <QString>

#include <cstdio>

namespace quorbel {

namespace {

// Whether the text reached the stream: a help written into a full disk or a
// closed pipe is not an answer given.
bool write(std::FILE *stream, const QString &text)
{
    const QByteArray bytes = text.toLocal8Bit();
    return std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stream)
        == static_cast<std::size_t>(bytes.size())
        && std::fflush(stream) == 0;
}

} // namespace

std::optional<int> answerBeforeStart(int argc, const char *const *argv)
{
    const CommandLine commandLine(CommandLine::argumentsOf(argc, argv));
    switch (commandLine.request()) {
    case CommandLine::Request::Help:
        return write(stdout, commandLine.helpText()) ? 0 : 1;
    case CommandLine::Request::Version:
        return write(stdout, CommandLine::versionText() + u'\n') ? 0 : 1;
    case CommandLine::Request::Mistake:
        write(stderr, commandLine.mistake() + u'\n');
        return 2;
    case CommandLine::Request::Start:
        break;
    }
    // Qt reads its platform from the command line first, then from the
    // environment.
    QString platform = commandLine.platform();
    if (platform.isEmpty())
        platform = qEnvironmentVariable("QT_QPA_PLATFORM");
    const DisplayCheck check(
        platform.toLocal8Bit().toStdString(), commandLine.xDisplay().toLocal8Bit().toStdString());
    const std::string missing = check.missingDisplay();
    if (missing.empty())
        return std::nullopt;
    write(stderr,
        QStringLiteral("quorbel: no display to show the program on (%1).\n")
            .arg(QString::fromStdString(missing)));
    return 1;
}

} // namespace quorbel
