#include "beforestart.h"

#include "commandline.h"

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
    case CommandLine::Request::HelpAll:
        return write(stdout, commandLine.helpText()) ? 0 : 1;
    case CommandLine::Request::Version:
        return write(stdout, CommandLine::versionText() + u'\n') ? 0 : 1;
    case CommandLine::Request::Mistake:
        write(stderr, commandLine.mistake() + u'\n');
        return 2;
    case CommandLine::Request::Start:
        break;
    }
    return std::nullopt;
}

} // namespace quorbel
