// What assistive technology's actions on the screens' buttons and boxes do:
// each goes the way a click of the mouse on the control goes, so that a
// refused delay or an open dialog stops it as it stops the click.

#include "guessform.h"
#include "offscreenwarnings.h"
#include "remember.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QLineEdit>
#include <QMessageBox>
#include <QSignalSpy>

#include <memory>

using namespace quorbel;

namespace {

// TrainerAnswering is the trainer with a drill already run through, so that the first row's
// options are visible.
enum class Where { Guess, Trainer, TrainerAnswering };
/// What stands in the action's way.
enum class Before { Nothing, RefusedDelay, OpenDialog };

} // namespace

// QTest keeps the columns of a data table by meta-type, so both enums have to be known to Qt
// before addColumn and QFETCH can use them.
Q_DECLARE_METATYPE(Where)
Q_DECLARE_METATYPE(Before)

class TestAccessibleActions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { dropOffscreenDialogWarnings(); }
    void cleanup();

    void actions_data();
    void actions();

private:
    [[nodiscard]] bool open(Where where);
    // Gives null for an unknown name. The screen must exist, so open() comes first.
    QWidget *control(const QString &name) const { return m_screen->findChild<QWidget *>(name); }
    QString focusName() const
    {
        // This asks the window for its own focus widget, which it remembers while another window
        // is active. QApplication::focusWidget() would not name the screen's control while the
        // dialog has the focus.
        const QWidget *focus = m_screen->focusWidget();
        return focus != nullptr ? focus->objectName() : QString();
    }

    // Declared before the screen, which is built on it, so that the screen is destroyed first.
    ScriptedDialogs m_dialogs;
    std::unique_ptr<QWidget> m_screen;
};

void TestAccessibleActions::cleanup()
{
    // QTest calls this after each row, so no focus, typed delay or running drill reaches the next
    // one.
    m_screen.reset();
}

bool TestAccessibleActions::open(Where where)
{
    if (where == Where::Guess)
        m_screen = std::make_unique<GuessForm>(m_dialogs);
    else
        m_screen = std::make_unique<Remember>(m_dialogs);
    m_screen->show();
    if (!QTest::qWaitForWindowActive(m_screen.get()))
        return false;
    if (where != Where::TrainerAnswering)
        return true;
    // The short delay brings the drill to its answers quickly. The wait below gives up after Qt's
    // default timeout, and the false result fails the row in actions().
    TrainerSteps::startDrill(m_screen.get(), QStringLiteral("0.01"));
    return QTest::qWaitFor([this] { return control(QStringLiteral("Option1[0]"))->isVisible(); });
}

void TestAccessibleActions::actions_data()
{
    QTest::addColumn<Where>("where");
    QTest::addColumn<Before>("before");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("action");
    QTest::addColumn<bool>("clicked");
    QTest::addColumn<QString>("focus");

    const QString press = QAccessibleActionInterface::pressAction();
    const QString toggle = QAccessibleActionInterface::toggleAction();
    const QString setFocus = QAccessibleActionInterface::setFocusAction();
    // The values must be streamed in the order the columns were added; doing it in one place keeps
    // the rows from getting it wrong.
    const auto row = [](const char *name, Where where, Before before, const char *control,
                         const QString &action, bool clicked, const char *focus) {
        QTest::newRow(name) << where << before << QString::fromLatin1(control) << action << clicked
                            << QString::fromLatin1(focus);
    };
    // Pressed, every button of the guess screen runs its click, which puts
    // the focus back in the first box, but "Back".
    row("guess: OK", Where::Guess, Before::Nothing, "btOk", press, true, "txt[0]");
    row("guess: Change digits", Where::Guess, Before::Nothing, "btSet", press, true, "txt[0]");
    row("guess: RePlay", Where::Guess, Before::Nothing, "btReset", press, true, "txt[0]");
    row("guess: Back", Where::Guess, Before::Nothing, "btend", press, true, "btend");
    // A focus action never counts as a click, hence false here though the action succeeds.
    row("guess: focus on Back", Where::Guess, Before::Nothing, "btend", setFocus, false, "btend");
    row("guess: focus on a box", Where::Guess, Before::Nothing, "txt[2]", setFocus, false,
        "txt[2]");
    // With a dialog open, the expected focus is where the screen had it before the action: the
    // first box here, "Command1" on a fresh trainer and "Command2" once a drill has been started.
    row("guess: OK under a dialog", Where::Guess, Before::OpenDialog, "btOk", press, false,
        "txt[0]");
    row("guess: Change digits under a dialog", Where::Guess, Before::OpenDialog, "btSet", press,
        false, "txt[0]");
    row("guess: RePlay under a dialog", Where::Guess, Before::OpenDialog, "btReset", press, false,
        "txt[0]");
    row("guess: Back under a dialog", Where::Guess, Before::OpenDialog, "btend", press, false,
        "txt[0]");
    row("guess: focus under a dialog", Where::Guess, Before::OpenDialog, "btend", setFocus, false,
        "txt[0]");

    row("trainer: Start!", Where::Trainer, Before::Nothing, "Command2", press, true, "Command2");
    row("trainer: Back", Where::Trainer, Before::Nothing, "Command1", press, true, "Command1");
    row("trainer: focus on the delay", Where::Trainer, Before::Nothing, "Text1", setFocus, false,
        "Text1");
    // The refused delay keeps the focus in its own box, "Text1", whichever control the action is
    // aimed at.
    row("trainer: Start! with 12 s", Where::Trainer, Before::RefusedDelay, "Command2", press, false,
        "Text1");
    row("trainer: Back with 12 s", Where::Trainer, Before::RefusedDelay, "Command1", press, false,
        "Text1");
    row("trainer: focus on Back with 12 s", Where::Trainer, Before::RefusedDelay, "Command1",
        setFocus, false, "Text1");
    row("trainer: Start! under a dialog", Where::Trainer, Before::OpenDialog, "Command2", press,
        false, "Command1");
    row("trainer: Back under a dialog", Where::Trainer, Before::OpenDialog, "Command1", press,
        false, "Command1");
    // A chosen option opens its row's answer box and puts the focus there.
    row("trainer: left", Where::TrainerAnswering, Before::Nothing, "Option1[0]", toggle, true,
        "ans[0]");
    row("trainer: right with 12 s", Where::TrainerAnswering, Before::RefusedDelay, "Option2[0]",
        toggle, false, "Text1");
    row("trainer: left under a dialog", Where::TrainerAnswering, Before::OpenDialog, "Option1[0]",
        toggle, false, "Command2");
}

void TestAccessibleActions::actions()
{
    QFETCH(Where, where);
    QFETCH(Before, before);
    QFETCH(QString, name);
    QFETCH(QString, action);
    QFETCH(bool, clicked);
    QFETCH(QString, focus);

    QVERIFY(open(where));
    QWidget *target = control(name);
    QVERIFY(target != nullptr);
    // The dialog is also a child of the screen. It is destroyed when this function returns, also
    // after a failed check, and so before cleanup() deletes its parent; it is never deleted twice.
    std::unique_ptr<QMessageBox> dialog;
    if (before == Before::RefusedDelay) {
        TrainerSteps::typeDelay(m_screen.get(), QStringLiteral("12"));
    } else if (before == Before::OpenDialog) {
        dialog = std::make_unique<QMessageBox>(QMessageBox::NoIcon, QStringLiteral("quorbel"),
            QStringLiteral("Open"), QMessageBox::Ok, m_screen.get());
        // Application modality is what blocks the screen. The dialog is shown with show(), as
        // exec() would not return until it was closed.
        dialog->setWindowModality(Qt::ApplicationModal);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
    }
    // Null for the text boxes, which have no click to count; their rows are judged by the focus
    // alone.
    auto *button = qobject_cast<QAbstractButton *>(target);
    std::unique_ptr<QSignalSpy> clicks;
    if (button != nullptr)
        clicks = std::make_unique<QSignalSpy>(button, &QAbstractButton::clicked);
    QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
    QVERIFY(accessible != nullptr && accessible->actionInterface() != nullptr);
    // Without this check, a misspelt action would do nothing and pass each row that expects
    // nothing to happen.
    QVERIFY(accessible->actionInterface()->actionNames().contains(action));

    accessible->actionInterface()->doAction(action);
    // Nothing happens at once: the action waits its turn, as a click does.
    if (clicks)
        QCOMPARE(clicks->size(), 0);
    // Delivers what the action has queued without running timers, so the checks below see the
    // action's own effect and no later step of a drill.
    QCoreApplication::sendPostedEvents();

    if (clicks) {
        QCOMPARE(clicks->size(), clicked ? 1 : 0);
        // Nor is a click on its way, as a press shown for a moment would be.
        QVERIFY(!button->isDown());
    }
    QCOMPARE(focusName(), focus);
    // Null on the guess screen, which has no drill. On the trainer the timer may run only after a
    // Start! that went through: in "trainer: left" a click is expected too, but on an option, so
    // the timer must stand still.
    if (const auto *trainer = qobject_cast<Remember *>(m_screen.get())) {
        const bool started = name == QLatin1String("Command2") && clicked;
        QCOMPARE(trainer->drill().timerRunning(), started);
    }
}

QUORBEL_TEST_MAIN(TestAccessibleActions)
#include "tst_accessibleactions.moc"
