#pragma once

#include <QCommandLineParser>
#include <QString>
#include <QStringList>

namespace quorbel {

/**
 * What the program was asked on its command line: to show its help or its
 * version, or to start, with Qt's own options (-platform, -style, ...)
 * handed on to Qt. It takes no other option and no argument; anything else
 * is a mistake, said in one line.
 *
 * Read before Qt starts, as Qt would need a display for the help. Qt's
 * options are known here by name so that they are told from mistakes; each
 * is taken as Qt takes it, with one dash or two, and with its value in the
 * next argument, or after "=" only where Qt reads it so (-style=fusion).
 */
class CommandLine
{
public:
    enum class Request { Start, Help, HelpAll, Version, Mistake };

    /// `arguments` as the program was given them, its own name first.
    explicit CommandLine(const QStringList &arguments);

    /// The arguments of main, decoded as Qt decodes them.
    static QStringList argumentsOf(int argc, const char *const *argv);

    Request request() const { return m_request; }

    /// The usage, the program's options and Qt's: those a player may want
    /// (-platform, -display, -style, -reverse), or all of them for
    /// --help-all.
    QString helpText() const;

    /// "quorbel" and the version, as --version prints it.
    static QString versionText();

    /// For a mistake: one line naming it and pointing to --help.
    QString mistake() const { return m_mistake; }

private:
    QString mistakeIn(const QStringList &arguments);

    QCommandLineParser m_parser;
    Request m_request = Request::Start;
    QString m_mistake;
};

} // namespace quorbel
