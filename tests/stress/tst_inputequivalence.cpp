// Random input given to the whole program twice: once slowly, each piece
// after the program has handled the one before, and once in a single batch,
// all of it posted before the program reads any, as a busy machine delivers
// it. Both must end the same: the screen shown, the dialog open, the boxes,
// the history, the drill's rows and the focus.
//
// The input is keys, sent where the window system sends them (slowly: to
// the window in front; in the batch: to the window that was in front when
// the batch began), whole or a press or a release alone, clicks on the
// controls of the screen the session starts on, the window manager's close
// request for its window, and an assistive tool's writes and actions on
// its controls. The real dialogs
// run, with their nested event loops. The secrets and the code come from a
// script, the same in both runs. A session in which the trainer's clock
// ticked depends on time and is not compared.
//
// QUORBEL_STRESS_SEED=n replays the sessions of a run, and with
// QUORBEL_STRESS_SESSION=i only its session i; each failure prints its seed,
// its session and its input.

#include "guessform.h"
#include "inputbatch.h"
#include "inputqueue.h"
#include "offscreenwarnings.h"
#include "qtdialogs.h"
#include "randomsource.h"
#include "remember.h"
#include "screenswitcher.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QAbstractButton>
#include <QAccessible>
#include <QAccessibleActionInterface>
#include <QApplication>
#include <QElapsedTimer>
#include <QInputDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPointer>
#include <QRandomGenerator>
#include <QTest>
#include <QTimer>

#include <array>
#include <deque>
#include <functional>
#include <iterator>
#include <memory>

using namespace quorbel;
using Screen = ScreenSwitcher::Screen;

namespace {

constexpr int kMostSessions = 400;
constexpr qint64 kTimeBudgetMs = 8000;
constexpr int kLongestSession = 14;
constexpr int kScriptedDraws = 400;

enum class Start { MainMenu, Guess, Trainer, TrainerAnswering };

struct Input
{
    enum class Kind { Key, Press, Release, Click, Write, Action, Close };
    Kind kind = Kind::Key;
    Qt::Key key = Qt::Key_unknown;
    Qt::KeyboardModifiers modifiers;
    QString text; ///< a key's text, or what a write writes
    QString control; ///< what a click, a write or an action is aimed at
    QString action; ///< the accessible action's name

    QString describe() const
    {
        switch (kind) {
        case Kind::Key:
            return QStringLiteral("key %1").arg(QKeySequence(key | modifiers).toString());
        case Kind::Press:
            return QStringLiteral("press of %1").arg(QKeySequence(key | modifiers).toString());
        case Kind::Release:
            return QStringLiteral("release of %1").arg(QKeySequence(key | modifiers).toString());
        case Kind::Close:
            return QStringLiteral("close request");
        case Kind::Click:
            return QStringLiteral("click %1").arg(control);
        case Kind::Write:
            return QStringLiteral("write '%1' into %2").arg(text, control);
        case Kind::Action:
            return QStringLiteral("%1 %2").arg(action, control);
        }
        return {};
    }
};

struct Session
{
    Start start = Start::MainMenu;
    QList<Input> inputs;
};

struct KeyChoice
{
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char *text;
};

// Digits most of all, since they are what both exercises take, and the
// keys that open, close and move between things.
const KeyChoice kKeys[] = {
    {Qt::Key_0, {}, "0"},
    {Qt::Key_1, {}, "1"},
    {Qt::Key_2, {}, "2"},
    {Qt::Key_3, {}, "3"},
    {Qt::Key_4, {}, "4"},
    {Qt::Key_5, {}, "5"},
    {Qt::Key_6, {}, "6"},
    {Qt::Key_7, {}, "7"},
    {Qt::Key_8, {}, "8"},
    {Qt::Key_9, {}, "9"},
    {Qt::Key_A, {}, "a"},
    {Qt::Key_Return, {}, "\r"},
    {Qt::Key_Return, {}, "\r"},
    {Qt::Key_Space, {}, " "},
    {Qt::Key_Space, {}, " "},
    {Qt::Key_Escape, {}, "\x1b"},
    {Qt::Key_F1, {}, ""},
    {Qt::Key_Tab, {}, "\t"},
    {Qt::Key_Tab, {}, "\t"},
    {Qt::Key_Backtab, Qt::ShiftModifier, ""},
    {Qt::Key_Backspace, {}, "\b"},
    {Qt::Key_Left, {}, ""},
    {Qt::Key_Right, {}, ""},
};

// What a click may be aimed at, on the screen a session starts on. "Start!"
// is left out: a drill started with a short delay would tick in one run and
// not in the other. So are boxes that may hold more text than they show: a
// click in one sets the caret where the text was last drawn, and a busy
// program has not drawn it since the keys before; the assistive tool's
// focus action stands for those clicks.
QStringList clickable(Start start)
{
    switch (start) {
    case Start::MainMenu:
        return {"guess", "guess", "rememberbt", "rememberbt", "ended"};
    case Start::Guess:
        return {
            "txt[0]", "txt[1]", "txt[3]", "btOk", "btSet", "btSet", "btReset", "btend", "List1"};
    case Start::Trainer:
        return {"Command1"};
    case Start::TrainerAnswering:
        return {"Command1", "Option1[0]", "Option2[0]", "Option1[1]"};
    }
    return {};
}

// What an assistive tool's action may be aimed at.
QStringList actionable(Start start)
{
    switch (start) {
    case Start::MainMenu:
        return clickable(start);
    case Start::Guess:
        return {"txt[0]", "txt[2]", "btOk", "btSet", "btReset", "btend"};
    case Start::Trainer:
        return {"Command1", "Text1"};
    case Start::TrainerAnswering:
        return {"Command1", "Text1", "Option1[0]", "Option2[0]", "ans[0]"};
    }
    return {};
}

QStringList writable(Start start)
{
    switch (start) {
    case Start::MainMenu:
        return {};
    case Start::Guess:
        return {"txt[0]", "txt[1]", "txt[2]"};
    case Start::Trainer:
        return {"Text1"};
    case Start::TrainerAnswering:
        return {"ans[0]", "ans[0]", "Text1"};
    }
    return {};
}

template<class T>
const T &pick(QRandomGenerator &random, const QList<T> &choices)
{
    return choices[static_cast<qsizetype>(random.bounded(static_cast<quint32>(choices.size())))];
}

Input randomInput(QRandomGenerator &random, Start start)
{
    Input input;
    const int kind = static_cast<int>(random.bounded(13u));
    const QStringList targets = clickable(start);
    const QStringList boxes = writable(start);
    if (kind < 8 || targets.isEmpty()) {
        const KeyChoice &key = kKeys[random.bounded(static_cast<quint32>(std::size(kKeys)))];
        if (kind == 6)
            input.kind = Input::Kind::Press;
        else if (kind == 7)
            input.kind = Input::Kind::Release;
        input.key = key.key;
        input.modifiers = key.modifiers;
        input.text = QString::fromLatin1(key.text);
    } else if (kind == 8) {
        input.kind = Input::Kind::Close;
    } else if (kind < 11) {
        input.kind = Input::Kind::Click;
        input.control = pick(random, targets);
    } else if (kind < 12 && !boxes.isEmpty()) {
        input.kind = Input::Kind::Write;
        input.control = pick(random, boxes);
        input.text = pick(random, QStringList {"1", "5", "7", "12", " ", "a", "3"});
    } else {
        input.kind = Input::Kind::Action;
        input.control = pick(random, actionable(start));
        const bool isBox = input.control.startsWith(QLatin1String("txt"))
            || input.control.startsWith(QLatin1String("ans")) || input.control == "Text1";
        input.action = isBox ? QAccessibleActionInterface::setFocusAction()
            : input.control.startsWith(QLatin1String("Option"))
            ? QAccessibleActionInterface::toggleAction()
            : QAccessibleActionInterface::pressAction();
    }
    return input;
}

Session randomSession(QRandomGenerator &random)
{
    Session session;
    session.start = static_cast<Start>(random.bounded(4u));
    const int length = 1 + static_cast<int>(random.bounded(static_cast<quint32>(kLongestSession)));
    for (int i = 0; i < length; ++i)
        session.inputs << randomInput(random, session.start);
    return session;
}

QString startName(Start start)
{
    switch (start) {
    case Start::MainMenu:
        return QStringLiteral("the main menu");
    case Start::Guess:
        return QStringLiteral("the guess screen");
    case Start::Trainer:
        return QStringLiteral("the trainer");
    case Start::TrainerAnswering:
        return QStringLiteral("the trainer, answering");
    }
    return {};
}

QString nameOf(const QWidget *widget)
{
    return widget != nullptr ? widget->objectName() : QStringLiteral("-");
}

QString boxText(const QWidget *screen, const QString &name)
{
    const auto *box = screen->findChild<QLineEdit *>(name);
    return box->isVisible() ? QStringLiteral("[%1]").arg(box->text()) : QStringLiteral("_");
}

QString guessState(const GuessForm &guess)
{
    QString state = QStringLiteral("%1 digits, attempt %2, boxes ")
                        .arg(guess.game().numNo())
                        .arg(guess.game().serialNo());
    for (int i = 0; i < 5; ++i)
        state += boxText(&guess, QStringLiteral("txt[%1]").arg(i));
    const auto *list = guess.findChild<QListWidget *>(QStringLiteral("List1"));
    QStringList lines;
    for (int line = 0; line < list->count(); ++line)
        lines << list->item(line)->text();
    return state + QStringLiteral(", history {%1}").arg(lines.join(u' '));
}

QString trainerState(const Remember &trainer)
{
    const RememberDrill &drill = trainer.drill();
    QString state = QStringLiteral("delay %1, step %2%3, rows")
                        .arg(boxText(&trainer, QStringLiteral("Text1")))
                        .arg(drill.stepNo())
                        .arg(drill.timerRunning() ? QStringLiteral(" ticking") : QString());
    for (int row = 0; row < RememberDrill::kRowCount; ++row) {
        const DrillRow &shown = drill.rows()[static_cast<std::size_t>(row)];
        if (!shown.codeShown && !shown.answerShown)
            continue;
        state += QStringLiteral(" %1:").arg(row);
        state += shown.codeShown ? QStringLiteral("c") : QString();
        state += shown.answerShown ? QStringLiteral("a") : QString();
        state += shown.answerEnabled ? QStringLiteral("e") : QString();
        state += QStringLiteral("%1'%2'")
                     .arg(static_cast<int>(shown.choice))
                     .arg(QString::fromStdString(shown.answerText));
    }
    return state;
}

QString dialogState()
{
    QWidget *dialog = QApplication::activeModalWidget();
    if (dialog == nullptr)
        return QStringLiteral("no dialog");
    if (const auto *input = qobject_cast<QInputDialog *>(dialog)) {
        return QStringLiteral("input box '%1' holding '%2'")
            .arg(input->labelText(), input->textValue());
    }
    if (const auto *box = qobject_cast<QMessageBox *>(dialog))
        return QStringLiteral("message '%1'").arg(box->text());
    return QStringLiteral("dialog %1").arg(nameOf(dialog));
}

QString programState(const ScreenSwitcher &switcher, bool ended)
{
    if (ended)
        return QStringLiteral("ended");
    const QWidget *screen = switcher.currentWidget();
    if (screen == nullptr)
        return QStringLiteral("no screen");
    QString state = nameOf(screen) + QStringLiteral(", focus ") + nameOf(screen->focusWidget())
        + QStringLiteral(", ") + dialogState();
    if (const auto *guess = qobject_cast<const GuessForm *>(screen))
        state += QStringLiteral(", ") + guessState(*guess);
    else if (const auto *trainer = qobject_cast<const Remember *>(screen))
        state += QStringLiteral(", ") + trainerState(*trainer);
    return state;
}

// Lets the program run until condition holds, without the pauses of
// QTest::qWaitFor: the sessions are many and short.
bool spinUntil(const std::function<bool()> &condition)
{
    QElapsedTimer clock;
    clock.start();
    while (!condition()) {
        if (clock.elapsed() > 5000)
            return false;
        QCoreApplication::processEvents();
    }
    return true;
}

// Counts the ticks of every trainer shown while it exists.
class TickCounter : public QObject
{
public:
    int ticks = 0;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() != QEvent::Show || watched->objectName() != QLatin1String("remember"))
            return false;
        if (auto *timer = watched->findChild<QTimer *>(QStringLiteral("Timer1"))) {
            connect(timer, &QTimer::timeout, this, [this] { ++ticks; });
        }
        return false;
    }
};

/**
 * One session, given once: slowly or in one batch. Everything after the
 * start runs from a timer, since the dialogs' nested loops run on the
 * stack of whatever opened them: the next slow input goes out from within
 * them, and the end state is read there.
 */
class Run : public QObject
{
public:
    enum class Pace { Slow, Batch };

    Run(const Session &session, Pace pace, const std::deque<float> &draws)
        : m_session(session)
        , m_pace(pace)
    {
        RandomSource::global().scriptDraws(draws);
        m_switcher = std::make_unique<ScreenSwitcher>(m_dialogs);
        connect(m_switcher.get(), &ScreenSwitcher::programEnded, this, [this] { m_ended = true; });
        qApp->installEventFilter(&m_ticks);
    }

    ~Run() override
    {
        qApp->removeEventFilter(&m_ticks);
        m_switcher.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        RandomSource::global().clearScript();
    }

    /// Opens the session's first screen; false when it did not come.
    bool open()
    {
        m_switcher->showScreen(Screen::MainForm);
        if (!spinUntil([this] { return screen()->isActiveWindow(); }))
            return false;
        if (m_session.start != Start::MainMenu && !clickToOpen())
            return false;
        if (m_session.start == Start::TrainerAnswering) {
            // The code is shown at once and hidden, as if watched; a drill
            // started again from here does not tick while the session runs.
            TrainerSteps::startDrill(screen(), QStringLiteral("0.001"));
            const auto answering = [this] {
                return screen()->findChild<QWidget *>(QStringLiteral("Option1[0]"))->isVisible();
            };
            if (!spinUntil(answering))
                return false;
            TrainerSteps::typeDelay(screen(), QStringLiteral("11"));
        }
        m_ticks.ticks = 0;
        return true;
    }

    /// Gives the input, then reads the end state and closes what is open.
    void go()
    {
        m_initial = screen();
        if (m_pace == Pace::Batch) {
            for (const Input &input : std::as_const(m_session.inputs))
                send(input, m_initial);
        }
        m_next = m_pace == Pace::Batch ? m_session.inputs.size() : 0;
        m_batch.end();
        // Whenever the program has nothing else to do.
        m_pulse.setInterval(0);
        connect(&m_pulse, &QTimer::timeout, this, &Run::pulse);
        m_pulse.start();
    }

    bool finished() const { return m_finished; }
    const QString &endState() const { return m_endState; }
    bool ticked() const { return m_ticks.ticks > 0; }

private:
    QWidget *screen() const { return m_switcher->currentWidget(); }

    bool clickToOpen()
    {
        const bool guess = m_session.start == Start::Guess;
        auto *button = screen()->findChild<QAbstractButton *>(
            guess ? QStringLiteral("guess") : QStringLiteral("rememberbt"));
        QTest::mouseClick(button, Qt::LeftButton);
        const Screen target = guess ? Screen::GuessForm : Screen::Remember;
        return spinUntil([this, target] {
            return m_switcher->currentScreen() == target && screen()->isActiveWindow();
        });
    }

    // Everything sent so far has been handled, up to a dialog now waiting
    // for the player.
    bool settled() const { return m_batch.delivered() && !InputQueue::instance().isBusy(); }

    void pulse()
    {
        if (!settled())
            return;
        if (m_next < m_session.inputs.size()) {
            // Slowly: to the window in front now, as a player who waits for
            // each screen and dialog types.
            QWidget *front = QApplication::activeModalWidget();
            if (front == nullptr)
                front = screen();
            send(m_session.inputs[m_next++], front);
            m_batch.end();
            return;
        }
        if (m_endState.isEmpty())
            m_endState = programState(*m_switcher, m_ended);
        // Closed one at a time: closing one may open the next.
        if (QWidget *dialog = QApplication::activeModalWidget()) {
            QTest::keyClick(dialog, Qt::Key_Escape);
            m_batch.end();
            return;
        }
        m_pulse.stop();
        m_finished = true;
    }

    // Keys go to keysTo's window; the rest to the controls of the screen
    // the session started on, while it exists.
    void send(const Input &input, QWidget *keysTo)
    {
        const bool press = input.kind == Input::Kind::Press;
        if (input.kind == Input::Kind::Key) {
            if (keysTo != nullptr)
                InputBatch::key(keysTo, input.key, input.modifiers, input.text);
            return;
        }
        if (press || input.kind == Input::Kind::Release) {
            if (keysTo != nullptr)
                InputBatch::keyEdge(keysTo, press, input.key, input.modifiers, input.text);
            return;
        }
        if (!m_initial)
            return;
        if (input.kind == Input::Kind::Close) {
            InputBatch::closeRequest(m_initial);
            return;
        }
        // Hidden or not: a click at its place goes to whatever is there, and
        // an assistive tool may name a control that is hidden.
        QWidget *control = m_initial->findChild<QWidget *>(input.control);
        if (control == nullptr)
            return;
        switch (input.kind) {
        case Input::Kind::Click:
            InputBatch::click(control, control->rect().center());
            break;
        case Input::Kind::Write:
            InputBatch::call(control, [control, text = input.text] {
                QAccessible::queryAccessibleInterface(control)->setText(QAccessible::Value, text);
            });
            break;
        case Input::Kind::Action:
            InputBatch::call(control, [control, action = input.action] {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(control);
                if (accessible->actionInterface() != nullptr)
                    accessible->actionInterface()->doAction(action);
            });
            break;
        case Input::Kind::Key:
        case Input::Kind::Press:
        case Input::Kind::Release:
        case Input::Kind::Close:
            break;
        }
    }

    const Session &m_session;
    Pace m_pace;
    QtDialogs m_dialogs;
    std::unique_ptr<ScreenSwitcher> m_switcher;
    TickCounter m_ticks;
    InputBatch m_batch;
    QTimer m_pulse;
    QPointer<QWidget> m_initial;
    qsizetype m_next = 0;
    bool m_ended = false;
    bool m_finished = false;
    QString m_endState;
};

} // namespace

class TestInputEquivalence : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { dropOffscreenDialogWarnings(); }
    void slowAndBatchedEndTheSame();

private:
    QString runOnce(
        const Session &session, Run::Pace pace, const std::deque<float> &draws, bool &ticked);
};

QString TestInputEquivalence::runOnce(
    const Session &session, Run::Pace pace, const std::deque<float> &draws, bool &ticked)
{
    QElapsedTimer t;
    t.start();
    Run run(session, pace, draws);
    if (!run.open())
        return QStringLiteral("the session's first screen did not open");
    run.go();
    if (!spinUntil([&run] { return run.finished(); }))
        return QStringLiteral("did not come to rest: ") + run.endState();
    ticked = ticked || run.ticked();
    return run.endState();
}

void TestInputEquivalence::slowAndBatchedEndTheSame()
{
    // Read as the unsigned number a failure prints: half the seeds are past
    // an int's range.
    bool seeded = false;
    const quint32 seed = qEnvironmentVariable("QUORBEL_STRESS_SEED").toUInt(&seeded);
    const quint32 base = seeded ? seed : QRandomGenerator::global()->generate();
    QElapsedTimer clock;
    clock.start();
    bool one = false;
    const int only = qEnvironmentVariableIntValue("QUORBEL_STRESS_SESSION", &one);
    const int first = one ? only : 0;
    const int end = one ? only + 1 : kMostSessions;
    for (int i = first; i < end && clock.elapsed() < kTimeBudgetMs; ++i) {
        const std::array<quint32, 2> sessionSeed {base, static_cast<quint32>(i)};
        QRandomGenerator random(sessionSeed.data(), sessionSeed.size());
        const Session session = randomSession(random);
        std::deque<float> draws;
        for (int draw = 0; draw < kScriptedDraws; ++draw)
            draws.push_back(static_cast<float>(random.generateDouble()));

        bool ticked = false;
        const QString slow = runOnce(session, Run::Pace::Slow, draws, ticked);
        const QString batch = runOnce(session, Run::Pace::Batch, draws, ticked);
        if (ticked || slow == batch)
            continue;
        QStringList inputs;
        for (const Input &input : session.inputs)
            inputs << input.describe();
        const QString replay = QStringLiteral("QUORBEL_STRESS_SEED=%1, session %2, from %3: ")
                                   .arg(base)
                                   .arg(i)
                                   .arg(startName(session.start));
        const QString ends = QStringLiteral("\n   slowly: %1\n   batched: %2").arg(slow, batch);
        QFAIL(qPrintable(replay + inputs.join(QStringLiteral(", ")) + ends));
    }
}

QUORBEL_TEST_MAIN(TestInputEquivalence)
#include "tst_inputequivalence.moc"
