#pragma once

#include "platformfailure.h"

#include <QList>
#include <QtGlobal>

#include <mutex>

namespace quorbel {

/**
 * Holds what is said while Qt starts its platform, so that a program Qt
 * cannot show ends in one line: Qt's messages, through a message handler,
 * and what the display libraries write to standard error themselves, which
 * goes to a file of its own in memory meanwhile.
 *
 * Made before the application object, released once it exists. Where Qt
 * ends its start with the fatal message that it could start no platform,
 * the program writes the line PlatformFailure words and exits with status
 * 1 at once, without a core; what debug output was asked for comes first.
 * Once released, everything held is written as it would have been, in its
 * order, and Qt's messages go to the handler that was there before.
 *
 * Only one may exist at a time.
 */
class StartupMessages
{
public:
    StartupMessages();
    ~StartupMessages();
    StartupMessages(const StartupMessages &) = delete;
    StartupMessages &operator=(const StartupMessages &) = delete;

    /// Writes what was held and ends holding; later calls do nothing.
    void release();

private:
    struct Held
    {
        QtMsgType type;
        QByteArray category;
        QByteArray file;
        QByteArray function;
        int line;
        QString text;
        long long writtenUpTo; // how much the libraries had written by then
    };

    static void handle(QtMsgType type, const QMessageLogContext &context, const QString &text);
    void hold(QtMsgType type, const QMessageLogContext &context, const QString &text);
    [[noreturn]] void failWith(const QString &fatalText);
    void restoreStandardError();
    void pass(const Held &message) const;
    long long writtenSize() const;
    QByteArray written() const;

    std::recursive_mutex m_mutex;
    QtMessageHandler m_previousHandler = nullptr;
    int m_capture = -1; // where standard error goes meanwhile
    int m_standardError = -1; // standard error itself, while it is held
    bool m_holding = true;
    QList<Held> m_held;
};

} // namespace quorbel
