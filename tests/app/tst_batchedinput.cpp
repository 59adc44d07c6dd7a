// Input that reaches the program in one batch, as from a busy machine, a
// script or an assistive device: every press, release and key of a row is
// posted before the event loop runs, so that the program reads them all in
// one go, while the program's real dialogs run their nested event loops. A
// dialog is closed only once the whole batch has been delivered. Each row
// ends with one screen (or the program's end), no dialog left open and a
// program that still answers; the address sanitizer build checks that
// nothing was freed twice or leaked.

#include "guessform.h"
#include "inputbatch.h"
#include "offscreenwarnings.h"
#include "qtdialogs.h"
#include "randomsource.h"
#include "remember.h"
#include "screenswitcher.h"
#include "testmain.h"
#include "trainersteps.h"
#include "typedahead.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDialog>
#include <QLineEdit>
#include <QListWidget>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QWindow>

#include <memory>

using namespace quorbel;
using Screen = ScreenSwitcher::Screen;
using Delivery = InputBatch::Delivery;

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

Q_DECLARE_METATYPE(InputBatch::Delivery)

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
    void noTickAfterBack();

private:
    void openScreen(Screen screen);
    void runBatch(Screen from, const QStringList &batch, Delivery delivery);
    void post(const QStringList &batch, Delivery delivery);
    void postClick(const QString &name, Delivery delivery);
    void typeDigits(const QString &digits);
    void closeDialogsAfterTheBatch();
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

// Steps: "click NAME"; "key KEY [NAME]" (KEY F1, Tab or Return: to the
// focus of the screen's window, or to NAME when posted to widgets); "type
// DIGITS" (to the focus of the screen's window); "secret" (the guess
// screen's secret and Return, to the focus, which the digit boxes move on
// from box to box).
void TestBatchedInput::post(const QStringList &batch, Delivery delivery)
{
    static const QMap<QString, std::pair<Qt::Key, QString>> keys {
        {QStringLiteral("F1"), {Qt::Key_F1, QString()}},
        {QStringLiteral("Tab"), {Qt::Key_Tab, QStringLiteral("\t")}},
        {QStringLiteral("Return"), {Qt::Key_Return, QStringLiteral("\r")}},
    };
    for (const QString &step : batch) {
        const QStringList words = step.split(QLatin1Char(' '));
        if (words[0] == QLatin1String("click")) {
            postClick(words[1], delivery);
        } else if (words[0] == QLatin1String("key")) {
            QWidget *target = words.size() > 2 ? control(words[2]) : screen();
            QVERIFY(target != nullptr);
            const auto [key, text] = keys.value(words[1]);
            InputBatch::key(target, key, Qt::NoModifier, text, delivery);
        } else if (words[0] == QLatin1String("type")) {
            typeDigits(words[1]);
        } else {
            const auto *guess = qobject_cast<GuessForm *>(screen());
            QVERIFY(guess != nullptr);
            typeDigits(QString::fromStdString(guess->game().ans()));
            InputBatch::key(
                screen(), Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r"), Delivery::Window);
        }
        if (QTest::currentTestFailed())
            return;
    }
    m_batch->end();
}

void TestBatchedInput::typeDigits(const QString &digits)
{
    for (const QChar digit : digits) {
        InputBatch::key(screen(), static_cast<Qt::Key>(digit.unicode()), Qt::NoModifier,
            QString(digit), Delivery::Window);
    }
}

void TestBatchedInput::postClick(const QString &name, Delivery delivery)
{
    QWidget *button = control(name);
    QVERIFY(button != nullptr);
    InputBatch::click(button, button->rect().center(), delivery);
}

// Closes every dialog that opens, by Escape as a player would, but only once
// the whole batch has been delivered: until then the dialog is open while
// the rest of the batch arrives, and keys it typed ahead are all typed. The
// dialogs closed here are counted.
void TestBatchedInput::closeDialogsAfterTheBatch()
{
    m_closer = std::make_unique<QTimer>();
    m_closer->setInterval(5);
    connect(m_closer.get(), &QTimer::timeout, this, [this] {
        if (!m_batch->delivered() || TypedAhead::anyOnTheirWay())
            return;
        QWidget *dialog = QApplication::activeModalWidget();
        if (dialog != nullptr && dialog->isVisible()) {
            ++m_dialogsLeftOpen;
            QTest::keyClick(dialog, Qt::Key_Escape);
        }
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
    QTest::addColumn<Delivery>("delivery");
    QTest::addColumn<Screen>("ends");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QStringList>("clicked");
    QTest::addColumn<int>("leftOpen");

    const auto both = [](const char *name, Screen from, const QStringList &batch, Screen ends,
                          const QStringList &shown, const QStringList &clicked) {
        QTest::addRow("%s, to the window", name)
            << from << batch << Delivery::Window << ends << shown << clicked << 0;
        QTest::addRow("%s, to the widgets", name)
            << from << batch << Delivery::Widget << ends << shown << clicked << 0;
    };
    const QStringList menu {QStringLiteral("mainform")};
    both("Back + Change digits", Screen::GuessForm, {"click btend", "click btSet"},
        Screen::MainForm, menu, {"btend"});
    both("Back + Back", Screen::GuessForm, {"click btend", "click btend"}, Screen::MainForm, menu,
        {"btend"});
    both("trainer: Back + Start!", Screen::Remember, {"click Command1", "click Command2"},
        Screen::MainForm, menu, {"Command1"});
    both("Guess a Number + Train To Memorize", Screen::MainForm,
        {"click guess", "click rememberbt"}, Screen::GuessForm, {"guessform"}, {"guess"});
    both("Guess a Number + Exit", Screen::MainForm, {"click guess", "click ended"},
        Screen::GuessForm, {"guessform"}, {"guess"});
    both("Exit + Guess a Number", Screen::MainForm, {"click ended", "click guess"}, Screen::None,
        {}, {"ended"});

    // The click on "Back" takes the focus with it; Tab would bring it back
    // to the first digit box, where F1 asks for the help message.
    QTest::newRow("Back + F1, to the window")
        << Screen::GuessForm << QStringList {"click btend", "key Tab txt[0]", "key F1 txt[0]"}
        << Delivery::Window << Screen::MainForm << menu << QStringList {"btend"} << 0;
    QTest::newRow("Back + F1, to the widgets")
        << Screen::GuessForm << QStringList {"click btend", "key F1 txt[0]"} << Delivery::Widget
        << Screen::MainForm << menu << QStringList {"btend"} << 0;

    // With a dialog open, the window takes no input: "Back" is lost. Straight
    // to the button it is taken, and waits for the dialog.
    QTest::newRow("winning guess + Back, to the window")
        << Screen::GuessForm << QStringList {"secret", "click btend"} << Delivery::Window
        << Screen::GuessForm << QStringList {kMessageTitle} << QStringList {} << 1;
    QTest::newRow("winning guess + Back, to the widgets")
        << Screen::GuessForm << QStringList {"secret", "click btend"} << Delivery::Widget
        << Screen::MainForm << QStringList {kMessageTitle, "mainform"} << QStringList {"btend"}
        << 1;
    // The cancelled input box is followed by the invalid-entry message, which
    // the handler opens after "Back" was taken.
    QTest::newRow("Change digits + Back, to the window")
        << Screen::GuessForm << QStringList {"click btSet", "click btend"} << Delivery::Window
        << Screen::GuessForm << QStringList {kInputBoxTitle, kMessageTitle} << QStringList {"btSet"}
        << 2;
    QTest::newRow("Change digits + Back, to the widgets")
        << Screen::GuessForm << QStringList {"click btSet", "click btend"} << Delivery::Widget
        << Screen::MainForm << QStringList {kInputBoxTitle, kMessageTitle, "mainform"}
        << QStringList {"btSet", "btend"} << 2;
    // Under an open dialog a click straight to a button is taken, but its
    // handler opens no second dialog.
    QTest::newRow("Change digits twice, to the widgets")
        << Screen::GuessForm << QStringList {"click btSet", "click btSet"} << Delivery::Widget
        << Screen::GuessForm << QStringList {kInputBoxTitle, kMessageTitle}
        << QStringList {"btSet", "btSet"} << 2;
}

void TestBatchedInput::oneBatch()
{
    QFETCH(Screen, from);
    QFETCH(QStringList, batch);
    QFETCH(Delivery, delivery);
    QFETCH(Screen, ends);
    QFETCH(QStringList, shown);
    QFETCH(QStringList, clicked);
    QFETCH(int, leftOpen);

    runBatch(from, batch, delivery);
    if (QTest::currentTestFailed())
        return;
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
    QTest::newRow("F1, then Return closes the help")
        << Screen::GuessForm << QStringList {"key F1 txt[0]", "key Return"}
        << QStringList {kMessageTitle} << 4 << QStringList {};
    QTest::newRow("Change digits, 3, Return, then a guess of 3 digits and Return")
        << Screen::GuessForm
        << QStringList {"click btSet", "type 3", "key Return", "type 120", "key Return"}
        << QStringList {kInputBoxTitle} << 3 << QStringList {"120--->"};
}

void TestBatchedInput::typedAhead()
{
    QFETCH(Screen, from);
    QFETCH(QStringList, batch);
    QFETCH(QStringList, shown);
    QFETCH(int, digits);
    QFETCH(QStringList, history);

    runBatch(from, batch, Delivery::Window);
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

// Opens the screen, posts the batch and waits until it has been delivered,
// every dialog is closed and the switch it asked for has followed.
void TestBatchedInput::runBatch(Screen from, const QStringList &batch, Delivery delivery)
{
    openScreen(from);
    if (QTest::currentTestFailed())
        return;
    recordClicks();
    qApp->installEventFilter(m_log.get());
    closeDialogsAfterTheBatch();
    post(batch, delivery);
    if (QTest::currentTestFailed())
        return;
    QTRY_VERIFY(m_batch->delivered());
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
    postClick(QStringLiteral("Command1"), Delivery::Window);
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
