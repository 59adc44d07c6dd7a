/*
 * Sorts the messages gathered while Qt tried its platforms into findings and words them as one
 * line. The constructor passes them in order through read(), which recognises them by pattern and
 * collects what concerns the current platform in m_pending. Qt's message that a plugin could not
 * be loaded closes that platform through endPlatform(), which moves the pending findings to
 * m_findings. line() only joins what was collected, so findings keep the order in which platforms
 * were closed.
 */
#include "platformfailure.h"

#include <QRegularExpression>

namespace quorbel {

namespace {

// Qt's own words, the same in Qt 6.4 and 6.8.
const QRegularExpression noPlatform(
    QStringLiteral("no Qt platform plugin could be initiali[sz]ed"));
// The lazy capture leaves out a closing full stop and trailing blanks: "Available platform plugins
// are: xcb, wayland." gives "xcb, wayland". The multiline option lets $ match at the end of that
// line even when more text follows.
const QRegularExpression availablePlatforms(
    QStringLiteral("Available platform plugins are: ([^\\n]*?)\\.?\\s*$"),
    QRegularExpression::MultilineOption);
// Matched against trimmed text, where an empty display name leaves nothing after "display"; the
// blank is therefore optional and the capture may be empty.
const QRegularExpression xcbRefused(QStringLiteral("^could not connect to display ?(.*)$"));
const QRegularExpression waylandRefused(QStringLiteral("^Failed to create wl_display \\((.*)\\)$"));
const QRegularExpression pluginNotFound(
    QStringLiteral("^Could not find the Qt platform plugin \"([^\"]*)\""));
const QRegularExpression pluginNotStarted(
    QStringLiteral("^Could not load the Qt platform plugin \"([^\"]*)\""));
// The screen part of an X display name, as in ":0.1" or "host:10.2".
const QRegularExpression xScreen(QStringLiteral(":\\d+\\.(\\d+)$"));

// What a library wrote as lines of its own, in one clause: "error: X." from
// libwayland reads "X".
QString clause(const QString &written)
{
    // The lines "error: A." and "error: B." become "A; B". Blank lines drop out, so empty input
    // gives an empty string, which the callers take as no reason given.
    QStringList lines;
    for (QString line : written.split(u'\n', Qt::SkipEmptyParts)) {
        line = line.trimmed();
        if (line.startsWith(QStringLiteral("error: ")))
            line = line.sliced(7);
        if (line.endsWith(u'.'))
            line.chop(1);
        if (!line.isEmpty())
            lines.append(line);
    }
    return lines.join(QStringLiteral("; "));
}

QString platformLabel(const QString &plugin)
{
    if (plugin == u"xcb")
        return QStringLiteral("X11");
    if (plugin.startsWith(QStringLiteral("wayland")))
        return QStringLiteral("Wayland");
    return plugin;
}

} // namespace

bool PlatformFailure::isPlatformFailure(const QString &fatalText)
{
    return fatalText.contains(noPlatform);
}

PlatformFailure::PlatformFailure(const QList<Message> &messages, const QString &fatalText,
    const QProcessEnvironment &environment)
    : m_environment(environment)
{
    for (const Message &message : messages)
        read(message);
    // Findings that no "Could not load" message has closed are still pending here and would
    // otherwise be lost.
    m_findings.append(m_pending);
    const QRegularExpressionMatch available = availablePlatforms.match(fatalText);
    if (available.hasMatch()) {
        m_availablePlatforms = available.captured(1).split(QStringLiteral(", "));
        m_availablePlatforms.sort();
    }
}

void PlatformFailure::read(const Message &message)
{
    const QString text = message.text.trimmed();
    if (const QRegularExpressionMatch x11 = xcbRefused.match(text); x11.hasMatch()) {
        m_pending.append(x11Finding(x11.captured(1).trimmed(), clause(message.writtenBefore)));
    } else if (const QRegularExpressionMatch wayland = waylandRefused.match(text);
               wayland.hasMatch()) {
        m_pending.append(waylandFinding(wayland.captured(1), clause(message.writtenBefore)));
    } else if (const QRegularExpressionMatch unknown = pluginNotFound.match(text);
               unknown.hasMatch()) {
        // An unknown platform adds one entry to each of two lists, and line() compares their
        // sizes, so the two appends belong together.
        m_unknownPlatforms.append(unknown.captured(1));
        m_findings.append(QStringLiteral("no platform '%1' in this Qt").arg(unknown.captured(1)));
    } else if (const QRegularExpressionMatch notStarted = pluginNotStarted.match(text);
               notStarted.hasMatch()) {
        endPlatform(notStarted.captured(1));
    } else if (message.category.startsWith(QStringLiteral("qt.qpa."))
        && message.type != QtDebugMsg) {
        // A later text replaces an earlier one. This branch comes last so that messages with a
        // pattern of their own do not land here.
        m_unrecognised = text;
    }
}

// Qt gives up on one platform and goes on to the next it was told to try.
void PlatformFailure::endPlatform(const QString &plugin)
{
    // A platform closed without a recognised message still gets one finding: for "xcb", "X11: "
    // followed by the last unrecognised text or by "Qt could not start it".
    if (m_pending.isEmpty()) {
        m_pending.append(platformLabel(plugin) + QStringLiteral(": ")
            + (m_unrecognised.isEmpty() ? QStringLiteral("Qt could not start it")
                                        : m_unrecognised));
    }
    m_findings.append(m_pending);
    m_pending.clear();
    m_unrecognised.clear();
}

QString PlatformFailure::x11Finding(const QString &display, const QString &refusal) const
{
    if (display.isEmpty())
        return QStringLiteral("X11: DISPLAY is not set");
    // libxcb writes the reason a server gives for refusing a client; no
    // reason is no server.
    if (!refusal.isEmpty())
        return QStringLiteral("X11: the server at %1 refused the connection: %2")
            .arg(display, refusal);
    // ":0.1" captures 1, so the missing screen is named as a possible cause; ":0" and ":0.0" get
    // the plain wording below.
    const QRegularExpressionMatch screen = xScreen.match(display);
    if (screen.hasMatch() && screen.captured(1).toInt() != 0)
        return QStringLiteral("X11: no server answers at %1, or it has no screen %2")
            .arg(display, screen.captured(1));
    return QStringLiteral("X11: no server answers at %1").arg(display);
}

QString PlatformFailure::waylandFinding(const QString &error, const QString &complaint) const
{
    if (!complaint.isEmpty())
        return QStringLiteral("Wayland: ") + complaint;
    const QString socket = m_environment.value(QStringLiteral("WAYLAND_SOCKET"));
    if (!socket.isEmpty())
        return QStringLiteral("Wayland: the socket handed over in WAYLAND_SOCKET=%1 does not "
                              "answer: %2")
            .arg(socket, error);
    const QString display = m_environment.value(QStringLiteral("WAYLAND_DISPLAY"));
    if (display.isEmpty())
        return QStringLiteral("Wayland: WAYLAND_DISPLAY is not set, and nothing answers at "
                              "wayland-0: %1")
            .arg(error);
    // Passing both texts in one arg() call keeps a "%2" inside the display name from being taken
    // for a place marker.
    return QStringLiteral("Wayland: nothing answers at %1: %2").arg(display, error);
}

QString PlatformFailure::line() const
{
    // Equal sizes mean that every finding is an unknown platform. With two unknown names and one
    // refused X server the sizes are 2 and 3, and the general wording below lists all three.
    if (!m_unknownPlatforms.isEmpty() && m_unknownPlatforms.size() == m_findings.size()) {
        return QStringLiteral("quorbel: no platform '%1' in this Qt, which has %2.")
            .arg(m_unknownPlatforms.join(QStringLiteral("', '")),
                m_availablePlatforms.join(QStringLiteral(", ")));
    }
    const QString findings = m_findings.isEmpty() ? QStringLiteral("Qt could start no platform")
                                                  : m_findings.join(QStringLiteral("; "));
    return QStringLiteral("quorbel: no display to show the program on (%1).").arg(findings);
}

} // namespace quorbel
