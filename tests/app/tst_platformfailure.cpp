// The line the program ends with where Qt starts no platform, read from what
// Qt and the display libraries said, in Qt 6's words.

#include "platformfailure.h"

#include <QTest>

using namespace quorbel;

// Lets a list of messages be a column of the test table, whose cells QTest stores by meta type.
// The macro has to stand outside every namespace.
Q_DECLARE_METATYPE(QList<quorbel::PlatformFailure::Message>)

namespace {

// The plugins are out of alphabetical order here on purpose of the check: the row for an unknown
// platform expects them sorted, from minimal to xcb.
const QString fatal = QStringLiteral(
    "This application failed to start because no Qt platform plugin could be initialized. "
    "Reinstalling the application may fix this problem.\n\n"
    "Available platform plugins are: wayland-egl, minimal, xcb, offscreen, wayland.\n");

// An empty display leaves the text ending right after "display ", which is how an unset DISPLAY
// shows. What a library wrote to standard error itself goes in the last field, apart from Qt's
// text.
PlatformFailure::Message xcb(const QString &display, const QString &written = QString())
{
    return {QtWarningMsg, QStringLiteral("qt.qpa.xcb"),
        QStringLiteral("could not connect to display ") + display, written};
}

// Unlike the xcb message this one names no display, so the address in the expected line has to
// come from the environment. The cause stands in the brackets.
PlatformFailure::Message wayland(const QString &written = QString())
{
    return {QtCriticalMsg, QString(),
        QStringLiteral("Failed to create wl_display (No such file or directory)"), written};
}

// Names the plugin that failed but no cause. In the rows it follows the messages that give the
// cause, and so ties them to a platform.
PlatformFailure::Message notStarted(const QString &plugin)
{
    return {QtInfoMsg, QStringLiteral("qt.qpa.plugin"),
        QStringLiteral("Could not load the Qt platform plugin \"%1\" in \"\" even though it was "
                       "found.")
            .arg(plugin),
        QString()};
}

PlatformFailure::Message notFound(const QString &plugin)
{
    return {QtWarningMsg, QStringLiteral("qt.qpa.plugin"),
        QStringLiteral("Could not find the Qt platform plugin \"%1\" in \"\"").arg(plugin),
        QString()};
}

} // namespace

class TestPlatformFailure : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void line_data();
    void line();
    void onlyQtsLastWordOnPlatformsIsAFailureToSay();
};

// Each row gives the messages in the order they were said, the environment as NAME=value strings,
// and the whole line expected from them.
void TestPlatformFailure::line_data()
{
    using Messages = QList<PlatformFailure::Message>;
    QTest::addColumn<Messages>("messages");
    QTest::addColumn<QStringList>("environment");
    QTest::addColumn<QString>("line");

    const QString noDisplay = QStringLiteral("quorbel: no display to show the program on (%1).");
    QTest::newRow("DISPLAY unset") << Messages {xcb({}), notStarted("xcb")} << QStringList()
                                   << noDisplay.arg("X11: DISPLAY is not set");
    QTest::newRow("no X server") << Messages {xcb(":65000"), notStarted("xcb")} << QStringList()
                                 << noDisplay.arg("X11: no server answers at :65000");
    // Compare the next row: ".0" asks for the first screen, so no remark about a missing screen is
    // expected, while ":3.1" adds "or it has no screen 1".
    QTest::newRow("screen 0 of a server over TCP")
        << Messages {xcb("localhost:10.0"), notStarted("xcb")} << QStringList()
        << noDisplay.arg("X11: no server answers at localhost:10.0");
    QTest::newRow("a second screen")
        << Messages {xcb(":3.1"), notStarted("xcb")} << QStringList()
        << noDisplay.arg("X11: no server answers at :3.1, or it has no screen 1");
    // The library's own words turn "no server answers" into a refusal with its reason, and their
    // closing newline must not reach the line.
    QTest::newRow("a wrong cookie, in libxcb's own line")
        << Messages {xcb(":3", "Invalid MIT-MAGIC-COOKIE-1 key\n"), notStarted("xcb")}
        << QStringList()
        << noDisplay.arg(
               "X11: the server at :3 refused the connection: Invalid MIT-MAGIC-COOKIE-1 key");
    // A warning of Qt's own before the connection is no reason for it.
    QTest::newRow("an unrelated warning first") << Messages {
        {QtWarningMsg, "default", "QStandardPaths: XDG_RUNTIME_DIR not set", {}}, xcb(":3"),
        notStarted("xcb")} << QStringList() << noDisplay.arg("X11: no server answers at :3");
    QTest::newRow("Wayland by its default name")
        << Messages {wayland(), notStarted("wayland")} << QStringList()
        << noDisplay.arg("Wayland: WAYLAND_DISPLAY is not set, and nothing answers at "
                         "wayland-0: No such file or directory");
    // A socket handed over comes before the default name: with WAYLAND_SOCKET set, wayland-0 is
    // not mentioned although WAYLAND_DISPLAY is missing here too.
    QTest::newRow("Wayland handed a socket")
        << Messages {wayland(), notStarted("wayland")} << QStringList {"WAYLAND_SOCKET=7"}
        << noDisplay.arg("Wayland: the socket handed over in WAYLAND_SOCKET=7 does not answer: "
                         "No such file or directory");
    // The library's complaint replaces both the address and the bracketed cause, losing its
    // "error: " prefix, final full stop and newline on the way.
    QTest::newRow("libwayland's complaint")
        << Messages {wayland("error: XDG_RUNTIME_DIR is invalid or not set in the environment.\n"),
               notStarted("wayland")}
        << QStringList {"WAYLAND_DISPLAY=wayland-1"}
        << noDisplay.arg("Wayland: XDG_RUNTIME_DIR is invalid or not set in the environment");
    // Each cause belongs to the failed start that follows it, and the two reasons are joined by a
    // semicolon in the order of the messages.
    QTest::newRow("both, in Qt's order")
        << Messages {wayland(), notStarted("wayland"), xcb(":3"), notStarted("xcb")}
        << QStringList {"WAYLAND_DISPLAY=wayland-1"}
        << noDisplay.arg("Wayland: nothing answers at wayland-1: No such file or directory; "
                         "X11: no server answers at :3");
    QTest::newRow("another platform, in its own words") << Messages {
        {QtWarningMsg, "qt.qpa.vnc", "Cannot listen on port 5900", {}},
        notStarted("vnc")} << QStringList() << noDisplay.arg("vnc: Cannot listen on port 5900");
    QTest::newRow("another platform, without a word") << Messages {
        notStarted("linuxfb")} << QStringList() << noDisplay.arg("linuxfb: Qt could not start it");
    // With no platform tried, the line takes another form and lists the plugins, which are read
    // from the fatal message.
    QTest::newRow("an unknown platform")
        << Messages {notFound("bogus")} << QStringList()
        << QStringLiteral("quorbel: no platform 'bogus' in this Qt, which has minimal, offscreen, "
                          "wayland, wayland-egl, xcb.");
    // Once another platform was tried as well, the unknown one is just the first reason among
    // others and the list of plugins is left out.
    QTest::newRow("an unknown platform before X11")
        << Messages {notFound("bogus"), xcb({}), notStarted("xcb")} << QStringList()
        << noDisplay.arg("no platform 'bogus' in this Qt; X11: DISPLAY is not set");
}

void TestPlatformFailure::line()
{
    QFETCH(QList<PlatformFailure::Message>, messages);
    QFETCH(QStringList, environment);
    QFETCH(QString, line);

    // Starts empty, not as a copy of the process environment, so the display settings of the
    // machine running the test cannot change a result.
    QProcessEnvironment variables;
    // Splits at the first equals sign only: "WAYLAND_SOCKET=7" gives WAYLAND_SOCKET and 7, and a
    // value may hold further equals signs.
    for (const QString &assignment : environment)
        variables.insert(assignment.section(u'=', 0, 0), assignment.section(u'=', 1));
    QCOMPARE(PlatformFailure(messages, fatal, variables).line(), line);
}

void TestPlatformFailure::onlyQtsLastWordOnPlatformsIsAFailureToSay()
{
    QVERIFY(PlatformFailure::isPlatformFailure(fatal));
    // Another complaint about how the application was started, but not about platforms, so it must
    // not be taken for one.
    QVERIFY(!PlatformFailure::isPlatformFailure(
        QStringLiteral("QWidget: Must construct a QApplication before a QWidget")));
}

// Runs without a GUI application, so the test itself needs no display.
QTEST_GUILESS_MAIN(TestPlatformFailure)
#include "tst_platformfailure.moc"
