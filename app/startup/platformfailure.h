#pragma once

#include <QList>
#include <QProcessEnvironment>
#include <QString>
#include <QtGlobal>

namespace quorbel {

/**
 * Why Qt could start no platform, in the one line the program ends with:
 * "quorbel: no display to show the program on (X11: ...; Wayland: ...)."
 * or, where every platform asked for is one Qt does not have, the line that
 * names the platforms it has.
 *
 * Read from what Qt and the display libraries said while they tried, in
 * their order: Qt's messages, and the text the libraries wrote to standard
 * error themselves (libxcb writes the reason an X server gave for refusing
 * a client there, libwayland its own complaints). Which platforms were
 * tried, and which display or socket each connected to, is Qt's and the
 * libraries' to decide; this only words what they reported.
 */
class PlatformFailure
{
public:
    struct Message
    {
        QtMsgType type;
        QString category;
        QString text;
        /// What the libraries wrote to standard error since the message
        /// before.
        QString writtenBefore;
    };

    /// Whether `fatalText`, the text of a fatal message, is Qt's last word
    /// when it can start no platform.
    static bool isPlatformFailure(const QString &fatalText);

    /// `messages` in the order they came, `fatalText` Qt's fatal message,
    /// `environment` the one the program started in (the Wayland socket a
    /// compositor handed over, or the name of the one libwayland looked
    /// for, is read from it, as Qt's message names neither).
    PlatformFailure(const QList<Message> &messages, const QString &fatalText,
        const QProcessEnvironment &environment);

    /// The line, without its newline.
    QString line() const;

private:
    void read(const Message &message);
    void endPlatform(const QString &plugin);
    QString x11Finding(const QString &display, const QString &refusal) const;
    QString waylandFinding(const QString &error, const QString &complaint) const;

    QProcessEnvironment m_environment;
    QStringList m_findings;
    QStringList m_pending; // what was found of the platform Qt is trying now
    QString m_unrecognised; // the platform's own last word, where none is read
    QStringList m_unknownPlatforms;
    QStringList m_availablePlatforms;
};

} // namespace quorbel
