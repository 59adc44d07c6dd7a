/*
 * Drives a ScreenSwitcher through real windows, from the main menu to the two training screens and
 * back, and to the end of the program. Before each test init() builds a new switcher and waits
 * until its menu is active; afterwards cleanup() destroys it and demands that no window is left.
 * Tests press buttons by object name and then wait for the switch, because it may complete only
 * after the click has returned. Checks of focus rely on that wait, since only an active window has
 * a focus widget.
 */
#include "guessform.h"
#include "mainform.h"
#include "remember.h"
#include "screenswitcher.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <functional>
#include <optional>

using namespace quorbel;
using Screen = ScreenSwitcher::Screen;

class TestScreenSwitcher : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void startsOnTheMainMenuCentred();
    void mainMenuTabOrder();
    void menuButtonsOpenTheirScreens_data();
    void menuButtonsOpenTheirScreens();
    void everyOpeningStartsFresh();
    void backDuringADrillStopsIt();
    void exitEndsTheProgram();
    void closeBoxEndsTheProgram_data();
    void closeBoxEndsTheProgram();

private:
    // Asked anew at each use, because a switch replaces the window; a pointer kept across one may
    // outlive its widget.
    QWidget *openScreen() const { return m_switcher->currentWidget(); }
    void clickButton(const char *name);
    void waitForScreen(Screen screen);
    void expectTheEnd(const std::function<void()> &endIt);
    static QList<QWidget *> visibleTopLevels();

    // Declared before the switcher so that it is destroyed after it: the switcher goes on using
    // this very object, which is how replies set in the middle of a test reach it.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<ScreenSwitcher> m_switcher;
};

void TestScreenSwitcher::init()
{
    // Assigned in place, which drops replies an earlier test left unused.
    m_dialogs = ScriptedDialogs();
    m_switcher = std::make_unique<ScreenSwitcher>(m_dialogs);
    m_switcher->showScreen(Screen::MainForm);
    QVERIFY(QTest::qWaitForWindowActive(openScreen()));
}

void TestScreenSwitcher::cleanup()
{
    m_switcher.reset();
    // Widgets given to deleteLater() go only when their deferred deletion is delivered. Delivering
    // it here keeps the check below from counting windows already on their way out.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestScreenSwitcher::clickButton(const char *name)
{
    auto *button = openScreen()->findChild<QPushButton *>(QLatin1String(name));
    // Leaves before the click when the screen has no such button, and reports the name that was
    // looked for.
    QVERIFY2(button != nullptr, name);
    QTest::mouseClick(button, Qt::LeftButton);
}

void TestScreenSwitcher::waitForScreen(Screen screen)
{
    // The order matters: until the switcher reports the new screen, openScreen() may still be the
    // old window, and the wait for activation would be for the wrong one.
    QTRY_COMPARE(m_switcher->currentScreen(), screen);
    QVERIFY(QTest::qWaitForWindowActive(openScreen()));
}

QList<QWidget *> TestScreenSwitcher::visibleTopLevels()
{
    QList<QWidget *> visible;
    // Qt lists hidden windows here too, such as a screen just left and not yet deleted, so they
    // are filtered out.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (widget->isVisible())
            visible.append(widget);
    }
    return visible;
}

void TestScreenSwitcher::startsOnTheMainMenuCentred()
{
    QCOMPARE(visibleTopLevels(), QList<QWidget *> {openScreen()});
    QCOMPARE(openScreen()->windowTitle(), QStringLiteral("Train Your Quorbel"));
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rememberbt"));

    const QPoint desktopCentre = openScreen()->screen()->availableGeometry().center();
    const QPoint windowCentre = openScreen()->geometry().center();
    // The distance is the sum of both offsets: 2 across and 2 down passes, 3 and 2 does not. The
    // slack leaves room for rounding and for the window frame, which geometry() excludes.
    QVERIFY2((desktopCentre - windowCentre).manhattanLength() <= 4,
        qPrintable(
            QStringLiteral("window centred at %1,%2").arg(windowCentre.x()).arg(windowCentre.y())));
}

void TestScreenSwitcher::mainMenuTabOrder()
{
    const QStringList expected {
        QStringLiteral("ended"), QStringLiteral("guess"), QStringLiteral("rememberbt")};
    // Focus starts on rememberbt, so the third Tab must come back to it, which shows that the
    // order is a closed ring of three. Each key goes to the widget that has the focus by then.
    for (const QString &name : expected) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), name);
    }
}

void TestScreenSwitcher::menuButtonsOpenTheirScreens_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Screen>("screen");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("backButton");

    QTest::newRow("guess") << "guess" << Screen::GuessForm << "To Guess a Number"
                           << "txt[0]"
                           << "btend";
    QTest::newRow("remember") << "rememberbt" << Screen::Remember
                              << "Training...(Secret Code To Open A Safe Box)"
                              << "Command1"
                              << "Command1";
}

void TestScreenSwitcher::menuButtonsOpenTheirScreens()
{
    QFETCH(QString, button);
    QFETCH(Screen, screen);
    QFETCH(QString, title);
    QFETCH(QString, focus);
    QFETCH(QString, backButton);

    clickButton(qPrintable(button));
    waitForScreen(screen);
    QCOMPARE(visibleTopLevels(), QList<QWidget *> {openScreen()});
    // The left screen's window, hidden, goes once the new one is active.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 1);
    QCOMPARE(openScreen()->windowTitle(), title);
    QCOMPARE(QApplication::focusWidget()->objectName(), focus);

    clickButton(qPrintable(backButton));
    waitForScreen(Screen::MainForm);
    // The training screen is deleted some time after the menu is active, hence a retried
    // comparison and not a single one.
    QTRY_COMPARE(QApplication::topLevelWidgets().size(), 1);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("rememberbt"));
}

void TestScreenSwitcher::everyOpeningStartsFresh()
{
    clickButton("guess");
    waitForScreen(Screen::GuessForm);
    // Has to be in place before the click, which asks for the number and takes this reply at once.
    m_dialogs.replies = {QStringLiteral("5")};
    clickButton("btSet");
    QCOMPARE(qobject_cast<GuessForm *>(openScreen())->game().numNo(), 5);

    clickButton("btend");
    waitForScreen(Screen::MainForm);
    clickButton("guess");
    waitForScreen(Screen::GuessForm);

    const auto *guess = qobject_cast<GuessForm *>(openScreen());
    // The 5 set before must be gone: a new screen has four digits again, so the fifth box, txt[4]
    // counting from zero, is hidden.
    QCOMPARE(guess->game().numNo(), 4);
    QCOMPARE(guess->game().ans().size(), 4u);
    QCOMPARE(guess->findChild<QLabel *>(QStringLiteral("lb1"))->text(), QStringLiteral("1"));
    QVERIFY(!guess->findChild<QLineEdit *>(QStringLiteral("txt[4]"))->isVisible());
}

void TestScreenSwitcher::backDuringADrillStopsIt()
{
    clickButton("rememberbt");
    waitForScreen(Screen::Remember);
    auto *delay = openScreen()->findChild<QLineEdit *>(QStringLiteral("Text1"));
    // In seconds, so the timer ticks about every 10 milliseconds.
    delay->setText(QStringLiteral("0.01"));
    clickButton("Command2");
    auto *remember = qobject_cast<Remember *>(openScreen());
    auto *timer = remember->findChild<QTimer *>(QStringLiteral("Timer1"));
    int ticks = 0;
    connect(timer, &QTimer::timeout, this, [&ticks] { ++ticks; });
    // Proves that the drill is running before it is left; otherwise a drill that never started
    // would pass as stopped.
    QTRY_VERIFY(ticks > 0);

    clickButton("Command1");
    // Read before events are processed again, so a tick during the switch to the menu counts as a
    // failure as well.
    const int ticksWhenAsked = ticks;
    waitForScreen(Screen::MainForm);
    // Ten of the drill's intervals, in which any tick still to come would
    // have come.
    QTest::qWait(100);
    QCOMPARE(ticks, ticksWhenAsked);
}

// Qt ends the program only once every window on show has accepted its
// close, which a screen being left refuses: none may be on show by the time
// the switcher says the program ends.
void TestScreenSwitcher::expectTheEnd(const std::function<void()> &endIt)
{
    QSignalSpy ended(m_switcher.get(), &ScreenSwitcher::programEnded);
    // Stays without a value if the signal never comes, which sets that case apart from an empty
    // list of windows. The list is taken inside the signal, since windows hidden only afterwards
    // would be too late.
    std::optional<QList<QWidget *>> onShowAtTheEnd;
    // Ends the connection when this function returns. Being declared after the list, it is
    // destroyed first, so the lambda cannot write to a list that is gone.
    QObject watch;
    connect(m_switcher.get(), &ScreenSwitcher::programEnded, &watch,
        [&onShowAtTheEnd] { onShowAtTheEnd = visibleTopLevels(); });
    endIt();
    QTRY_COMPARE(ended.size(), 1);
    QCOMPARE(m_switcher->currentScreen(), Screen::None);
    QCOMPARE(onShowAtTheEnd, std::optional<QList<QWidget *>>(QList<QWidget *>()));
    QVERIFY(visibleTopLevels().isEmpty());
}

void TestScreenSwitcher::exitEndsTheProgram()
{
    expectTheEnd([this] { clickButton("ended"); });
}

void TestScreenSwitcher::closeBoxEndsTheProgram_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<Screen>("screen");
    // No button to press: init() has already opened the main menu.
    QTest::newRow("main menu") << QString() << Screen::MainForm;
    QTest::newRow("guess") << "guess" << Screen::GuessForm;
    QTest::newRow("remember") << "rememberbt" << Screen::Remember;
}

void TestScreenSwitcher::closeBoxEndsTheProgram()
{
    QFETCH(QString, button);
    QFETCH(Screen, screen);
    if (!button.isEmpty())
        clickButton(qPrintable(button));
    waitForScreen(screen);

    // close() returns true only if the window accepted it, so this also checks that a screen in
    // use does not refuse its close box.
    expectTheEnd([this] { QVERIFY(openScreen()->close()); });
}

QUORBEL_TEST_MAIN(TestScreenSwitcher)
#include "tst_screenswitcher.moc"
