// The memory trainer's delay box: the selection start it keeps while the
// focus is elsewhere, and the click it swallows while its delay is refused.

// Clicks travel through the window, as the window system delivers them: the
// window sees a click before the widget under the pointer gets the focus,
// which is where the delay box swallows it.
#define QTEST_QPA_MOUSE_HANDLING

#include "remember.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLineEdit>
#include <QRegularExpression>
#include <QTest>

#include <memory>

using namespace quorbel;

class TestDelayBox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();

    void focusSelectsFromTheKeptStart_data();
    void focusSelectsFromTheKeptStart();
    void aReleaseThatNeverCameTakesNoLaterClick();

private:
    QLineEdit *delayBox() const
    {
        return m_screen->findChild<QLineEdit *>(QStringLiteral("Text1"));
    }
    QAbstractButton *start() const
    {
        return m_screen->findChild<QAbstractButton *>(QStringLiteral("Command2"));
    }
    static QWidget *focus() { return QApplication::focusWidget(); }
    static void press(const QString &key);

    ScriptedDialogs m_dialogs;
    std::unique_ptr<Remember> m_screen;
};

void TestDelayBox::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    m_screen = std::make_unique<Remember>(m_dialogs);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
    QCOMPARE(focus(), m_screen->findChild<QWidget *>(QStringLiteral("Command1")));
}

void TestDelayBox::cleanup()
{
    m_screen.reset();
}

// A key by name, to the focus: "Tab", "Backtab", "Home", "Shift+Right", or
// a character.
void TestDelayBox::press(const QString &key)
{
    static const QMap<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named {
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier}},
        {QStringLiteral("Backtab"), {Qt::Key_Backtab, Qt::ShiftModifier}},
        {QStringLiteral("Home"), {Qt::Key_Home, Qt::NoModifier}},
        {QStringLiteral("Shift+Right"), {Qt::Key_Right, Qt::ShiftModifier}},
    };
    const auto found = named.find(key);
    if (found == named.end())
        QTest::keyClicks(focus(), key);
    else
        QTest::keyClick(focus(), found->first, found->second);
}

void TestDelayBox::focusSelectsFromTheKeptStart_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("selected");
    QTest::addColumn<int>("cursor");

    // The focus starts on "Back", right after the delay box in the tab order.
    QTest::newRow("Shift+Tab from Back") << QStringList {"Backtab"} << "2"
                                         << "2" << 1;
    QTest::newRow("away and back") << QStringList {"Backtab", "Tab", "Backtab"} << "2"
                                   << "2" << 1;
    QTest::newRow("typed over, away and back")
        << QStringList {"Backtab", "5", "Tab", "Backtab"} << "5"
        << "" << 1;
    // The start stays where the selection began, not where it ended.
    QTest::newRow("part selected, away and back")
        << QStringList {"Backtab", "1.25", "Home", "Shift+Right", "Tab", "Backtab"} << "1.25"
        << "1.25" << 4;
}

void TestDelayBox::focusSelectsFromTheKeptStart()
{
    QFETCH(QStringList, keys);
    QFETCH(QString, text);
    QFETCH(QString, selected);
    QFETCH(int, cursor);

    for (const QString &key : keys)
        press(key);
    QCOMPARE(focus(), delayBox());
    QCOMPARE(delayBox()->text(), text);
    QCOMPARE(delayBox()->selectedText(), selected);
    QCOMPARE(delayBox()->cursorPosition(), cursor);
}

// A press swallowed while the delay is refused, whose release is lost, must
// not swallow the release of the next good click.
void TestDelayBox::aReleaseThatNeverCameTakesNoLaterClick()
{
    press(QStringLiteral("Backtab"));
    press(QStringLiteral("abc"));
    QTest::mousePress(start(), Qt::LeftButton);
    QCOMPARE(focus(), delayBox());

    TrainerSteps::startDrill(m_screen.get(), QStringLiteral("2"));
    QCOMPARE(focus(), start());
    QVERIFY(m_screen->drill().timerRunning());
}

QUORBEL_TEST_MAIN(TestDelayBox)
#include "tst_delaybox.moc"
