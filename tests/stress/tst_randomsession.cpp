// A long random session of the whole program: thousands of real key presses
// and clicks from the main menu on, the input box answering at random, with a
// check after every event that exactly one screen is open and that it shows
// what its model holds. Now and then several actions arrive in one batch, as
// input piles up on a busy machine, and now and then a dialog is the real
// one, with its nested event loop, answered from inside it.
//
// QUORBEL_STRESS_SEED=n replays the actions of a session (the secrets and the
// code come from the clock and the ticks from real time, so what the screens
// draw may differ); QUORBEL_STRESS_EVENTS=n changes how many events it tries.

// Clicks travel through the window, as the window system delivers them, so
// that the delay box can refuse them where it does for the player.
#define QTEST_QPA_MOUSE_HANDLING

#include "guessform.h"
#include "inputbatch.h"
#include "inputqueue.h"
#include "mainform.h"
#include "offscreenwarnings.h"
#include "qtdialogs.h"
#include "remember.h"
#include "screenswitcher.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "textvalue.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRadioButton>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <memory>
#include <string_view>

using namespace quorbel;
using Screen = ScreenSwitcher::Screen;

namespace {

// Whichever limit is reached first ends the session. The clock is read only between events, so the
// last event may run past the time budget.
constexpr int kDefaultEvents = 5000;
constexpr qint64 kTimeBudgetMs = 6000;
constexpr std::size_t kActionsReported = 25;

// The name serves the log alone. For a batch, textOf works out the text that goes with the key.
struct KeyStroke
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *name;
};

// The array's length is deduced from its entries, so pressRandomKey picks among however many are
// listed here.
const std::array kSpecialKeys {
    KeyStroke {Qt::Key_Tab, Qt::NoModifier, "Tab"},
    KeyStroke {Qt::Key_Backtab, Qt::ShiftModifier, "Backtab"},
    KeyStroke {Qt::Key_Return, Qt::NoModifier, "Return"},
    KeyStroke {Qt::Key_Enter, Qt::KeypadModifier, "keypad Enter"},
    KeyStroke {Qt::Key_F1, Qt::NoModifier, "F1"},
    KeyStroke {Qt::Key_Left, Qt::NoModifier, "Left"},
    KeyStroke {Qt::Key_Right, Qt::NoModifier, "Right"},
    KeyStroke {Qt::Key_Up, Qt::NoModifier, "Up"},
    KeyStroke {Qt::Key_Down, Qt::NoModifier, "Down"},
    KeyStroke {Qt::Key_Backspace, Qt::NoModifier, "Backspace"},
    KeyStroke {Qt::Key_Escape, Qt::NoModifier, "Escape"},
    KeyStroke {Qt::Key_Shift, Qt::ShiftModifier, "Shift"},
    KeyStroke {Qt::Key_Delete, Qt::NoModifier, "Delete"},
    KeyStroke {Qt::Key_Home, Qt::NoModifier, "Home"},
    KeyStroke {Qt::Key_Space, Qt::NoModifier, "Space"},
    // The clipboard carries texts between the boxes: a selected delay
    // pasted into a digit box, a digit into the delay box.
    KeyStroke {Qt::Key_C, Qt::ControlModifier, "Ctrl+C"},
    KeyStroke {Qt::Key_X, Qt::ControlModifier, "Ctrl+X"},
    KeyStroke {Qt::Key_V, Qt::ControlModifier, "Ctrl+V"},
    KeyStroke {Qt::Key_Z, Qt::ControlModifier, "Ctrl+Z"},
};

// Digits most of all, since they are what both exercises take.
constexpr char kCharacters[] = "01234567890123456789012345678901234567890123456789abqxzAQ.-+e ";

// Repeats are weights: three of the twelve entries are "0.01", so most drills that start are short
// enough to tick to their end. "12" and "-1" lie outside the 0 to 11 seconds that delayHoldsFocus
// tests, so they lead to its refused-delay checks.
const QStringList kDelays {QStringLiteral("0.01"), QStringLiteral("0.01"), QStringLiteral("0.01"),
    QStringLiteral("0.02"), QStringLiteral(" 0.01 "), QStringLiteral("1e-2"), QStringLiteral("0"),
    QStringLiteral("abc"), QStringLiteral("12"), QStringLiteral("-1"), QStringLiteral("2x"),
    QString()};

// Replies for the input box, good and bad mixed. The empty one is how SessionDialogs is told to
// cancel a real input box with Escape.
const QStringList kDigitCounts {QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4"),
    QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("1"), QString(), QStringLiteral("abc"),
    QStringLiteral("2.5"), QStringLiteral("3.5"), QStringLiteral("1.5"), QStringLiteral("5.5"),
    QStringLiteral("-3"), QStringLiteral("1e9"), QStringLiteral("&H3"), QStringLiteral(" 5 "),
    QStringLiteral("40000")};

// The text the window system gives a key, where it gives one.
QString textOf(Qt::Key key, Qt::KeyboardModifiers modifiers)
{
    // With Ctrl held, a letter gives its control character, not itself: Ctrl+C is 'C' - 'A' + 1 =
    // 3, so the text is the character with code 3.
    if (modifiers & Qt::ControlModifier && key >= Qt::Key_A && key <= Qt::Key_Z)
        return QChar(key - Qt::Key_A + 1);
    switch (key) {
    case Qt::Key_Tab:
        return QStringLiteral("\t");
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return QStringLiteral("\r");
    case Qt::Key_Backspace:
        return QStringLiteral("\b");
    case Qt::Key_Escape:
        return QStringLiteral("\x1b");
    case Qt::Key_Delete:
        return QStringLiteral("\x7f");
    case Qt::Key_Space:
        return QStringLiteral(" ");
    // Arrows, Home, F1 and Shift alone carry no text.
    default:
        return {};
    }
}

// Runs answer on the next modal dialog once it is up, from inside its loop,
// for as long as this exists.
class DialogAnswerer
{
public:
    // The answer is copied into the timer's callback, so the caller's function need not outlive
    // this call. The callback also holds this object's address, which stays good because the timer
    // is a member and dies with it.
    explicit DialogAnswerer(std::function<void(QWidget *)> answer)
    {
        m_poll.setInterval(1);
        QObject::connect(&m_poll, &QTimer::timeout, [this, answer] {
            // The dialog is created and shown only after this object exists, so early polls find
            // nothing, or a dialog not yet visible, and simply try again a millisecond later.
            QWidget *dialog = QApplication::activeModalWidget();
            if (dialog == nullptr || !dialog->isVisible())
                return;
            // Stopped before answering: the answer may run events of its own, and a further
            // timeout would then answer the same dialog twice.
            m_poll.stop();
            answer(dialog);
        });
        m_poll.start();
    }

private:
    QTimer m_poll;
};

// The session's dialogs: recorded and answered from the script, and one
// time in four shown for real and answered from inside their loops as the
// script says: the input box by typing the reply (Escape for none), the
// message box by Escape.
class SessionDialogs : public ScriptedDialogs
{
public:
    // The generator is the test's own, kept by reference, so the choice between a scripted and a
    // real dialog comes from the same seeded sequence as the actions.
    explicit SessionDialogs(QRandomGenerator &random)
        : m_random(random)
    { }

    void showMessage(QWidget *owner, const QString &text, const QString &title) override
    {
        if (m_random.bounded(4) != 0) {
            ScriptedDialogs::showMessage(owner, text, title);
            return;
        }
        // The real path bypasses the scripted one, so it records the message itself; the summary's
        // message count then includes both kinds.
        messages.append({text, title});
        ++realShown;
        // Must exist before the call below, which does not return until the box is closed. Going
        // out of scope afterwards ends the polling.
        const DialogAnswerer answerer(
            [](QWidget *dialog) { QTest::keyClick(dialog, Qt::Key_Escape); });
        m_real.showMessage(owner, text, title);
    }

    // Takes the same one-in-four choice as showMessage. On the real path the reply is taken off
    // the script before the dialog opens, so act sees an empty list next time and adds a new one.
    QString askText(QWidget *owner, const QString &prompt, const QString &title) override
    {
        if (m_random.bounded(4) != 0)
            return ScriptedDialogs::askText(owner, prompt, title);
        inputBoxes.append({prompt, title});
        ++realShown;
        const QString reply = replies.isEmpty() ? QString() : replies.takeFirst();
        const DialogAnswerer answerer([reply](QWidget *dialog) {
            auto *edit = dialog->findChild<QLineEdit *>();
            // A script that has run out gives an empty reply too, so it cancels the dialog and
            // cannot leave it waiting.
            if (reply.isEmpty() || edit == nullptr) {
                QTest::keyClick(dialog, Qt::Key_Escape);
                return;
            }
            // The text goes in as single key presses and Return accepts it, so the dialog's own
            // handling of keys is exercised on the way.
            QTest::keyClicks(edit, reply);
            QTest::keyClick(edit, Qt::Key_Return);
        });
        return m_real.askText(owner, prompt, title);
    }

    int realShown = 0;

private:
    QRandomGenerator &m_random;
    QtDialogs m_real;
};

// Falls back to the class name, so that a log line about an unnamed widget, such as a list's
// viewport, still says something.
QString nameOf(const QWidget *widget)
{
    if (widget == nullptr)
        return QStringLiteral("(nothing)");
    return widget->objectName().isEmpty() ? QString::fromLatin1(widget->metaObject()->className())
                                          : widget->objectName();
}

// Never returns null: a missing control ends the whole test program at once with its name, so
// callers use the result unchecked.
template<class T>
T *child(const QWidget *screen, const QString &name)
{
    T *found = screen->findChild<T *>(name);
    if (found == nullptr)
        qFatal("no control %s", qPrintable(name));
    return found;
}

// Builds the object names of control arrays: "txt" and 2 give "txt[2]".
QString indexed(const char *name, int i)
{
    return QStringLiteral("%1[%2]").arg(QLatin1String(name)).arg(i);
}

// "Back" and "Exit" are clicked less often than the rest, and "Start!" a
// little less, so that a session stays on a screen long enough to play a
// game or a whole drill there.
const QStringList kLeavingControls {
    QStringLiteral("btend"), QStringLiteral("Command1"), QStringLiteral("ended")};

// Labels and plain containers are left out; clickRandomControl reaches those only through its
// occasional click anywhere in the window.
bool isControl(const QWidget *widget)
{
    return qobject_cast<const QAbstractButton *>(widget) != nullptr
        || qobject_cast<const QLineEdit *>(widget) != nullptr
        || qobject_cast<const QAbstractItemView *>(widget) != nullptr;
}

// The size is tested first, so an empty text is never indexed. The range is ASCII, so digits of
// other scripts do not pass.
bool isSingleDigit(const QString &text)
{
    return text.size() == 1 && text[0] >= QLatin1Char('0') && text[0] <= QLatin1Char('9');
}

// The guess screen's controls, looked up once per opening.
struct GuessControls
{
    // The pointers belong to the screen and are good only while it lives. settle throws this
    // object away and looks the controls up again when another screen has opened.
    explicit GuessControls(const GuessForm &screen)
        : lb1(child<QLabel>(&screen, QStringLiteral("lb1")))
        , list1(child<QListWidget>(&screen, QStringLiteral("List1")))
    {
        for (int i = 0; i < DigitBoxes::kBoxCount; ++i)
            txt[static_cast<std::size_t>(i)] = child<QLineEdit>(&screen, indexed("txt", i));
    }

    std::array<QLineEdit *, DigitBoxes::kBoxCount> txt {};
    QLabel *lb1;
    QListWidget *list1;
};

// The memory trainer's controls, looked up once per opening.
struct TrainerControls
{
    struct Row
    {
        // The order of these members matters: the constructor below fills them by position.
        QLabel *rl;
        QLineEdit *num;
        QRadioButton *left;
        QRadioButton *right;
        QLineEdit *ans;
    };

    // The timer is looked up without child, so a missing one stays null and trainerFault reports
    // it with the seed and the last actions, where child would end the program.
    explicit TrainerControls(const Remember &screen)
        : delay(child<QLineEdit>(&screen, QStringLiteral("Text1")))
        , start(child<QAbstractButton>(&screen, QStringLiteral("Command2")))
        , timer(screen.findChild<QTimer *>(QStringLiteral("Timer1")))
    {
        for (int i = 0; i < RememberDrill::kRowCount; ++i) {
            rows[static_cast<std::size_t>(i)] = {child<QLabel>(&screen, indexed("rl", i)),
                child<QLineEdit>(&screen, indexed("num", i)),
                child<QRadioButton>(&screen, indexed("Option1", i)),
                child<QRadioButton>(&screen, indexed("Option2", i)),
                child<QLineEdit>(&screen, indexed("ans", i))};
        }
    }

    std::array<Row, RememberDrill::kRowCount> rows {};
    QLineEdit *delay;
    QAbstractButton *start;
    QTimer *timer;
};

} // namespace

// Each event goes through the same three steps: act picks and performs something, settle waits for
// the program and refreshes the looked-up controls, and fault compares screen and model. Problems
// noticed in the middle of an action are stored in members until fault reads them.
class TestRandomSession : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { dropOffscreenDialogWarnings(); }
    void init();
    void cleanup();
    void randomEventsKeepEveryScreenConsistent();

private:
    void act();
    void actInOneBatch();
    void pressRandomKey();
    void clickRandomControl();
    void typeDelay(const QString &delay, bool thenStart);
    void playTheRightMove();
    void guessTheSecret(GuessForm &screen);
    void answerTheOpenRow(Remember &screen);
    void wait();
    void closeByTheCloseBox();
    void settle();
    static bool inputHandled();
    void noteProgress();
    void click(QWidget *widget, const QPoint &where);
    void click(QWidget *widget) { click(widget, widget->rect().center()); }
    void key(const KeyStroke &stroke);
    void type(char character);
    void log(const QString &action);
    bool delayHoldsFocus() const;
    void expectFocusHeld(const QWidget *screen, const QString &action);

    QString fault() const;
    QString screenCountFault() const;
    QString guessFault(const GuessForm &screen) const;
    QString trainerFault(const Remember &screen) const;
    QString trainerRowFault(const Remember &screen, int row) const;
    QString failureReport(int event, const QString &fault) const;

    QWidget *openScreen() const { return m_switcher->currentWidget(); }
    static QWidget *focus() { return QApplication::focusWidget(); }

    quint32 m_seed = 0;
    // Declared before m_dialogs, which keeps a reference to it, so it is destroyed later. Every
    // random choice of the session is drawn from it; a draw added or removed anywhere changes all
    // that follows for a given seed.
    QRandomGenerator m_random;
    // Must outlive the switcher, which is built on it; cleanup and the order of declaration both
    // destroy the switcher first.
    std::unique_ptr<SessionDialogs> m_dialogs;
    std::unique_ptr<ScreenSwitcher> m_switcher;
    bool m_ended = false;
    // The latest opening decides this one, while m_inputStuck below stays set once it is set.
    bool m_inactive = false;
    bool m_inputStuck = false;
    QString m_heldFault;
    int m_heldChecks = 0;
    // A guarded pointer: it turns null when the screen is deleted, so a new screen that happens to
    // get the same address is not taken for the old one.
    QPointer<QWidget> m_lastScreen;
    // At most one of this and m_trainer is set after settle, and neither on the main menu. Code
    // tests m_trainer to learn whether the trainer's controls can be used.
    std::unique_ptr<GuessControls> m_guess;
    std::unique_ptr<TrainerControls> m_trainer;
    std::deque<QString> m_actions;
    int m_restarts = 0;
    // Minus one until some row has asked for an answer; rows count from 0.
    int m_deepestOpenRow = -1;
    int m_openings = 0;
    // While set, click, key and type post their input through InputBatch and return at once;
    // otherwise they deliver it and the program reacts before they return.
    bool m_batching = false;
    InputBatch m_batch;
    int m_batches = 0;
    QString m_batchFault;
};

void TestRandomSession::init()
{
    bool given = false;
    // Read as unsigned, since a printed seed may exceed the largest int. Text that is not such a
    // number leaves given false, and a random seed is used.
    const uint seed = qEnvironmentVariable("QUORBEL_STRESS_SEED").toUInt(&given);
    m_seed = given ? seed : QRandomGenerator::global()->generate();
    m_random.seed(m_seed);
    m_dialogs = std::make_unique<SessionDialogs>(m_random);
    m_switcher = std::make_unique<ScreenSwitcher>(*m_dialogs);
    // Only a flag is set here, as the signal comes from within the switcher's own work. settle
    // opens the main menu again later, once that work is over.
    connect(m_switcher.get(), &ScreenSwitcher::programEnded, this, [this] { m_ended = true; });
    m_switcher->showScreen(Screen::MainForm);
    QVERIFY(QTest::qWaitForWindowActive(openScreen()));
    // Registers the first screen as the last one seen and counts it as an opening, so that the
    // first action starts from the same state as the later ones.
    settle();
}

void TestRandomSession::cleanup()
{
    // The looked-up controls point into the switcher's screens, so they go before it.
    m_guess.reset();
    m_trainer.reset();
    m_switcher.reset();
    // Objects left to deleteLater wait for an event loop, and none runs here. Sending their
    // deletion now keeps them from surviving the test.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void TestRandomSession::randomEventsKeepEveryScreenConsistent()
{
    bool given = false;
    const int requested = qEnvironmentVariableIntValue("QUORBEL_STRESS_EVENTS", &given);
    // A missing, unreadable, zero or negative count means the default.
    const int events = given && requested > 0 ? requested : kDefaultEvents;
    QElapsedTimer clock;
    clock.start();
    int event = 0;
    for (; event < events && clock.elapsed() < kTimeBudgetMs; ++event) {
        act();
        settle();
        // Checked after every event, so that the last logged action is the one that broke
        // something. QVERIFY2 leaves the function on the first fault.
        const QString found = fault();
        QVERIFY2(found.isEmpty(), qPrintable(failureReport(event, found)));
    }
    // Reached only when every event passed. The figures show how deep the session went; a session
    // that never opened an answer row reports row -1.
    qInfo("seed %u: %d events in %lld ms (%d of them batches), %d screens opened, %d program "
          "ends, %lld messages, %d real dialogs, drill answers reached row %d, %d moves refused "
          "by the delay box",
        m_seed, event, clock.elapsed(), m_batches, m_openings, m_restarts,
        static_cast<long long>(m_dialogs->messages.size()), m_dialogs->realShown, m_deepestOpenRow,
        m_heldChecks);
}

void TestRandomSession::act()
{
    // The input box answers whatever the next "Change The Digits Of Number"
    // asks, cancelling included.
    if (m_dialogs->replies.isEmpty())
        m_dialogs->replies.append(kDigitCounts[m_random.bounded(kDigitCounts.size())]);
    // One event in sixteen is a batch, and a batch counts as a single event however many actions
    // it holds.
    if (m_random.bounded(16) == 0) {
        actInOneBatch();
        return;
    }

    // While a short-delay code is being shown, time passing is what moves the
    // drill on; once it is hidden, right answers take it down the rows.
    if (const auto *trainer = qobject_cast<const Remember *>(openScreen())) {
        // One time in three, a drill ticking every 50 ms or faster is just waited for. Slower ones
        // are left to the random actions, as waits of a few milliseconds would hardly move them.
        const RememberDrill &drill = trainer->drill();
        if (drill.timerRunning() && drill.interval() <= 50 && m_random.bounded(3) == 0) {
            wait();
            return;
        }
        // The whole code has been shown and the clock has stopped, so a row may be waiting for its
        // answer. One time in four it gets the right one; random keys alone would seldom go far
        // down the rows.
        if (!drill.timerRunning() && drill.stepNo() == RememberDrill::kRowCount
            && m_random.bounded(4) == 0) {
            playTheRightMove();
            return;
        }
    }
    // One roll shares out the actions: 50 in 100 are keys, 34 clicks, 5 typed delays, 7 right
    // moves and the rest waits, with closing at 1 in 400. Away from the trainer a roll of 86 fails
    // the m_trainer test and falls through to the right move, which then gets 12 in 100.
    const int roll = m_random.bounded(100);
    if (roll < 50) {
        pressRandomKey();
    } else if (roll < 84) {
        clickRandomControl();
    } else if (roll < 89 && m_trainer) {
        typeDelay(kDelays[m_random.bounded(kDelays.size())], m_random.bounded(3) != 0);
    } else if (roll < 96) {
        playTheRightMove();
    } else if (roll < 99 || m_random.bounded(4) != 0) {
        wait();
    } else {
        closeByTheCloseBox();
    }
}

// A few actions posted together, chosen against the screen open before any
// of them, and read by the program in one go.
void TestRandomSession::actInOneBatch()
{
    // The upper bound is excluded, so a batch holds 2 to 5 actions. A right guess posts many
    // inputs but counts as one of them.
    const int actions = m_random.bounded(2, 6);
    ++m_batches;
    log(QStringLiteral("%1 actions in one batch:").arg(actions));
    m_batching = true;
    for (int i = 0; i < actions; ++i) {
        // The trainer's right move would start a drill anew; on the other
        // screens it is a winning guess or a menu button.
        const int roll = m_random.bounded(10);
        // Half are keys and four in ten are clicks. The remaining tenth is a right move, or one
        // more click on the trainer.
        if (roll < 5)
            pressRandomKey();
        else if (roll < 9 || m_trainer)
            clickRandomControl();
        else
            playTheRightMove();
    }
    m_batching = false;
    log(QStringLiteral("end of the batch"));
    m_batch.end();
    // Waits for the dialogs too: a real one opened by the batch runs its nested loop inside this
    // wait and is answered there by its DialogAnswerer.
    const bool delivered = QTest::qWaitFor(
        [this] { return m_batch.delivered() && QApplication::activeModalWidget() == nullptr; });
    // The first failure is kept, since later ones may only follow from it.
    if (!delivered && m_batchFault.isEmpty())
        m_batchFault = QStringLiteral("a batch was never delivered, or left a dialog open");
}

void TestRandomSession::pressRandomKey()
{
    // Seven in ten are characters. One is taken off the array's size so that its closing null is
    // never typed.
    if (m_random.bounded(10) < 7)
        type(kCharacters[m_random.bounded(static_cast<int>(sizeof kCharacters) - 1)]);
    else
        key(kSpecialKeys[m_random.bounded(static_cast<quint32>(kSpecialKeys.size()))]);
}

void TestRandomSession::clickRandomControl()
{
    QList<QWidget *> controls;
    // Goes by what is visible and enabled now. In a batch that is the state before any of it is
    // handled, so a target may be hidden by the time its click arrives.
    for (QWidget *widget : openScreen()->findChildren<QWidget *>()) {
        if (widget->isVisible() && widget->isEnabled() && isControl(widget)
            && (!kLeavingControls.contains(widget->objectName()) || m_random.bounded(8) == 0)
            && (widget->objectName() != QLatin1String("Command2") || m_random.bounded(3) == 0))
            controls.append(widget);
    }
    // Now and then anywhere in the window, labels and bare background too.
    if (controls.isEmpty() || m_random.bounded(8) == 0)
        controls = {openScreen()};
    QWidget *target = controls[m_random.bounded(controls.size())];
    // An item view takes mouse input on its viewport, the inner widget that draws the items, so
    // the click has to be aimed there.
    if (auto *list = qobject_cast<QAbstractItemView *>(target))
        target = list->viewport();
    const QRect area = target->rect();
    // The bounds are excluded, which keeps the point inside: a width of 80 gives 0 to 79.
    const QPoint where = m_random.bounded(2) == 0
        ? area.center()
        : QPoint(m_random.bounded(area.width()), m_random.bounded(area.height()));
    click(target, where);
}

// Needs the trainer to be open, with m_trainer filled. Selecting all and deleting first makes the
// box hold just the new delay; an empty delay leaves it empty.
void TestRandomSession::typeDelay(const QString &delay, bool thenStart)
{
    click(m_trainer->delay);
    key({Qt::Key_A, Qt::ControlModifier, "Ctrl+A"});
    key({Qt::Key_Backspace, Qt::NoModifier, "Backspace"});
    for (const QChar c : delay)
        type(c.toLatin1());
    if (thenStart)
        click(m_trainer->start);
}

// Reads the answer out of the model and enters it through the controls, so that sessions reach
// wins and finished drills that chance would rarely give.
void TestRandomSession::playTheRightMove()
{
    if (auto *guess = qobject_cast<GuessForm *>(openScreen())) {
        guessTheSecret(*guess);
    } else if (auto *trainer = qobject_cast<Remember *>(openScreen())) {
        answerTheOpenRow(*trainer);
    } else {
        const char *buttons[] = {"guess", "rememberbt"};
        click(child<QAbstractButton>(openScreen(), QLatin1String(buttons[m_random.bounded(2)])));
    }
}

// Relies on the boxes moving the focus on after each key: key and type look up the focused widget
// anew every time. With four digits in play that makes one click, four Backspaces, four digits and
// Return.
void TestRandomSession::guessTheSecret(GuessForm &screen)
{
    const GuessGame &game = screen.game();
    click(m_guess->txt[0]);
    // Every key empties its box and moves on, wrapping from the last box in
    // play to the first: numNo of them leave the row empty, focus on box 0.
    for (int i = 0; i < game.numNo(); ++i)
        key({Qt::Key_Backspace, Qt::NoModifier, "Backspace"});
    for (const char digit : game.ans())
        type(digit);
    key({Qt::Key_Return, Qt::NoModifier, "Return"});
}

void TestRandomSession::answerTheOpenRow(Remember &screen)
{
    const RememberDrill &drill = screen.drill();
    int open = -1;
    // When several rows show their answers, the last of them is the one still to be filled, so the
    // loop runs on to the end.
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        if (drill.rows()[static_cast<std::size_t>(row)].answerShown)
            open = row;
    }
    // With nothing to answer, or the code still being shown, the useful move is to start a new
    // short drill.
    if (open < 0 || drill.timerRunning()) {
        typeDelay(QStringLiteral("0.01"), true);
        return;
    }
    const auto index = static_cast<std::size_t>(open);
    const TrainerControls::Row &row = m_trainer->rows[index];
    click(drill.codeDir()[index] == "Left" ? row.left : row.right);
    // Choosing the side may already have put the focus in the answer box. A click is sent only
    // where it has not, and only to a box that can take it.
    if (focus() != row.ans && row.ans->isEnabled())
        click(row.ans);
    for (const char digit : drill.rows()[index].digitText)
        type(digit);
}

void TestRandomSession::wait()
{
    // 1 to 11 ms. The wait runs the event loop, so a drill started with a delay of 0.01 can tick
    // during it.
    const int ms = m_random.bounded(1, 12);
    log(QStringLiteral("wait %1 ms").arg(ms));
    QTest::qWait(ms);
}

// Closes the window directly, without passing any key or click through the program. The name is
// logged first, while the screen is certain to exist.
void TestRandomSession::closeByTheCloseBox()
{
    log(QStringLiteral("close box of %1").arg(nameOf(openScreen())));
    openScreen()->close();
}

// The next action comes once the program has handled this one, as a player
// waits to see it: the input the program keeps while a screen or a dialog
// is being opened is delivered by then. Otherwise a click sent through the
// window would wait in the program's input queue while the next key, sent
// straight to a widget, went ahead of it.
bool TestRandomSession::inputHandled()
{
    // Gives input just posted the chance to reach the program's queue; without it the queue might
    // look idle only because nothing had arrived yet.
    QCoreApplication::processEvents();
    return QTest::qWaitFor([] { return !InputQueue::instance().isBusy(); });
}

void TestRandomSession::settle()
{
    // Once input has been stuck the wait is skipped, since fault will report it anyway.
    m_inputStuck = m_inputStuck || !inputHandled();
    // Done before a possible restart or new lookup, while the screen the action worked on may
    // still be open.
    noteProgress();
    if (m_ended) {
        // The program would end here; start it again, as the player would.
        m_ended = false;
        ++m_restarts;
        log(QStringLiteral("program ended; started again"));
        m_switcher->showScreen(Screen::MainForm);
    }
    QWidget *screen = openScreen();
    // With the same screen still open, the controls looked up earlier remain good. With none open
    // there is nothing to look up, and screenCountFault will report it.
    if (screen == nullptr || screen == m_lastScreen)
        return;
    m_lastScreen = screen;
    ++m_openings;
    m_inactive = !QTest::qWaitForWindowActive(screen);
    // Opening a screen can hold input back as well, so the queue is waited for a second time
    // before anything is checked.
    m_inputStuck = m_inputStuck || !inputHandled();
    m_guess.reset();
    m_trainer.reset();
    if (auto *guess = qobject_cast<GuessForm *>(screen))
        m_guess = std::make_unique<GuessControls>(*guess);
    if (auto *trainer = qobject_cast<Remember *>(screen))
        m_trainer = std::make_unique<TrainerControls>(*trainer);
}

// Feeds only the summary. The search starts below the deepest row seen so far, so the figure never
// goes down, even when a new drill starts at the top.
void TestRandomSession::noteProgress()
{
    const auto *trainer = qobject_cast<const Remember *>(openScreen());
    if (trainer == nullptr)
        return;
    for (int row = m_deepestOpenRow + 1; row < RememberDrill::kRowCount; ++row) {
        if (trainer->drill().rows()[static_cast<std::size_t>(row)].answerShown)
            m_deepestOpenRow = row;
    }
}

void TestRandomSession::click(QWidget *widget, const QPoint &where)
{
    if (m_batching) {
        log(QStringLiteral("  click %1 at %2,%3")
                .arg(nameOf(widget))
                .arg(where.x())
                .arg(where.y()));
        InputBatch::click(widget, where);
        return;
    }
    // Asked before the click, which may change both the focus and the text. Clicking the delay box
    // itself proves nothing, so it is left out.
    const bool held = delayHoldsFocus() && widget != m_trainer->delay;
    // Kept for comparing addresses only; the click may close this screen, so it must not be used
    // afterwards.
    const QWidget *screen = openScreen();
    // Put together beforehand because the widget may be gone once the click has been handled.
    const QString action =
        QStringLiteral("click %1 at %2,%3").arg(nameOf(widget)).arg(where.x()).arg(where.y());
    log(action);
    QTest::mouseClick(widget, Qt::LeftButton, Qt::NoModifier, where);
    if (held)
        expectFocusHeld(screen, action);
}

void TestRandomSession::key(const KeyStroke &stroke)
{
    if (m_batching) {
        log(QStringLiteral("  %1").arg(QLatin1String(stroke.name)));
        // Sent to the window, not to the focused widget: earlier input in the batch may move the
        // focus before this key is read.
        InputBatch::key(
            openScreen(), stroke.key, stroke.modifiers, textOf(stroke.key, stroke.modifiers));
        return;
    }
    QWidget *target = focus() != nullptr ? focus() : openScreen();
    // Only these two keys are meant to move the focus, so only they put the refusal to the test.
    const bool held =
        delayHoldsFocus() && (stroke.key == Qt::Key_Tab || stroke.key == Qt::Key_Backtab);
    const QWidget *screen = openScreen();
    const QString action =
        QStringLiteral("%1 to %2").arg(QLatin1String(stroke.name), nameOf(target));
    log(action);
    QTest::keyClick(target, stroke.key, stroke.modifiers);
    if (held)
        expectFocusHeld(screen, action);
}

// Whether the delay box has the focus with a delay it refuses to let go of:
// anything but one number from 0 to 11 seconds.
bool TestRandomSession::delayHoldsFocus() const
{
    // Between a change of screen and the next settle, m_trainer still points at the old screen's
    // controls. Comparing the screens first keeps those from being read.
    if (!m_trainer || openScreen() != m_lastScreen || focus() != m_trainer->delay)
        return false;
    // Needs a name of its own: the view below does not own the characters and would otherwise
    // point at a temporary already destroyed.
    const QByteArray text = m_trainer->delay->text().toUtf8();
    const std::string_view delay(text.constData(), static_cast<std::size_t>(text.size()));
    const double seconds = textValue(delay);
    // "0.01" lets the focus go; "12" is above 11 and holds it, as does "-1".
    return !isNumberText(delay) || seconds < 0.0 || seconds > 11.0;
}

void TestRandomSession::expectFocusHeld(const QWidget *screen, const QString &action)
{
    // Lets focus changes or a change of screen that were only posted take effect before they are
    // looked for.
    QCoreApplication::processEvents();
    ++m_heldChecks;
    // An action such as typeDelay makes several moves before fault is asked, so the first failure
    // is kept along with the move that caused it.
    if (!m_heldFault.isEmpty())
        return;
    if (openScreen() != screen)
        m_heldFault = QStringLiteral("%1 left the screen past a refused delay").arg(action);
    else if (focus() != m_trainer->delay)
        m_heldFault = QStringLiteral("%1 took the focus from a refused delay to %2")
                          .arg(action, nameOf(focus()));
}

void TestRandomSession::type(char character)
{
    if (m_batching) {
        log(QStringLiteral("  '%1'").arg(QLatin1Char(character)));
        const QChar typed = QLatin1Char(character);
        // The key is named by the capital letter and the case is carried by Shift and the text:
        // 'a' is Key_A with text "a", 'A' the same key with Shift. '+' is sent as a shifted key
        // too.
        const bool shifted = typed.isUpper() || character == '+';
        InputBatch::key(openScreen(), static_cast<Qt::Key>(typed.toUpper().unicode()),
            shifted ? Qt::ShiftModifier : Qt::NoModifier, typed);
        return;
    }
    // Without a focused widget the key goes to the screen itself, so no press is lost.
    QWidget *target = focus() != nullptr ? focus() : openScreen();
    log(QStringLiteral("'%1' to %2").arg(QLatin1Char(character)).arg(nameOf(target)));
    QTest::keyClick(target, character);
}

void TestRandomSession::log(const QString &action)
{
    // Only the newest 25 entries are kept; the oldest drops out when one more arrives. Each move
    // inside an action takes an entry, so a right guess fills several.
    m_actions.push_back(action);
    if (m_actions.size() > kActionsReported)
        m_actions.pop_front();
}

QString TestRandomSession::failureReport(int event, const QString &fault) const
{
    // Both %1 marks take the seed. The fault goes in last, so that a percent sign within it cannot
    // be taken for a mark.
    QString report = QStringLiteral("seed %1 (QUORBEL_STRESS_SEED=%1 replays it), event %2: %3\n"
                                    "last actions:")
                         .arg(m_seed)
                         .arg(event)
                         .arg(fault);
    for (const QString &action : m_actions)
        report += QStringLiteral("\n  ") + action;
    return report;
}

QString TestRandomSession::fault() const
{
    // The order matters: failures to settle come first, because the comparisons further down mean
    // little while the program is still busy. The screens' own checks come last and rely on settle
    // having looked up their controls.
    if (m_inactive)
        return QStringLiteral("the new screen %1 never became active").arg(nameOf(openScreen()));
    if (m_inputStuck)
        return QStringLiteral("input kept waiting in the program's queue");
    if (!m_heldFault.isEmpty())
        return m_heldFault;
    if (!m_batchFault.isEmpty())
        return m_batchFault;
    if (QString found = screenCountFault(); !found.isEmpty())
        return found;
    // No focus at all is accepted; only a focus in some other window is a fault.
    if (focus() != nullptr && focus()->window() != openScreen())
        return QStringLiteral("the focus is on %1, outside the open screen").arg(nameOf(focus()));
    if (const auto *guess = qobject_cast<const GuessForm *>(openScreen()))
        return guessFault(*guess);
    if (const auto *trainer = qobject_cast<const Remember *>(openScreen()))
        return trainerFault(*trainer);
    return {};
}

QString TestRandomSession::screenCountFault() const
{
    int screens = 0;
    // Counts the screens that exist, hidden ones too, so an old screen that was hidden but never
    // deleted is caught.
    for (const QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<const MainForm *>(widget) || qobject_cast<const GuessForm *>(widget)
            || qobject_cast<const Remember *>(widget))
            ++screens;
    }
    if (screens != 1)
        return QStringLiteral("%1 screens exist").arg(screens);
    const QWidget *open = openScreen();
    if (open == nullptr || !open->isVisible())
        return QStringLiteral("the open screen is not shown");
    // The first check has shown that the one screen is of these three kinds, so what is neither of
    // the first two is taken for the trainer.
    const Screen kind = qobject_cast<const MainForm *>(open) ? Screen::MainForm
        : qobject_cast<const GuessForm *>(open)              ? Screen::GuessForm
                                                             : Screen::Remember;
    if (m_switcher->currentScreen() != kind)
        return QStringLiteral("the switcher names another screen than the one open");
    return {};
}

// Checks the model's range first, since the box checks below are measured against it.
QString TestRandomSession::guessFault(const GuessForm &screen) const
{
    const GuessGame &game = screen.game();
    const int digits = game.numNo();
    if (digits < 2 || digits > 5)
        return QStringLiteral("numNo is %1").arg(digits);
    // Gathers the digits seen so far. Each box adds a single character, so finding a box's text in
    // here means that digit occurs twice.
    QString held;
    for (int i = 0; i < DigitBoxes::kBoxCount; ++i) {
        const QLineEdit *box = m_guess->txt[static_cast<std::size_t>(i)];
        const bool inPlay = i < digits;
        // With three digits in play, boxes 0 to 2 must be shown and enabled and boxes 3 and 4
        // neither. isVisibleTo asks about the box within its screen, whether or not the window
        // itself is showing.
        if (box->isVisibleTo(&screen) != inPlay || box->isEnabled() != inPlay)
            return QStringLiteral("box %1 is shown or enabled against numNo %2").arg(i).arg(digits);
        if (!inPlay || box->text().isEmpty())
            continue;
        if (!isSingleDigit(box->text()))
            return QStringLiteral("box %1 holds \"%2\"").arg(i).arg(box->text());
        if (held.contains(box->text()))
            return QStringLiteral("two boxes hold %1").arg(box->text());
        held += box->text();
    }
    if (m_guess->lb1->text() != QString::number(game.serialNo()))
        return QStringLiteral("the counter shows %1, the game counts %2")
            .arg(m_guess->lb1->text())
            .arg(game.serialNo());
    const int lines = m_guess->list1->count();
    // The counter names the attempt about to be made, so it starts at 1 beside an empty history,
    // and 4 goes with three lines.
    if (m_guess->lb1->text().toInt() - 1 != lines)
        return QStringLiteral("counter %1 beside %2 history lines")
            .arg(m_guess->lb1->text())
            .arg(lines);
    const QString secret = QString::fromStdString(game.ans());
    // A set drops repeats: "3353" has four characters but leaves two in the set, so it fails for
    // four digits.
    if (secret.size() != digits || QSet<QChar>(secret.begin(), secret.end()).size() != digits)
        return QStringLiteral("the secret \"%1\" does not have %2 distinct digits")
            .arg(secret)
            .arg(digits);
    if (lines > 0) {
        static const QRegularExpression line(QStringLiteral("^(\\d+)--->(\\d)A(\\d)B$"));
        const QString last = m_guess->list1->item(lines - 1)->text();
        const QRegularExpressionMatch match = line.match(last);
        // With four digits "1234--->1A2B" passes: four digits guessed, and 1 + 2 is not above 4.
        // Only the newest line is read.
        if (!match.hasMatch() || match.captured(1).size() != digits
            || match.captured(2).toInt() + match.captured(3).toInt() > digits)
            return QStringLiteral("history line \"%1\" with %2 digits").arg(last).arg(digits);
    }
    return {};
}

QString TestRandomSession::trainerFault(const Remember &screen) const
{
    const RememberDrill &drill = screen.drill();
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        if (QString found = trainerRowFault(screen, row); !found.isEmpty())
            return QStringLiteral("row %1: %2").arg(row).arg(found);
    }
    // kRowCount itself is allowed: act takes it to mean that every row of the code has been shown.
    if (drill.stepNo() < 0 || drill.stepNo() > RememberDrill::kRowCount)
        return QStringLiteral("stepNo is %1").arg(drill.stepNo());
    // A drill can count as running with an interval of 0; the timer must then be idle, so both are
    // needed to expect ticks.
    const bool ticking = drill.timerRunning() && drill.interval() > 0;
    // Without this test for null, the interval check below could read a timer that was not found.
    if (m_trainer->timer == nullptr || m_trainer->timer->isActive() != ticking)
        return QStringLiteral("the timer runs against the drill");
    if (ticking && m_trainer->timer->interval() != drill.interval())
        return QStringLiteral("the timer ticks every %1 ms, the drill asks for %2")
            .arg(m_trainer->timer->interval())
            .arg(drill.interval());
    return {};
}

QString TestRandomSession::trainerRowFault(const Remember &screen, int row) const
{
    const DrillRow &state = screen.drill().rows()[static_cast<std::size_t>(row)];
    const TrainerControls::Row &shown = m_trainer->rows[static_cast<std::size_t>(row)];
    // The word and the digit appear together, so either one differing from the drill is a fault.
    if (shown.rl->isVisibleTo(&screen) != state.codeShown
        || shown.num->isVisibleTo(&screen) != state.codeShown)
        return QStringLiteral("the code is shown against the drill");
    // Compared for hidden rows too, so a stale text is found before the row is shown.
    if (shown.rl->text() != QString::fromStdString(state.dirWord)
        || shown.num->text() != QString::fromStdString(state.digitText))
        return QStringLiteral("the code shows %1 %2").arg(shown.rl->text(), shown.num->text());
    // This box only displays the code and must be disabled whatever the drill is doing.
    if (shown.num->isEnabled())
        return QStringLiteral("the code's digit box takes typing");
    if (shown.left->isVisibleTo(&screen) != state.answerShown
        || shown.right->isVisibleTo(&screen) != state.answerShown
        || shown.ans->isVisibleTo(&screen) != state.answerShown)
        return QStringLiteral("the answer is shown against the drill");
    if (shown.ans->isEnabled() != state.answerEnabled)
        return QStringLiteral("the answer box is enabled against the drill");
    // Each button is compared by itself, so when the drill holds neither side both must be
    // unchecked.
    if (shown.left->isChecked() != (state.choice == Choice::Left)
        || shown.right->isChecked() != (state.choice == Choice::Right))
        return QStringLiteral("the options show another choice than the drill's");
    // Catches typing that reached the box but not the drill, or the other way round.
    if (shown.ans->text() != QString::fromStdString(state.answerText))
        return QStringLiteral("the answer box holds \"%1\", the drill \"%2\"")
            .arg(shown.ans->text(), QString::fromStdString(state.answerText));
    return {};
}

QUORBEL_TEST_MAIN(TestRandomSession)
#include "tst_randomsession.moc"
