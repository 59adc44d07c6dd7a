// Clicks travel through the window, as the window system delivers them:
// the window sees a click before the widget under the pointer is picked
// and given the focus, which is where the delay box refuses it.
#define QTEST_QPA_MOUSE_HANDLING

#include "remember.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <memory>

using namespace quorbel;

namespace {

/// What a test types into an answer box.
enum class Typed { RightDigit, OtherDigit, Backspace, Escape };

} // namespace

// Lets Typed be the type of a test data column. The macro has to stand at global scope, outside
// the unnamed namespace.
Q_DECLARE_METATYPE(Typed)

class TestRemember : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Runs before every data row as well as every plain test, so no row sees the screen another
    // one has used.
    void init();
    void cleanup();

    void opensWithOnlyTheFixedControls();
    void delayBoxKeepsFocusOnRefusedText_data();
    void delayBoxKeepsFocusOnRefusedText();
    void delayBoxSelectsFromTheCursorOnGainingFocus();
    void delayBoxKeepsItsSelectionWhenTheWindowComesBack();
    void delayBoxRefusesDrops();
    void refusedDelayHoldsWhileTheWindowIsInactive();
    void zeroDelayShowsRowZeroAndNeverTicks();
    void startRestartsARunningTimer();
    void codeIsShownThenHiddenForTheAnswers();
    void choosingADirectionOpensTheAnswerBox();
    void refusedDelayAlsoBlocksTheOptions();
    void rightAnswersOpenEveryRowInTurn();
    void wrongAnswerShowsMessageAndKeepsTheKey_data();
    void wrongAnswerShowsMessageAndKeepsTheKey();
    void deleteIsNoAnswer();
    void startMidDrillBeginsAnew();

private:
    // Finds a control by type and object name. A missing one ends the whole run through qFatal, so
    // callers may use the result without a null check.
    template<class T>
    T *control(const QString &name) const
    {
        T *found = m_screen->findChild<T *>(name);
        if (!found)
            qFatal("no control %s", qPrintable(name));
        return found;
    }
    // The controls of a row carry the index in their name: "ans" and 2 look up "ans[2]".
    template<class T>
    T *control(const char *name, int row) const
    {
        return control<T>(QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(row));
    }

    QLabel *rl(int row) const { return control<QLabel>("rl", row); }
    QLineEdit *num(int row) const { return control<QLineEdit>("num", row); }
    QRadioButton *leftOption(int row) const { return control<QRadioButton>("Option1", row); }
    QRadioButton *rightOption(int row) const { return control<QRadioButton>("Option2", row); }
    QLineEdit *ans(int row) const { return control<QLineEdit>("ans", row); }
    QLineEdit *delayBox() const { return control<QLineEdit>(QStringLiteral("Text1")); }
    QTimer *timer() const { return control<QTimer>(QStringLiteral("Timer1")); }
    const RememberDrill &drill() const { return m_screen->drill(); }

    static QWidget *focus() { return QApplication::focusWidget(); }
    static QString focusName() { return focus() ? focus()->objectName() : QString(); }
    // Clicks the middle of the control. The click may be swallowed on its way through the window,
    // so callers check what came of it.
    void click(const QString &name) const
    {
        QTest::mouseClick(control<QWidget>(name), Qt::LeftButton);
    }
    static void click(QWidget *widget) { QTest::mouseClick(widget, Qt::LeftButton); }

    void typeDelay(const QString &text) const { TrainerSteps::typeDelay(m_screen.get(), text); }
    void startDrill(const QString &delay) const { TrainerSteps::startDrill(m_screen.get(), delay); }
    [[nodiscard]] bool reachAnswerPhase() const;
    QRadioButton *codeOption(int row) const;
    // The digit is read from the drill and not from the num label, so that the tests answer from
    // the drill's own state.
    QString codeDigit(int row) const
    {
        return QString::fromStdString(drill().rows()[static_cast<std::size_t>(row)].digitText);
    }

    // The screen is built on these dialogs, so they are declared first and therefore destroyed
    // last, even if cleanup() did not run.
    std::unique_ptr<ScriptedDialogs> m_dialogs;
    std::unique_ptr<Remember> m_screen;
};

// The pattern "." matches any warning with text in it, so a stray Qt warning fails the test. The
// wait is needed because QApplication::focusWidget() gives no widget of this screen until its
// window is active.
void TestRemember::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    m_dialogs = std::make_unique<ScriptedDialogs>();
    m_screen = std::make_unique<Remember>(*m_dialogs);
    m_screen->show();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));
}

// The screen goes before the dialogs it was given.
void TestRemember::cleanup()
{
    m_screen.reset();
    m_dialogs.reset();
}

// Runs the drill with ticks of 20 ms (0.02 s) and waits up to 5 s for the options of row 0, which
// appear when the answers begin. It returns the outcome instead of using QVERIFY, which would only
// leave this helper and let the test go on.
bool TestRemember::reachAnswerPhase() const
{
    startDrill(QStringLiteral("0.02"));
    return QTest::qWaitFor([this] { return leftOption(0)->isVisible(); }, 5000);
}

// The option that agrees with the direction the drill holds for the row. Any value other than
// "Left" counts as right, so call it only once the code has been drawn.
QRadioButton *TestRemember::codeOption(int row) const
{
    return drill().codeDir()[static_cast<std::size_t>(row)] == "Left" ? leftOption(row)
                                                                      : rightOption(row);
}

void TestRemember::opensWithOnlyTheFixedControls()
{
    QStringList visible;
    for (const QWidget *widget : m_screen->centralWidget()->findChildren<QWidget *>()) {
        if (widget->isVisible())
            visible << widget->objectName();
    }
    // Sorted so that the comparison does not depend on the order in which the widgets were
    // created.
    visible.sort();
    QCOMPARE(visible,
        (QStringList {"Command1", "Command2", "Label1", "Label2", "Label3", "Label4", "Text1"}));
    QCOMPARE(delayBox()->text(), "2");

    // The tab order is a ring of three: Command1, Command2, Text1 and back to Command1. Entering
    // Text1 by Tab also selects its text.
    QCOMPARE(focusName(), "Command1");
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focusName(), "Command2");
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focusName(), "Text1");
    QCOMPARE(delayBox()->selectedText(), "2");
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focusName(), "Command1");
    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focusName(), "Text1");
}

// The rows close in on the upper limit from both sides: 11 is accepted and 11.001 is not. Blanks
// around a number do no harm, but a letter after it does.
void TestRemember::delayBoxKeepsFocusOnRefusedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("zero") << "0" << true;
    QTest::newRow("fraction") << "0.5" << true;
    QTest::newRow("longest") << "11" << true;
    QTest::newRow("blanks around") << " 3 " << true;
    QTest::newRow("trailing letter") << "2x" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("word") << "abc" << false;
    QTest::newRow("too long") << "12" << false;
    QTest::newRow("just too long") << "11.001" << false;
    QTest::newRow("negative") << "-1" << false;
}

void TestRemember::delayBoxKeepsFocusOnRefusedText()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QSignalSpy back(m_screen.get(), &Remember::backClicked);

    typeDelay(text);
    QCOMPARE(delayBox()->text(), text);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focusName(), accepted ? "Command1" : "Text1");
    // Back to the box from "Back" once the Tab went through.
    QTest::keyClick(focus(), Qt::Key_Backtab);
    // In the refused rows the focus never left the box, so here the check shows that Backtab is
    // held back as well.
    QCOMPARE(focusName(), "Text1");

    // A refused delay swallows the click before the button gets it, so no signal is counted.
    click(QStringLiteral("Command1"));
    QCOMPARE(back.size(), accepted ? 1 : 0);
    // In the accepted rows the focus may now be elsewhere. This click puts it back into the box,
    // so that the next one has to leave the box again.
    click(QStringLiteral("Text1"));
    click(QStringLiteral("Command2"));
    QCOMPARE(focusName(), accepted ? "Command2" : "Text1");
    QCOMPARE(rl(0)->isVisible(), accepted);
    QCOMPARE(drill().rows()[0].codeShown, accepted);
    // This holds for the "zero" row too: the drill counts as running although its QTimer is not
    // active, as zeroDelayShowsRowZeroAndNeverTicks checks.
    QCOMPARE(drill().timerRunning(), accepted);
    // No tick can be due yet: the shortest accepted delay above zero is 0.5 s.
    QCOMPARE(drill().stepNo(), 0);
}

void TestRemember::delayBoxSelectsFromTheCursorOnGainingFocus()
{
    typeDelay(QStringLiteral("1.25"));
    // Home and two steps right put the cursor at position 2, behind "1.". On return the selection
    // runs from there to the end, which gives "25".
    QTest::keyClick(focus(), Qt::Key_Home);
    QTest::keyClick(focus(), Qt::Key_Right);
    QTest::keyClick(focus(), Qt::Key_Right);
    QTest::keyClick(focus(), Qt::Key_Tab);
    QCOMPARE(focusName(), "Command1");

    QTest::keyClick(focus(), Qt::Key_Backtab);
    QCOMPARE(focusName(), "Text1");
    QCOMPARE(delayBox()->selectedText(), "25");
}

void TestRemember::delayBoxKeepsItsSelectionWhenTheWindowComesBack()
{
    // A refused delay on purpose: switching windows must still work.
    typeDelay(QStringLiteral("12345"));
    // The cursor goes to position 1 and Shift+Right selects the one character after it, the "2".
    // Were the return treated as a new focus, the selection would run on to the end and be "2345".
    QTest::keyClick(focus(), Qt::Key_Home);
    QTest::keyClick(focus(), Qt::Key_Right);
    QTest::keyClick(focus(), Qt::Key_Right, Qt::ShiftModifier);

    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    m_screen->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_screen.get()));

    // Coming back from another window is no new focus for the box.
    QCOMPARE(focusName(), "Text1");
    QCOMPARE(delayBox()->selectedText(), "2");
}

void TestRemember::delayBoxRefusesDrops()
{
    // A dropped text would reach the box without its validation.
    QVERIFY(!delayBox()->acceptDrops());
}

void TestRemember::refusedDelayHoldsWhileTheWindowIsInactive()
{
    typeDelay(QStringLiteral("abc"));
    QWidget other;
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));

    // The click that would bring the window back must not start anything.
    click(QStringLiteral("Command2"));
    // The screen is asked for its own focus widget, because QApplication::focusWidget() follows
    // the active window, which is the other one here.
    QCOMPARE(m_screen->focusWidget(), delayBox());
    QVERIFY(!drill().timerRunning());
}

void TestRemember::zeroDelayShowsRowZeroAndNeverTicks()
{
    startDrill(QStringLiteral("0"));

    QVERIFY(rl(0)->isVisible());
    QVERIFY(num(0)->isVisible());
    // Without a tick nothing has been drawn, so row 0 shows its starting text: "Left" and no
    // digit.
    QCOMPARE(rl(0)->text(), "Left");
    QCOMPARE(num(0)->text(), "");
    QVERIFY(!timer()->isActive());
    QCOMPARE(drill().stepNo(), 0);
    QVERIFY(!rl(1)->isVisible());
}

void TestRemember::startRestartsARunningTimer()
{
    startDrill(QStringLiteral("5"));
    QCOMPARE(timer()->interval(), 5000);
    // Waits until more than a second of the 5000 ms has passed. Only a real restart can then lift
    // the remaining time above 4000 again.
    QTRY_VERIFY(timer()->remainingTime() < 4000);

    click(QStringLiteral("Command2"));
    QVERIFY(timer()->remainingTime() > 4000);
    QCOMPARE(drill().stepNo(), 0);
}

void TestRemember::codeIsShownThenHiddenForTheAnswers()
{
    QVERIFY(reachAnswerPhase());

    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        QVERIFY(!rl(row)->isVisible());
        QVERIFY(!num(row)->isVisible());
        // Every step was drawn on its tick and stays in its hidden row.
        QVERIFY2(
            QStringList({"Left", "Right"}).contains(rl(row)->text()), qPrintable(rl(row)->text()));
        // The digits run from 1 to 9, never 0; deleteIsNoAnswer relies on this for an answer that
        // is sure to be wrong.
        const QString digit = num(row)->text();
        QVERIFY2(digit.size() == 1 && digit[0] >= u'1' && digit[0] <= u'9', qPrintable(digit));
        // Only the first row is open for answers; each later one waits for the right answer before
        // it.
        QCOMPARE(ans(row)->isVisible(), row == 0);
    }
    QVERIFY(leftOption(0)->isVisible());
    QVERIFY(rightOption(0)->isVisible());
    QVERIFY(!leftOption(0)->isChecked());
    QVERIFY(!rightOption(0)->isChecked());
    // The answer box is visible but stays disabled until a direction is chosen.
    QVERIFY(!ans(0)->isEnabled());
    QVERIFY(!timer()->isActive());
}

void TestRemember::choosingADirectionOpensTheAnswerBox()
{
    QVERIFY(reachAnswerPhase());

    click(leftOption(0));
    QVERIFY(leftOption(0)->isChecked());
    QVERIFY(ans(0)->isEnabled());
    QCOMPARE(focus(), ans(0));

    // Only the choice that opens the answer box moves the focus into it. Changing the direction
    // afterwards leaves the box open and the focus on the option.
    click(rightOption(0));
    QVERIFY(rightOption(0)->isChecked());
    QVERIFY(!leftOption(0)->isChecked());
    QVERIFY(ans(0)->isEnabled());
    QCOMPARE(focus(), rightOption(0));
}

void TestRemember::refusedDelayAlsoBlocksTheOptions()
{
    QVERIFY(reachAnswerPhase());
    // The delay box holds back clicks in the answer phase too, so the option must stay unchecked
    // and the answer box closed.
    typeDelay(QStringLiteral("abc"));

    click(leftOption(0));
    QVERIFY(!leftOption(0)->isChecked());
    QVERIFY(!ans(0)->isEnabled());
    QCOMPARE(focusName(), "Text1");
}

void TestRemember::rightAnswersOpenEveryRowInTurn()
{
    QVERIFY(reachAnswerPhase());

    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        click(codeOption(row));
        QCOMPARE(focus(), ans(row));
        if (row + 1 < RememberDrill::kRowCount)
            QVERIFY(!ans(row + 1)->isVisible());

        QTest::keyClicks(focus(), codeDigit(row));
        QCOMPARE(ans(row)->text(), codeDigit(row));
        // A right answer opens the next row but leaves the focus where it is; the player gets on
        // by choosing the next direction.
        QCOMPARE(focus(), ans(row));
        if (row + 1 < RememberDrill::kRowCount) {
            QVERIFY(leftOption(row + 1)->isVisible());
            QVERIFY(!leftOption(row + 1)->isChecked());
            QVERIFY(!rightOption(row + 1)->isChecked());
            QVERIFY(ans(row + 1)->isVisible());
            QVERIFY(!ans(row + 1)->isEnabled());
        }
    }
    QVERIFY(m_dialogs->messages.isEmpty());
}

// Either half of an answer can be wrong: the first row pairs the right digit with the wrong
// direction. Backspace and Escape count as wrong answers even with the right direction.
void TestRemember::wrongAnswerShowsMessageAndKeepsTheKey_data()
{
    QTest::addColumn<bool>("rightDirection");
    QTest::addColumn<Typed>("typed");
    QTest::newRow("wrong direction") << false << Typed::RightDigit;
    QTest::newRow("wrong digit") << true << Typed::OtherDigit;
    QTest::newRow("backspace") << true << Typed::Backspace;
    QTest::newRow("escape") << true << Typed::Escape;
}

void TestRemember::wrongAnswerShowsMessageAndKeepsTheKey()
{
    QFETCH(bool, rightDirection);
    QFETCH(Typed, typed);
    QVERIFY(reachAnswerPhase());
    const QString digit = codeDigit(0);
    // Takes the code's own option, or the other one of the pair when the direction is to be wrong.
    click(rightDirection ? codeOption(0)
                         : (codeOption(0) == leftOption(0) ? rightOption(0) : leftOption(0)));
    QCOMPARE(focus(), ans(0));

    QString expected;
    switch (typed) {
    case Typed::RightDigit:
        expected = digit;
        break;
    case Typed::OtherDigit:
        // Any other digit from 1 to 9 will do: 4 becomes 5, and 9 goes round to 1 so that a single
        // key is still enough.
        expected = digit == "9" ? QStringLiteral("1") : QString::number(digit.toInt() + 1);
        break;
    // These keys leave no character, so the box is expected to be empty.
    case Typed::Backspace:
    case Typed::Escape:
        break;
    }
    if (typed == Typed::Backspace)
        QTest::keyClick(focus(), Qt::Key_Backspace);
    else if (typed == Typed::Escape)
        QTest::keyClick(focus(), Qt::Key_Escape);
    else
        QTest::keyClicks(focus(), expected);

    const QList<ScriptedDialogs::Shown> wrong {{"Wrong!!，0Answer is right", "quorbel"}};
    // The whole list is compared, so one key must bring up exactly one message.
    QCOMPARE(m_dialogs->messages, wrong);
    // The wrong digit is not taken back: it stays in the box after the message.
    QCOMPARE(ans(0)->text(), expected);
    QVERIFY(!ans(1)->isVisible());
}

void TestRemember::deleteIsNoAnswer()
{
    QVERIFY(reachAnswerPhase());
    click(codeOption(0));
    // 0 is never a code digit, so this brings up the message for a wrong answer. The list is then
    // cleared, and whatever it holds at the end must come from Delete.
    QTest::keyClicks(focus(), QStringLiteral("0"));
    m_dialogs->messages.clear();
    // With the cursor in front of the 0, Delete has a character to remove. The empty box at the
    // end shows that the key worked as an edit without being judged as an answer.
    QTest::keyClick(focus(), Qt::Key_Home);
    // X11 gives Delete the text U+007F, although it makes no character.
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Delete, Qt::NoModifier, QStringLiteral("\x7f"));
    QApplication::sendEvent(focus(), &press);
    QVERIFY(m_dialogs->messages.isEmpty());
    QCOMPARE(ans(0)->text(), QString());
}

void TestRemember::startMidDrillBeginsAnew()
{
    QVERIFY(reachAnswerPhase());
    click(codeOption(0));
    QTest::keyClicks(focus(), codeDigit(0));
    QVERIFY(ans(1)->isVisible());
    // Kept for the comparison below: a new start shows row 0 with its old code, since a step is
    // only drawn on its tick and the first one is 5 s away.
    const QString shownDir = rl(0)->text();
    const QString shownDigit = num(0)->text();

    startDrill(QStringLiteral("5"));

    QCOMPARE(drill().stepNo(), 0);
    QVERIFY(rl(0)->isVisible());
    QCOMPARE(rl(0)->text(), shownDir);
    QCOMPARE(num(0)->text(), shownDigit);
    // All rows are checked, not only the two that were opened, so nothing of the broken-off drill
    // may remain visible or checked.
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        QCOMPARE(rl(row)->isVisible(), row == 0);
        QVERIFY(!ans(row)->isVisible());
        QVERIFY(!leftOption(row)->isChecked());
        QVERIFY(!rightOption(row)->isChecked());
    }
    // The right digit typed before the restart must be gone, and the box closed until a direction
    // is chosen again.
    QCOMPARE(ans(0)->text(), "");
    QVERIFY(!ans(0)->isEnabled());
    QVERIFY(timer()->isActive());
    QCOMPARE(timer()->interval(), 5000);
}

QUORBEL_TEST_MAIN(TestRemember)
#include "tst_remember.moc"
