/*
 * Diverts standard error into a memory file and holds Qt's messages, then either replays both in
 * order or ends the program with one line. handle() forwards each message to hold(), which stores
 * it with the size the file has reached. Those sizes are the cutting points by which release() and
 * failWith() later assign the libraries' text to the messages. Both put standard error back before
 * writing anything.
 */
#include "startupmessages.h"

#include <QProcessEnvironment>

#include <cerrno>
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace quorbel {

namespace {

// Qt's message handler is a plain function without an object argument, so handle() finds the
// object here.
StartupMessages *current = nullptr;

// A write may take only part of the bytes, so the rest is tried again, as is an interrupted call;
// any other failure drops the remainder silently.
void writeAll(int fd, const QByteArray &bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t written =
            ::write(fd, bytes.constData() + done, static_cast<std::size_t>(bytes.size() - done));
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        done += written;
    }
}

// The context's strings may not outlive the handler call, so held messages own copies. Null stays
// a null array, which orNull() turns back into a null pointer on replay.
QByteArray copied(const char *text)
{
    return text == nullptr ? QByteArray() : QByteArray(text);
}

const char *orNull(const QByteArray &text)
{
    return text.isNull() ? nullptr : text.constData();
}

} // namespace

StartupMessages::StartupMessages()
{
    Q_ASSERT(current == nullptr);
    current = this;
    // A file in memory, not a pipe: nothing needs to read it while Qt
    // starts, however much is written. Where standard error is closed, or
    // the file cannot be made, the libraries' text goes where it would.
    m_capture = memfd_create("quorbel-start-up", MFD_CLOEXEC);
    if (m_capture != -1) {
        m_standardError = fcntl(STDERR_FILENO, F_DUPFD_CLOEXEC, 3);
        if (m_standardError == -1 || dup2(m_capture, STDERR_FILENO) == -1) {
            if (m_standardError != -1)
                ::close(m_standardError);
            ::close(m_capture);
            // With both at -1, writtenSize() gives 0 and restoreStandardError() does nothing,
            // while Qt's messages are still held and replayed.
            m_standardError = -1;
            m_capture = -1;
        }
    }
    m_previousHandler = qInstallMessageHandler(&StartupMessages::handle);
}

StartupMessages::~StartupMessages()
{
    // The previous handler must be back before the pointer is cleared, as handle() uses it
    // unchecked.
    release();
    current = nullptr;
}

void StartupMessages::release()
{
    // hold() calls this with the mutex already locked, which is why the mutex is recursive.
    const std::lock_guard lock(m_mutex);
    if (!m_holding)
        return;
    m_holding = false;
    qInstallMessageHandler(m_previousHandler);
    const QByteArray libraries = written();
    // Must come before the replay, which would otherwise be written into the memory file.
    restoreStandardError();
    // With 30 bytes captured and messages at 10, 10 and 25, this writes bytes 0 to 10, two
    // messages, bytes 10 to 25, the third message, then the last 5 bytes.
    qsizetype from = 0;
    for (const Held &message : std::as_const(m_held)) {
        const auto upTo = static_cast<qsizetype>(message.writtenUpTo);
        writeAll(STDERR_FILENO, libraries.mid(from, upTo - from));
        from = upTo;
        pass(message);
    }
    writeAll(STDERR_FILENO, libraries.mid(from));
    m_held.clear();
    if (m_capture != -1)
        ::close(m_capture);
    m_capture = -1;
}

void StartupMessages::handle(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    current->hold(type, context, text);
}

void StartupMessages::hold(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    const std::lock_guard lock(m_mutex);
    // A thread that was waiting for the lock during release() arrives here after holding has
    // ended.
    if (!m_holding) {
        m_previousHandler(type, context, text);
        return;
    }
    if (type == QtFatalMsg && PlatformFailure::isPlatformFailure(text))
        failWith(text);
    if (type == QtFatalMsg) {
        // Not the platform: the program ends as Qt ends it, with everything
        // said before it.
        release();
        m_previousHandler(type, context, text);
        return;
    }
    m_held.append({type, copied(context.category), copied(context.file), copied(context.function),
        context.line, text, writtenSize()});
}

void StartupMessages::failWith(const QString &fatalText)
{
    const QByteArray libraries = written();
    QList<PlatformFailure::Message> messages;
    qsizetype from = 0;
    for (const Held &message : std::as_const(m_held)) {
        const auto upTo = static_cast<qsizetype>(message.writtenUpTo);
        // Each message gets the text written since the one before it; text after the last held
        // message is not passed on.
        messages.append({message.type, QString::fromLatin1(message.category), message.text,
            QString::fromLocal8Bit(libraries.mid(from, upTo - from))});
        from = upTo;
    }
    restoreStandardError();
    // Debug output is there only where it was asked for.
    for (const Held &message : std::as_const(m_held)) {
        if (message.type == QtDebugMsg)
            pass(message);
    }
    const PlatformFailure failure(messages, fatalText, QProcessEnvironment::systemEnvironment());
    writeAll(STDERR_FILENO, (failure.line() + u'\n').toLocal8Bit());
    // Without a window there is nothing to clean up, and Qt, half started,
    // is not to be ended: it would abort.
    _exit(1);
}

void StartupMessages::restoreStandardError()
{
    if (m_standardError == -1)
        return;
    // This replaces descriptor 2 only; m_capture stays open until release() closes it.
    dup2(m_standardError, STDERR_FILENO);
    ::close(m_standardError);
    m_standardError = -1;
}

void StartupMessages::pass(const Held &message) const
{
    const QMessageLogContext context(
        orNull(message.file), message.line, orNull(message.function), orNull(message.category));
    m_previousHandler(message.type, context, message.text);
}

long long StartupMessages::writtenSize() const
{
    struct stat status = {};
    if (m_capture == -1 || fstat(m_capture, &status) != 0)
        return 0;
    return status.st_size;
}

QByteArray StartupMessages::written() const
{
    QByteArray bytes(static_cast<qsizetype>(writtenSize()), Qt::Uninitialized);
    qsizetype done = 0;
    while (done < bytes.size()) {
        // pread leaves the file offset alone. Descriptor 2 shares that offset, so reading does not
        // shift where the libraries write next.
        const ssize_t read = pread(m_capture, bytes.data() + done,
            static_cast<std::size_t>(bytes.size() - done), static_cast<off_t>(done));
        if (read < 0 && errno == EINTR)
            continue;
        if (read <= 0)
            break;
        done += read;
    }
    // The array starts uninitialised, so whatever a short or failed read did not fill is cut off.
    bytes.truncate(done);
    return bytes;
}

} // namespace quorbel
