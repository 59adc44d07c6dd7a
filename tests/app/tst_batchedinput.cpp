// Input that reaches the program in one batch, as from a busy machine, a
// script or an assistive device: every press, release and key of a row is
// posted to the program's windows before the event loop runs, so that the
// program reads them all in one go, while the program's real dialogs run
// their nested event loops. A dialog is closed only once the whole batch has
// been delivered. Each row ends where the same input typed slowly ends, with
// one screen (or the program's end), no dialog left open and a program that
// still answers; the address sanitizer build checks that nothing was freed
// twice or leaked.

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
#include <QDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <functional>
#include <memory>
#include <utility>

using namespace quorbel;
using Screen = ScreenSwitcher::Screen;

namespace {

const QString kInputBoxTitle = QStringLiteral("The Author Say：");
const QString kMessageTitle = QStringLiteral("The Author Say:");

// The object names of the screens, the titles of the dialogs, in the order
// they are shown.
class ShowLog : public QObject
{
public:
    QStringList shown;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        auto *widget = qobject_cast<QWidget *>(watched);
        if (event->type() == QEvent::Show && widget != nullptr && widget->isWindow()) {
            shown << (qobject_cast<QDialog *>(widget) != nullptr ? widget->windowTitle()
                                                                 : widget->objectName());
        }
        return false;
    }
};

} // namespace

class TestBatchedInput : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { dropOffscreenDialogWarnings(); }
    void init();
    void cleanup();

    void oneBatch_data();
    void oneBatch();
    void typedAhead_data();
    void typedAhead();
    void keysArrivingAsTheScreenOpens_data();
    void keysArrivingAsTheScreenOpens();
    void keysAScreenReaderHearsFirst_data();
    void keysAScreenReaderHearsFirst();
    void straightToAWidgetUnderItsDialog_data();
    void straightToAWidgetUnderItsDialog();
    void noTickAfterBack();

private:
    void openScreen(Screen screen);
    void runBatch(Screen from, const QStringList &batch);
    void post(const QStringList &batch);
    void postOnceSettled(const QStringList &rest);
    void postClick(const QString &name);
    void typeDigits(QWidget *window, const QString &digits);
    void closeDialogsAfterTheBatch(const QString &clickFirst = QString());
    void checkEnd(Screen ends, const QStringList &shown, const QStringList &clicked, int leftOpen);
    void expectAnswer();
    QWidget *screen() const { return m_switcher->currentWidget(); }
    /// The open screen's control of that name; a missing one fails the row,
    /// and the caller returns when QTest::currentTestFailed().
    template<class T = QWidget>
    T *control(const QString &name) const
    {
        T *found = screen() != nullptr ? screen()->findChild<T *>(name) : nullptr;
        if (found == nullptr)
            QTest::qFail(qPrintable(QStringLiteral("no control ") + name), __FILE__, __LINE__);
        return found;
    }
    void recordClicks();

    QtDialogs m_dialogs;
    std::unique_ptr<ScreenSwitcher> m_switcher;
    std::unique_ptr<QSignalSpy> m_ended;
    std::unique_ptr<ShowLog> m_log;
    std::unique_ptr<InputBatch> m_batch;
    std::unique_ptr<QTimer> m_closer;
    std::unique_ptr<QTimer> m_settler;
    /// The buttons of the screen under test whose clicks arrived, in order.
    QStringList m_clicked;
    /// The dialogs the batch left open, which the test closed.
    int m_dialogsLeftOpen = 0;
};

void TestBatchedInput::init()
{
    m_switcher = std::make_unique<ScreenSwitcher>(m_dialogs);
    m_ended = std::make_unique<QSignalSpy>(m_switcher.get(), &ScreenSwitcher::programEnded);
    m_log = std::make_unique<ShowLog>();
    m_batch = std::make_unique<InputBatch>();
    m_clicked.clear();
    m_dialogsLeftOpen = 0;
    // The secrets of the guess screen: 5678, and 567 for a new game of 3
    // digits, which no guess of the rows can win.
    RandomSource::global().scriptDraws({0.55f, 0.65f, 0.75f, 0.85f, 0.55f, 0.65f, 0.75f});
    m_switcher->showScreen(Screen::MainForm);
    QVERIFY(QTest::qWaitForWindowActive(screen()));
}

void TestBatchedInput::cleanup()
{
    RandomSource::global().clearScript();
    m_closer.reset();
    m_settler.reset();
    qApp->removeEventFilter(m_log.get());
    m_switcher.reset();
    m_ended.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(QApplication::topLevelWidgets().isEmpty());
}

void TestBatchedInput::openScreen(Screen target)
{
    if (target == Screen::MainForm)
        return;
    QWidget *button = control(
        target == Screen::GuessForm ? QStringLiteral("guess") : QStringLiteral("rememberbt"));
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(m_switcher->currentScreen(), target);
    QVERIFY(QTest::qWaitForWindowActive(screen()));
}

// Every click that reaches a button of the screen under test, by name: what
// a screen that has asked to be left must no longer take. A click is noted
// when its handler returns, which for one that opens a dialog is after the
// clicks taken meanwhile; the rows compare the names sorted.
void TestBatchedInput::recordClicks()
{
    for (QAbstractButton *button : screen()->findChildren<QAbstractButton *>()) {
        connect(button, &QAbstractButton::clicked, this,
            [this, name = button->objectName()] { m_clicked << name; });
    }
}

// Steps: "click NAME" (to the screen's window, at the control);
// "key KEY" (KEY F1, Tab, Backtab, Space, Escape or Return, to the focus of
// the screen's window); "down KEY" and "up KEY" (its press or its release
// alone); "settle" (the program handles what came so far, as when the rest
// comes a moment later); "close" (the window manager's close request for
// the screen's window); "type DIGITS" (likewise); "secret" (the guess screen's
// secret and Return, to the focus, which the digit boxes move on from box
// to box); "write NAME TEXT" and "press NAME" (what an assistive tool does
// through the control's accessible interface, in its turn).
void TestBatchedInput::post(const QStringList &batch)
{
    struct Key
    {
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    static const QMap<QString, Key> keys {
        {QStringLiteral("F1"), {Qt::Key_F1, Qt::NoModifier, QString()}},
        {QStringLiteral("Tab"), {Qt::Key_Tab, Qt::NoModifier, QStringLiteral("\t")}},
        {QStringLiteral("Backtab"), {Qt::Key_Backtab, Qt::ShiftModifier, QString()}},
        {QStringLiteral("Space"), {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")}},
        {QStringLiteral("Escape"), {Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b")}},
        {QStringLiteral("Return"), {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")}},
    };
    for (const QString &step : batch) {
        const QStringList words = step.split(QLatin1Char(' '));
        const QString &verb = words[0];
        if (verb == QLatin1String("click")) {
            postClick(words[1]);
        } else if (verb == QLatin1String("key")) {
            QVERIFY2(keys.contains(words[1]), qPrintable(step));
            const Key key = keys.value(words[1]);
            InputBatch::key(screen(), key.key, key.modifiers, key.text);
        } else if (verb == QLatin1String("down") || verb == QLatin1String("up")) {
            QVERIFY2(keys.contains(words[1]), qPrintable(step));
            const Key key = keys.value(words[1]);
            InputBatch::keyEdge(
                screen(), verb == QLatin1String("down"), key.key, key.modifiers, key.text);
        } else if (verb == QLatin1String("settle")) {
            postOnceSettled(batch.mid(batch.indexOf(step) + 1));
            return;
        } else if (verb == QLatin1String("close")) {
            InputBatch::closeRequest(screen());
        } else if (verb == QLatin1String("type")) {
            typeDigits(screen(), words[1]);
        } else if (verb == QLatin1String("write") || verb == QLatin1String("press")) {
            QWidget *target = control(words[1]);
            QVERIFY(target != nullptr);
            // A write of a blank is a blank: "write txt[0]  " writes " ".
            const QString text = step.section(QLatin1Char(' '), 2);
            InputBatch::call(target, [target, verb, text] {
                QAccessibleInterface *accessible = QAccessible::queryAccessibleInterface(target);
                if (verb == QLatin1String("write"))
                    accessible->setText(QAccessible::Value, text);
                else
                    accessible->actionInterface()->doAction(
                        QAccessibleActionInterface::pressAction());
            });
        } else {
            QCOMPARE(verb, QStringLiteral("secret"));
            const auto *guess = qobject_cast<GuessForm *>(screen());
            QVERIFY(guess != nullptr);
            typeDigits(screen(), QString::fromStdString(guess->game().ans()));
            InputBatch::key(screen(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
        }
        if (QTest::currentTestFailed())
            return;
    }
    m_batch->end();
}

// The rest of the batch, once what came so far is delivered and nothing
// waits: from within a dialog's loop, if it opened one.
void TestBatchedInput::postOnceSettled(const QStringList &rest)
{
    auto sofar = std::make_shared<InputBatch>();
    sofar->end();
    m_settler = std::make_unique<QTimer>();
    m_settler->setInterval(5);
    connect(m_settler.get(), &QTimer::timeout, this, [this, sofar, rest] {
        if (!sofar->delivered() || InputQueue::instance().isBusy())
            return;
        m_settler->stop();
        post(rest);
    });
    m_settler->start();
}

void TestBatchedInput::typeDigits(QWidget *window, const QString &digits)
{
    for (const QChar digit : digits)
        InputBatch::key(window, static_cast<Qt::Key>(digit.unicode()), Qt::NoModifier, digit);
}

void TestBatchedInput::postClick(const QString &name)
{
    QWidget *button = control(name);
    QVERIFY(button != nullptr);
    InputBatch::click(button, button->rect().center());
}

// Closes every dialog that opens, by Escape as a player would, but only once
// the whole batch has been delivered and nothing waits to be: until then
// the dialog is open while the rest of the batch arrives. The dialogs
// closed here are counted. With clickFirst, the first dialog is closed only
// after a click straight on that control of the screen beneath, past the
// window that the dialog blocks.
void TestBatchedInput::closeDialogsAfterTheBatch(const QString &clickFirst)
{
    m_closer = std::make_unique<QTimer>();
    m_closer->setInterval(5);
    auto straight = std::make_shared<QString>(clickFirst);
    connect(m_closer.get(), &QTimer::timeout, this, [this, straight] {
        if (!m_batch->delivered() || InputQueue::instance().hasWaiting())
            return;
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog == nullptr || !dialog->isVisible())
            return;
        if (!straight->isEmpty()) {
            QWidget *beneath = control(std::exchange(*straight, QString()));
            if (beneath != nullptr)
                QTest::mouseClick(beneath, Qt::LeftButton);
            return;
        }
        ++m_dialogsLeftOpen;
        QTest::keyClick(dialog, Qt::Key_Escape);
    });
    m_closer->start();
}

// The open screen still takes a click: its first button leads on.
void TestBatchedInput::expectAnswer()
{
    const Screen from = m_switcher->currentScreen();
    const Screen to = from == Screen::MainForm ? Screen::GuessForm : Screen::MainForm;
    const QString name = from == Screen::MainForm ? QStringLiteral("guess")
        : from == Screen::GuessForm               ? QStringLiteral("btend")
                                                  : QStringLiteral("Command1");
    QWidget *button = control(name);
    QVERIFY(button != nullptr);
    QTest::mouseClick(button, Qt::LeftButton);
    QTRY_COMPARE(m_switcher->currentScreen(), to);
}

void TestBatchedInput::oneBatch_data()
{
    QTest::addColumn<Screen>("from");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<Screen>("ends");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<int>("leftOpen");

    const auto row = [](const char *name, Screen from, const QStringList &batch, Screen ends,
                         const QStringList &shown, const QStringList &clicked, int leftOpen = 0) {
        QTest::newRow(name) << from << batch << ends << shown << clicked << leftOpen;
    };
    const QStringList menu {QStringLiteral("mainform")};
    row("Back + Change digits", Screen::GuessForm, {"click btend", "click btSet"}, Screen::MainForm,
        menu, {"btend"});
    row("Back + Back", Screen::GuessForm, {"click btend", "click btend"}, Screen::MainForm, menu,
        {"btend"});
    row("trainer: Back + Start!", Screen::Remember, {"click Command1", "click Command2"},
        Screen::MainForm, menu, {"Command1"});
    row("Guess a Number + Train To Memorize", Screen::MainForm, {"click guess", "click rememberbt"},
        Screen::GuessForm, {"guessform"}, {"guess"});
    row("Guess a Number + Exit", Screen::MainForm, {"click guess", "click ended"},
        Screen::GuessForm, {"guessform"}, {"guess"});
    row("Exit + Guess a Number", Screen::MainForm, {"click ended", "click guess"}, Screen::None, {},
        {"ended"});
    // The click on "Back" takes the focus with it. The keys go to the main
    // menu, as typed there: Tab from "Train To Memorize" to "Exit", and F1
    // there asks for nothing.
    row("Back + Tab + F1", Screen::GuessForm, {"click btend", "key Tab", "key F1"},
        Screen::MainForm, menu, {"btend"});
    // The first Space presses "Train To Memorize", which has the focus on the
    // main menu, the second "Back" on the trainer.
    row("Back + Space + Space", Screen::GuessForm, {"click btend", "key Space", "key Space"},
        Screen::MainForm, {"mainform", "remember", "mainform"}, {"btend"});
    // A blank written into Digit 1 just before "Back" is typed there, not on
    // the main menu, where it would press "Train To Memorize".
    row("a blank written into Digit 1 + Back", Screen::GuessForm, {"write txt[0]  ", "click btend"},
        Screen::MainForm, menu, {"btend"});
    row("Back + Start! pressed by an assistive tool", Screen::Remember,
        {"click Command1", "press Command2"}, Screen::MainForm, menu, {"Command1"});
    // With a dialog open, the window takes no input: "Back" is lost.
    row("winning guess + Back", Screen::GuessForm, {"secret", "click btend"}, Screen::GuessForm,
        {kMessageTitle}, {}, 1);
    // A Space held down as the guess screen opens is let go where the queue
    // does not see it; Space typed later on the main menu still presses
    // "Train To Memorize".
    row("Guess a Number + Space held, Back, Space", Screen::MainForm,
        {"click guess", "down Space", "settle", "click btend", "settle", "key Space"},
        Screen::Remember, {"guessform", "mainform", "remember"}, {"guess"});
    // Qt drops the close request under the message box, typed slowly; the
    // Escape that closes the box leaves the guess screen open.
    row("F1 + close box", Screen::GuessForm, {"key F1", "close"}, Screen::GuessForm,
        {kMessageTitle}, {}, 1);
    // The cancelled input box is followed by the invalid-entry message.
    row("Change digits + Back", Screen::GuessForm, {"click btSet", "click btend"},
        Screen::GuessForm, {kInputBoxTitle, kMessageTitle}, {"btSet"}, 2);
}

void TestBatchedInput::oneBatch()
{
    QFETCH(Screen, from);
    QFETCH(QStringList, batch);
    QFETCH(Screen, ends);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, clicked);
    QFETCH(int, leftOpen);

    openScreen(from);
    if (QTest::currentTestFailed())
        return;
    closeDialogsAfterTheBatch();
    runBatch(from, batch);
    if (QTest::currentTestFailed())
        return;
    checkEnd(ends, shown, clicked, leftOpen);
}

void TestBatchedInput::checkEnd(
    Screen ends, const QStringList &shown, const QStringList &clicked, int leftOpen)
{
    QCOMPARE(m_log->shown, shown);
    m_clicked.sort();
    QCOMPARE(m_clicked, clicked);
    QCOMPARE(m_dialogsLeftOpen, leftOpen);
    QCOMPARE(m_switcher->currentScreen(), ends);
    QCOMPARE(m_ended->size(), ends == Screen::None ? 1 : 0);
    const QList<QWidget *> windows = QApplication::topLevelWidgets();
    QCOMPARE(windows, ends == Screen::None ? QList<QWidget *> {} : QList<QWidget *> {screen()});
    if (ends != Screen::None)
        expectAnswer();
}

// Keys that come in one batch with the click or key that opens a screen or
// a dialog go where they would have gone typed a moment later.
void TestBatchedInput::typedAhead_data()
{
    QTest::addColumn<Screen>("from");
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("digits");
    QTest::addColumn<QStringList>("history");

    QTest::newRow("Guess a Number, a guess and Return")
        << Screen::MainForm << QStringList {"click guess", "type 1234", "key Return"}
        << QStringList {"guessform"} << 4 << QStringList {"1234--->0A0B"};
    QTest::newRow("Change digits, 5 and Return")
        << Screen::GuessForm << QStringList {"click btSet", "type 5", "key Return"}
        << QStringList {kInputBoxTitle} << 5 << QStringList {};
    // Space presses the help's OK button, which acts on the release: the
    // Return after it scores the guess typed before.
    QTest::newRow("a guess, F1, Space closes the help, Return scores")
        << Screen::GuessForm << QStringList {"type 1234", "key F1", "key Space", "key Return"}
        << QStringList {kMessageTitle} << 4 << QStringList {"1234--->0A0B"};
    // Shift+Tab back into the input box's line selects its text, so the 5
    // replaces the 3.
    // Space let go only once the help has taken its press.
    QTest::newRow("a guess, F1, Space pressed, Space let go later, Return scores")
        << Screen::GuessForm
        << QStringList {"type 1234", "key F1", "down Space", "settle", "up Space", "key Return"}
        << QStringList {kMessageTitle} << 4 << QStringList {"1234--->0A0B"};
    QTest::newRow("Change digits, 3, Tab, Shift+Tab, 5 and Return")
        << Screen::GuessForm
        << QStringList {"click btSet", "type 3", "key Tab", "key Backtab", "type 5", "key Return"}
        << QStringList {kInputBoxTitle} << 5 << QStringList {};
    QTest::newRow("F1, then Return closes the help")
        << Screen::GuessForm << QStringList {"key F1", "key Return"} << QStringList {kMessageTitle}
        << 4 << QStringList {};
    QTest::newRow("Change digits, 3, Return, then a guess of 3 digits and Return")
        << Screen::GuessForm
        << QStringList {"click btSet", "type 3", "key Return", "type 120", "key Return"}
        << QStringList {kInputBoxTitle} << 3 << QStringList {"120--->"};
    // Six Tabs from the first box reach "Change The Digits Of Number"; the
    // 5 and Return go into the input box its Space opens.
    const QStringList toChangeDigits {"click guess", "key Tab", "key Tab", "key Tab", "key Tab",
        "key Tab", "key Tab", "key Space", "type 5", "key Return"};
    QTest::newRow("Guess a Number, Tab to Change digits, Space, 5 and Return")
        << Screen::MainForm << toChangeDigits << QStringList {"guessform", kInputBoxTitle} << 5
        << QStringList {};
    // A wrong number of digits: the message after the input box takes the
    // Return typed after the one that closed the input box.
    QTest::newRow("Change digits, 7, Return, Return closes the message")
        << Screen::GuessForm << QStringList {"click btSet", "type 7", "key Return", "key Return"}
        << QStringList {kInputBoxTitle, kMessageTitle} << 4 << QStringList {};
}

void TestBatchedInput::typedAhead()
{
    QFETCH(Screen, from);
    QFETCH(QStringList, batch);
    QFETCH(QStringList, shown);
    QFETCH(int, digits);
    QFETCH(QStringList, history);

    openScreen(from);
    if (QTest::currentTestFailed())
        return;
    closeDialogsAfterTheBatch();
    runBatch(from, batch);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_log->shown, shown);
    QCOMPARE(m_dialogsLeftOpen, 0);
    QCOMPARE(m_switcher->currentScreen(), Screen::GuessForm);
    const auto *guess = qobject_cast<GuessForm *>(screen());
    QCOMPARE(guess->game().numNo(), digits);
    const auto *list = guess->findChild<QListWidget *>(QStringLiteral("List1"));
    QTRY_COMPARE(list->count(), history.size());
    for (int line = 0; line < history.size(); ++line)
        QVERIFY2(list->item(line)->text().startsWith(history[line]),
            qPrintable(list->item(line)->text()));
}

// 1 and 2 come with the click that opens the guess screen, 3, 4 and Return
// reach the program as it switches: the guess is scored as typed, 1234,
// whichever window the window system sent them to. The press of the 3 may
// still be aimed at the main menu's window, on show under the guess screen's
// until that is active, and its release at the guess screen's.
void TestBatchedInput::keysArrivingAsTheScreenOpens_data()
{
    QTest::addColumn<bool>("threePressedOnTheMenu");
    QTest::newRow("all at the new window") << false;
    QTest::newRow("the press of 3 at the menu's window as it goes") << true;
}

void TestBatchedInput::keysArrivingAsTheScreenOpens()
{
    QFETCH(bool, threePressedOnTheMenu);

    class OnShow : public QObject
    {
    public:
        std::function<void(QWidget *)> guessShown;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            auto *widget = qobject_cast<QWidget *>(watched);
            if (widget == nullptr || !widget->isWindow())
                return false;
            if (event->type() == QEvent::Show && widget->objectName() == QLatin1String("guessform")
                && guessShown)
                std::exchange(guessShown, nullptr)(widget);
            return false;
        }
    } watch;
    const auto three = [](QWidget *window, QEvent::Type type) {
        QWindow *handle = window->windowHandle();
        QMetaObject::invokeMethod(
            handle,
            [handle, type] {
                QKeyEvent key(type, Qt::Key_3, Qt::NoModifier, QStringLiteral("3"));
                QCoreApplication::sendEvent(handle, &key);
            },
            Qt::QueuedConnection);
    };
    watch.guessShown = [this, three, threePressedOnTheMenu](QWidget *guess) {
        if (threePressedOnTheMenu) {
            QWidget *menu = nullptr;
            for (QWidget *window : QApplication::topLevelWidgets()) {
                if (window->objectName() == QLatin1String("mainform") && window->isVisible())
                    menu = window;
            }
            QVERIFY2(menu != nullptr, "the main menu's window is gone as the guess screen shows");
            three(menu, QEvent::KeyPress);
            three(guess, QEvent::KeyRelease);
        } else
            typeDigits(guess, QStringLiteral("3"));
        typeDigits(guess, QStringLiteral("4"));
        InputBatch::key(guess, Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"));
    };
    qApp->installEventFilter(&watch);
    runBatch(Screen::MainForm, {"click guess", "type 12"});
    qApp->removeEventFilter(&watch);
    if (QTest::currentTestFailed())
        return;
    QCOMPARE(m_switcher->currentScreen(), Screen::GuessForm);
    const auto *list = screen()->findChild<QListWidget *>(QStringLiteral("List1"));
    QTRY_COMPARE(list->count(), 1);
    QVERIFY2(list->item(0)->text().startsWith(QLatin1String("1234--->")),
        qPrintable(list->item(0)->text()));
}

// Keys that Qt's accessibility bridge takes at the window while a screen
// reader listens, and hands back once the reader has answered, keep their
// place before a click that came after them: the click waits.
void TestBatchedInput::keysAScreenReaderHearsFirst_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("click");
    QTest::addColumn<QString>("digit1");
    QTest::addColumn<QString>("focus");
    QTest::newRow("2, a click on Digit 2") << QStringLiteral("2") << QStringLiteral("txt[1]")
                                           << QStringLiteral("2") << QStringLiteral("txt[1]");
    QTest::newRow("4, a click on the history") << QStringLiteral("4") << QStringLiteral("List1")
                                               << QStringLiteral("4") << QStringLiteral("List1");
}

void TestBatchedInput::keysAScreenReaderHearsFirst()
{
    QFETCH(QString, key);
    QFETCH(QString, click);
    QFETCH(QString, digit1);
    QFETCH(QString, focus);

    // What the bridge does with the window system's keys: takes them at the
    // window and hands a copy back a moment later.
    class ReaderAsksFirst : public QObject
    {
    public:
        int away = 0;

    protected:
        bool eventFilter(QObject *watched, QEvent *event) override
        {
            if (!watched->isWindowType() || !event->spontaneous()
                || (event->type() != QEvent::KeyPress && event->type() != QEvent::KeyRelease))
                return false;
            const QPointer<QObject> to(watched);
            const std::shared_ptr<QEvent> copy(static_cast<QKeyEvent *>(event)->clone());
            ++away;
            QTimer::singleShot(20, this, [this, to, copy] {
                --away;
                if (to)
                    QCoreApplication::sendEvent(to, copy.get());
            });
            return true;
        }
    } reader;

    openScreen(Screen::GuessForm);
    if (QTest::currentTestFailed())
        return;
    QWidget *target = control(click);
    QVERIFY(target != nullptr);
    qApp->installEventFilter(&reader);
    const auto removeReader = qScopeGuard([&reader] { qApp->removeEventFilter(&reader); });
    // The queue's filter goes first again, as while any input waits: the
    // reader's comes after it, as the queue keeps the bridge's.
    InputQueue::instance().hold();
    InputQueue::instance().release();
    QWindow *window = screen()->windowHandle();
    QTest::keyClick(window, key.at(0).toLatin1());
    QTest::mouseClick(
        window, Qt::LeftButton, Qt::NoModifier, target->mapTo(screen(), target->rect().center()));
    QTRY_COMPARE(reader.away, 0);
    QCOMPARE(control<QLineEdit>(QStringLiteral("txt[0]"))->text(), digit1);
    QWidget *focused = QApplication::focusWidget();
    QCOMPARE(focused != nullptr ? focused->objectName() : QString(), focus);
}

// Input sent straight to a widget, past the window a dialog blocks (a test
// tool, or an assistive tool that bypasses the window), is the one way to
// reach a screen under its own dialog. A "Back" so clicked is taken, and the
// switch waits until the screen's dialogs are closed; a second dialog asked
// for meanwhile is not shown.
void TestBatchedInput::straightToAWidgetUnderItsDialog_data()
{
    QTest::addColumn<QStringList>("batch");
    QTest::addColumn<QString>("clickStraight");
    QTest::addColumn<Screen>("ends");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<int>("leftOpen");

    QTest::newRow("winning guess, then Back")
        << QStringList {"secret"} << QStringLiteral("btend") << Screen::MainForm
        << QStringList {kMessageTitle, "mainform"} << QStringList {"btend"} << 1;
    // The cancelled input box is followed by the invalid-entry message, which
    // the handler opens after "Back" was taken.
    QTest::newRow("Change digits, then Back")
        << QStringList {"click btSet"} << QStringLiteral("btend") << Screen::MainForm
        << QStringList {kInputBoxTitle, kMessageTitle, "mainform"} << QStringList {"btSet", "btend"}
        << 2;
    QTest::newRow("Change digits twice")
        << QStringList {"click btSet"} << QStringLiteral("btSet") << Screen::GuessForm
        << QStringList {kInputBoxTitle, kMessageTitle} << QStringList {"btSet", "btSet"} << 2;
}

void TestBatchedInput::straightToAWidgetUnderItsDialog()
{
    QFETCH(QStringList, batch);
    QFETCH(QString, clickStraight);
    QFETCH(Screen, ends);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, clicked);
    QFETCH(int, leftOpen);

    openScreen(Screen::GuessForm);
    if (QTest::currentTestFailed())
        return;
    closeDialogsAfterTheBatch(clickStraight);
    runBatch(Screen::GuessForm, batch);
    if (QTest::currentTestFailed())
        return;
    checkEnd(ends, shown, clicked, leftOpen);
}

// Posts the batch on the open screen and waits until it has been
// delivered, every dialog is closed and the switch it asked for has
// followed.
void TestBatchedInput::runBatch(Screen from, const QStringList &batch)
{
    if (m_switcher->currentScreen() != from)
        openScreen(from);
    if (QTest::currentTestFailed())
        return;
    recordClicks();
    qApp->installEventFilter(m_log.get());
    post(batch);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(m_batch->delivered());
    QTRY_VERIFY(!InputQueue::instance().isBusy());
    QTRY_VERIFY(QApplication::activeModalWidget() == nullptr);
    // The switch a request left queued.
    QCoreApplication::sendPostedEvents();
}

// A screen asked to be left gets no tick: the drill would go on under a
// screen that is about to go.
void TestBatchedInput::noTickAfterBack()
{
    openScreen(Screen::Remember);
    if (QTest::currentTestFailed())
        return;
    auto *remember = qobject_cast<Remember *>(screen());
    TrainerSteps::startDrill(remember, QStringLiteral("0.001"));
    QVERIFY(remember->drill().timerRunning());

    bool asked = false;
    int ticksAfter = 0;
    connect(remember, &ExerciseScreen::backClicked, this, [&asked] { asked = true; });
    auto *timer = control<QTimer>(QStringLiteral("Timer1"));
    QVERIFY(timer != nullptr);
    connect(timer, &QTimer::timeout, this, [&asked, &ticksAfter] { ticksAfter += asked ? 1 : 0; });
    postClick(QStringLiteral("Command1"));
    // The millisecond timer is due when the click arrives, and would tick
    // between the request and the switch; no event is handled meanwhile.
    while (timer->remainingTime() > 0)
        continue;
    QTRY_COMPARE(m_switcher->currentScreen(), Screen::MainForm);
    QVERIFY(asked);
    QCOMPARE(ticksAfter, 0);
}

QUORBEL_TEST_MAIN(TestBatchedInput)
#include "tst_batchedinput.moc"
