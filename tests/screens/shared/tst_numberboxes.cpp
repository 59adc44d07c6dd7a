// The three kinds of box a number is typed into (the guess screen's digit
// boxes, the trainer's answer boxes and its delay box), fed text by the
// routes other than the keyboard: an input method's events, sent to the
// focus widget as Qt's platform input context sends them, and writes
// through the box's accessible interface, as a screen reader or a
// dictation client makes them.

// Clicks travel through the window, as the window system delivers them, so
// that the trainer's delay box sees them.
#define QTEST_QPA_MOUSE_HANDLING

#include "delaybox.h"
#include "guessform.h"
#include "inputqueue.h"
#include "numberbox.h"
#include "offscreenwarnings.h"
#include "randomsource.h"
#include "remember.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "trainersteps.h"

#include <QAccessible>
#include <QApplication>
#include <QImage>
#include <QInputDialog>
#include <QInputMethodEvent>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRegularExpression>
#include <QTest>
#include <QVersionNumber>

#include <deque>
#include <memory>

using namespace quorbel;

namespace {

/// Which box a row feeds, and the screen it starts on.
enum class Kind {
    Digit, ///< the guess screen, the focus in txt[0], all boxes empty
    Answer, ///< the trainer answering, row 0 (Left 1) chosen left, the focus in ans[0]
    Delay, ///< the trainer, the focus in the delay box, emptied
};

QWidget *focus()
{
    return QApplication::focusWidget();
}

QString focusName()
{
    return focus() ? focus()->objectName() : QStringLiteral("none");
}

void sendKey(QWidget *to, QEvent::Type type, const QString &text)
{
    const char32_t character = text.toUcs4().value(0);
    QKeyEvent key(type, static_cast<int>(QChar::toUpper(character)), Qt::NoModifier, text);
    QApplication::sendEvent(to, &key);
}

/// Writes down the keys its object gets: "press KEY TEXT", with the key as
/// it is numbered among the digits, or its Qt code otherwise.
class KeyRecorder : public QObject
{
public:
    QStringList keys;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease) {
            const auto *key = static_cast<const QKeyEvent *>(event);
            const int code = key->key();
            const QString name = code >= Qt::Key_0 && code <= Qt::Key_9
                ? QString::number(code - Qt::Key_0)
                : QStringLiteral("0x%1").arg(code, 0, 16);
            keys << QStringLiteral("%1 %2 %3")
                        .arg(event->type() == QEvent::KeyPress ? "press" : "release", name,
                            key->text());
        }
        return QObject::eventFilter(watched, event);
    }
};

} // namespace

Q_DECLARE_METATYPE(Kind)

class TestNumberBoxes : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();

    void textByOtherRoutes_data();
    void textByOtherRoutes();
    void guessInAnotherScript_data();
    void guessInAnotherScript();
    void filtersSeeAsciiDigits_data();
    void filtersSeeAsciiDigits();
    void inputBoxInAnotherScript_data();
    void inputBoxInAnotherScript();
    void inputMethodIsBackInOtherBoxes();
    void onScreenKeyboardIsTaken_data();
    void onScreenKeyboardIsTaken();
    void inputBoxTakesAccessibleWrites();
    void noWriteUnderAnOpenDialog();
    void commitWaitsBehindKeys();

private:
    [[nodiscard]] bool open(Kind kind);
    QWidget *control(const QString &name) const;
    [[nodiscard]] bool act(const QString &action);
    QString state(Kind kind) const;

    ScriptedDialogs m_dialogs;
    /// A window of the test's own that act() reaches the controls of.
    QWidget *m_bare = nullptr;
    std::unique_ptr<GuessForm> m_guess;
    std::unique_ptr<Remember> m_trainer;
};

void TestNumberBoxes::initTestCase()
{
    dropOffscreenDialogWarnings();
    // A caret that never blinks, so that a box looks the same from one
    // grab to the next unless something is drawn in it.
    QApplication::setCursorFlashTime(0);
}

void TestNumberBoxes::init()
{
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
}

void TestNumberBoxes::cleanup()
{
    m_guess.reset();
    m_trainer.reset();
    m_dialogs.messages.clear();
    m_dialogs.inputBoxes.clear();
    m_dialogs.replies.clear();
    RandomSource::global().clearScript();
}

bool TestNumberBoxes::open(Kind kind)
{
    QWidget *screen = nullptr;
    if (kind == Kind::Digit) {
        m_guess = std::make_unique<GuessForm>(m_dialogs);
        screen = m_guess.get();
    } else {
        m_trainer = std::make_unique<Remember>(m_dialogs);
        screen = m_trainer.get();
    }
    screen->show();
    if (!QTest::qWaitForWindowActive(screen))
        return false;
    switch (kind) {
    case Kind::Digit:
        return QTest::qWaitFor([] { return focusName() == QLatin1String("txt[0]"); });
    case Kind::Answer: {
        // Every step of the code is "Left 1": a direction draw, then a digit draw.
        RandomSource::global().scriptDraws(std::deque<float>(20, 0.0F));
        TrainerSteps::startDrill(screen, QStringLiteral("0.02"));
        QWidget *left = control(QStringLiteral("Option1[0]"));
        if (!QTest::qWaitFor([left] { return left->isVisible(); }))
            return false;
        QTest::mouseClick(left, Qt::LeftButton);
        return focusName() == QLatin1String("ans[0]");
    }
    case Kind::Delay:
        TrainerSteps::typeDelay(screen, QString());
        return focusName() == QLatin1String("Text1");
    }
    return false;
}

QWidget *TestNumberBoxes::control(const QString &name) const
{
    QWidget *screen = m_bare ? m_bare
        : m_guess            ? static_cast<QWidget *>(m_guess.get())
                             : m_trainer.get();
    return screen->findChild<QWidget *>(name);
}

// One action, written "verb argument ...":
//   preedit TEXT, commit TEXT    an input method's event, to the focus
//   key TEXT                     a key that types TEXT, to the focus
//   tab                          Tab, to the focus
//   click NAME                   a click on the control
//   set NAME TEXT, insert NAME AT TEXT, delete NAME FROM TO,
//   replace NAME FROM TO TEXT    a write through NAME's accessible interface
//   set NAME TEXT TEXT,
//   replace NAME FROM TO TEXT TEXT  two writes, the second before the
//                                program has come round to the first
bool TestNumberBoxes::act(const QString &action)
{
    const QStringList words = action.split(u' ');
    const QString &verb = words[0];
    if (verb == QLatin1String("preedit")) {
        // Nothing of a composition is ever drawn in the box.
        QWidget *box = focus();
        const QImage before = box->grab().toImage();
        QInputMethodEvent composing(words[1], {});
        QApplication::sendEvent(box, &composing);
        return box->grab().toImage() == before;
    }
    if (verb == QLatin1String("commit")) {
        QInputMethodEvent committing;
        committing.setCommitString(words[1]);
        QApplication::sendEvent(focus(), &committing);
    } else if (verb == QLatin1String("key")) {
        QWidget *box = focus();
        sendKey(box, QEvent::KeyPress, words[1]);
        sendKey(focus(), QEvent::KeyRelease, words[1]);
    } else if (verb == QLatin1String("tab")) {
        QTest::keyClick(focus(), Qt::Key_Tab);
    } else if (verb == QLatin1String("click")) {
        QTest::mouseClick(control(words[1]), Qt::LeftButton);
    } else {
        QAccessibleInterface *box = QAccessible::queryAccessibleInterface(control(words[1]));
        QAccessibleEditableTextInterface *editable = box->editableTextInterface();
        if (verb == QLatin1String("set")) {
            for (const QString &text : words.mid(2))
                box->setText(QAccessible::Value, text);
        } else if (verb == QLatin1String("insert"))
            editable->insertText(words[2].toInt(), words[3]);
        else if (verb == QLatin1String("delete"))
            editable->deleteText(words[2].toInt(), words[3].toInt());
        else if (verb == QLatin1String("replace")) {
            for (const QString &text : words.mid(4))
                editable->replaceText(words[2].toInt(), words[3].toInt(), text);
        } else
            return false;
        // A write is typed when its turn comes.
        return QTest::qWaitFor([] { return !InputQueue::instance().hasWaiting(); });
    }
    return true;
}

// The boxes of the kind in brackets, what the trainer did, and the focus:
// "[1][][][][] @txt[1]", "[1][] next wrong @ans[0]", "[3] started @Command2".
QString TestNumberBoxes::state(Kind kind) const
{
    const auto text = [this](const QString &name) {
        return QStringLiteral("[%1]").arg(qobject_cast<QLineEdit *>(control(name))->text());
    };
    QString shown;
    switch (kind) {
    case Kind::Digit:
        for (int i = 0; i < 5; ++i)
            shown += text(QStringLiteral("txt[%1]").arg(i));
        break;
    case Kind::Answer:
        shown = text(QStringLiteral("ans[0]")) + text(QStringLiteral("ans[1]"));
        if (control(QStringLiteral("ans[1]"))->isVisible())
            shown += QStringLiteral(" next");
        for (qsizetype i = 0; i < m_dialogs.messages.size(); ++i)
            shown += QStringLiteral(" wrong");
        break;
    case Kind::Delay:
        shown = text(QStringLiteral("Text1"));
        if (m_trainer->drill().timerRunning())
            shown += QStringLiteral(" started");
        break;
    }
    return shown + QStringLiteral(" @") + focusName();
}

void TestNumberBoxes::textByOtherRoutes_data()
{
    QTest::addColumn<Kind>("kind");
    QTest::addColumn<QStringList>("actions");
    QTest::addColumn<QString>("after");

    const auto row = [](const char *name, Kind kind, const QStringList &actions,
                         const char *after) {
        QTest::newRow(name) << kind << actions << QString::fromUtf8(after);
    };
    const Kind digit = Kind::Digit;
    const Kind answer = Kind::Answer;
    const Kind delay = Kind::Delay;

    // A commit is typed: each character is a key, and the digit boxes' rule
    // moves the focus on after each.
    row("digit: a digit", digit, {"commit 1"}, "[1][][][][] @txt[1]");
    row("digit: a letter", digit, {"commit a"}, "[][][][][] @txt[1]");
    row("digit: full-width 1", digit, {"commit １"}, "[1][][][][] @txt[1]");
    row("digit: full-width a", digit, {"commit ａ"}, "[][][][][] @txt[1]");
    row("digit: 12", digit, {"commit 12"}, "[1][2][][][] @txt[2]");
    row("digit: 1234", digit, {"commit 1234"}, "[1][2][3][4][] @txt[0]");
    row("digit: 11", digit, {"commit 11"}, "[1][][][][] @txt[2]");
    row("digit: composition, commit", digit, {"preedit ㄅ", "commit 1"}, "[1][][][][] @txt[1]");
    row("digit: composition, Tab", digit, {"preedit ㄅ", "tab"}, "[][][][][] @txt[1]");
    row("digit: full-width key", digit, {"key １"}, "[1][][][][] @txt[1]");
    // A write is typed into its box.
    row("digit: set", digit, {"set txt[0] 7"}, "[7][][][][] @txt[1]");
    row("digit: set 12", digit, {"set txt[0] 12"}, "[1][2][][][] @txt[2]");
    row("digit: set full-width", digit, {"set txt[0] ３"}, "[3][][][][] @txt[1]");
    row("digit: set a letter", digit, {"set txt[0] a"}, "[][][][][] @txt[1]");
    row("digit: insert after a digit", digit, {"set txt[0] 7", "insert txt[0] 1 8"},
        "[8][][][][] @txt[1]");
    row("digit: delete", digit, {"set txt[0] 7", "delete txt[0] 0 1"}, "[][][][][] @txt[1]");
    row("digit: replace", digit, {"set txt[0] 7", "replace txt[0] 0 1 9"}, "[9][][][][] @txt[1]");
    row("digit: set another box", digit, {"set txt[2] 5"}, "[][][5][][] @txt[3]");
    row("digit: set a digit held", digit, {"set txt[0] 5", "set txt[2] 5"}, "[5][][][][] @txt[3]");
    row("digit: set the hidden box", digit, {"set txt[4] 5"}, "[][][][][] @txt[0]");

    // Row 0's step is "Left 1", and left is chosen.
    row("answer: a digit", answer, {"commit 1"}, "[1][] next @ans[0]");
    row("answer: a letter", answer, {"commit a"}, "[a][] wrong @ans[0]");
    row("answer: full-width 1", answer, {"commit １"}, "[1][] next @ans[0]");
    row("answer: full-width a", answer, {"commit ａ"}, "[ａ][] wrong @ans[0]");
    row("answer: 12", answer, {"commit 12"}, "[12][] next wrong @ans[0]");
    row("answer: composition, commit", answer, {"preedit ㄅ", "commit 1"}, "[1][] next @ans[0]");
    row("answer: composition, Tab", answer, {"preedit ㄅ", "tab"}, "[][] @Text1");
    row("answer: full-width key", answer, {"key １"}, "[1][] next @ans[0]");
    row("answer: set", answer, {"set ans[0] 1"}, "[1][] next @ans[0]");
    row("answer: set full-width 2", answer, {"set ans[0] ２"}, "[2][] wrong @ans[0]");
    row("answer: delete is no answer", answer, {"set ans[0] 2", "delete ans[0] 0 1"},
        "[][] wrong @ans[0]");
    row("answer: set the hidden box", answer, {"set ans[1] 1"}, "[][] @ans[0]");
    row("answer: set the disabled box", answer, {"commit 1", "set ans[1] 1"}, "[1][] next @ans[0]");

    // The delay box starts empty, which is refused until a delay is typed.
    row("delay: a digit", delay, {"commit 5", "tab"}, "[5] @Command1");
    row("delay: a letter", delay, {"commit 5a", "tab"}, "[5a] @Text1");
    row("delay: full-width 1", delay, {"commit １", "tab"}, "[1] @Command1");
    row("delay: full-width a", delay, {"commit ａ", "tab"}, "[ａ] @Text1");
    row("delay: 12", delay, {"commit 12", "tab"}, "[12] @Text1");
    row("delay: composition, commit", delay, {"preedit ㄓ", "commit 3", "tab"}, "[3] @Command1");
    // The composition is finished before the move is judged.
    row("delay: composition, Tab", delay, {"commit 3", "preedit ㄓ", "tab"}, "[3ㄓ] @Text1");
    row("delay: composition, Start!", delay, {"commit 3", "preedit ㄓ", "click Command2"},
        "[3ㄓ] @Text1");
    row("delay: composition of a digit, Start!", delay, {"preedit 3", "click Command2"},
        "[3] started @Command2");
    row("delay: full-width key", delay, {"key １", "tab"}, "[1] @Command1");
    row("delay: set", delay, {"set Text1 9", "tab"}, "[9] @Command1");
    row("delay: set 99", delay, {"set Text1 99", "click Command2"}, "[99] @Text1");
    row("delay: set twice in a row", delay, {"set Text1 12 3", "tab"}, "[3] @Command1");
    // A client that sets the text replaces the whole of it as it read it.
    row("delay: replace the whole text twice in a row", delay,
        {"commit 2", "replace Text1 0 1 12 3", "tab"}, "[3] @Command1");
    row("delay: insert", delay, {"commit 1", "insert Text1 1 0", "tab"}, "[10] @Command1");
    row("delay: delete", delay, {"commit 12", "delete Text1 1 2", "tab"}, "[1] @Command1");
    row("delay: replace", delay, {"commit 12", "replace Text1 0 2 5", "tab"}, "[5] @Command1");
    // Only where leaving the box is checked.
    row("delay: set with the focus elsewhere", delay,
        {"commit 2", "tab", "set Text1 99", "click Command2"}, "[2] started @Command2");

    // A decimal digit of any script is its ASCII digit, by every route; a
    // key is as the window system sends it (the Persian and Hindi top rows
    // type U+06F1.. and U+0967..). A letter or sign of those scripts, or a
    // number that is no decimal digit, keeps the rule of any other key.
    row("digit: Extended Arabic-Indic key", digit, {"key ۴"}, "[4][][][][] @txt[1]");
    row("digit: Devanagari key", digit, {"key ४"}, "[4][][][][] @txt[1]");
    row("digit: Arabic-Indic commit", digit, {"commit ٣"}, "[3][][][][] @txt[1]");
    row("digit: Thai commit of two", digit, {"commit ๗๘"}, "[7][8][][][] @txt[2]");
    row("digit: Bengali set", digit, {"set txt[0] ৬"}, "[6][][][][] @txt[1]");
    row("digit: a digit beyond the first plane", digit, {"key 𝟗"}, "[9][][][][] @txt[1]");
    row("digit: held in another script", digit, {"key ۵", "key ५"}, "[5][][][][] @txt[2]");
    row("digit: Persian letter", digit, {"key ض"}, "[][][][][] @txt[1]");
    row("digit: Arabic percent sign", digit, {"key ٪"}, "[][][][][] @txt[1]");
    row("digit: superscript one", digit, {"commit ¹"}, "[][][][][] @txt[1]");
    row("digit: circled one", digit, {"set txt[0] ①"}, "[][][][][] @txt[1]");
    row("answer: Extended Arabic-Indic key", answer, {"key ۱"}, "[1][] next @ans[0]");
    row("answer: Devanagari commit", answer, {"commit १"}, "[1][] next @ans[0]");
    row("answer: Bengali set", answer, {"set ans[0] ১"}, "[1][] next @ans[0]");
    row("answer: a wrong Thai digit", answer, {"key ๒"}, "[2][] wrong @ans[0]");
    row("answer: Arabic letter", answer, {"key ا"}, "[ا][] wrong @ans[0]");
    row("answer: superscript one", answer, {"commit ¹"}, "[¹][] wrong @ans[0]");
    row("delay: Extended Arabic-Indic key", delay, {"key ۵", "tab"}, "[5] @Command1");
    row("delay: Arabic-Indic fraction", delay, {"commit ١.٥", "tab"}, "[1.5] @Command1");
    row("delay: Arabic decimal separator", delay, {"commit ١٫٥", "tab"}, "[1٫5] @Text1");
    row("delay: Devanagari set", delay, {"set Text1 १०", "tab"}, "[10] @Command1");
    row("delay: Thai, too long", delay, {"commit ๑๒", "click Command2"}, "[12] @Text1");
    row("delay: superscript", delay, {"commit ³", "tab"}, "[³] @Text1");
}

void TestNumberBoxes::textByOtherRoutes()
{
    QFETCH(Kind, kind);
    QFETCH(QStringList, actions);
    QFETCH(QString, after);

    QVERIFY(open(kind));
    for (const QString &action : std::as_const(actions))
        QVERIFY2(act(action), qPrintable(action));
    QCOMPARE(state(kind), after);
}

// The history writes the ASCII digits.
void TestNumberBoxes::guessInAnotherScript_data()
{
    QTest::addColumn<QString>("guess");
    QTest::newRow("Persian top row") << QStringLiteral("۱۲۳۴");
    QTest::newRow("Hindi top row") << QStringLiteral("१२३४");
    QTest::newRow("Bengali top row") << QStringLiteral("১২৩৪");
}

void TestNumberBoxes::guessInAnotherScript()
{
    QFETCH(QString, guess);

    QVERIFY(open(Kind::Digit));
    for (const QChar digit : std::as_const(guess))
        QVERIFY(act(QStringLiteral("key ") + digit));
    QTest::keyClick(focus(), Qt::Key_Return);
    const auto *history = m_guess->findChild<QListWidget *>(QStringLiteral("List1"));
    QCOMPARE(history->count(), 1);
    QVERIFY2(history->item(0)->text().startsWith(QLatin1String("1234--->")),
        qPrintable(history->item(0)->text()));
}

// A filter on a box, installed after the box is made as the screens install
// theirs, sees a digit's key already as the ASCII digit's, and never the key
// as it came: no filter has anything to call first.
void TestNumberBoxes::filtersSeeAsciiDigits_data()
{
    QTest::addColumn<QString>("action");
    QTest::newRow("typed") << QStringLiteral("key ٣");
    QTest::newRow("committed") << QStringLiteral("commit ٣");
    QTest::newRow("written") << QStringLiteral("set box ٣");
}

void TestNumberBoxes::filtersSeeAsciiDigits()
{
    QFETCH(QString, action);

    QWidget window;
    auto *box = new NumberBox(&window);
    box->setObjectName(QStringLiteral("box"));
    KeyRecorder recorder;
    box->installEventFilter(&recorder);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    box->setFocus();
    QTRY_COMPARE(focus(), box);

    m_bare = &window;
    const bool acted = act(action);
    m_bare = nullptr;
    QVERIFY(acted);
    QCOMPARE(recorder.keys, QStringList({"press 3 3", "release 3 3"}));
    QCOMPARE(box->text(), "3");
}

// The text of the input box of "Change The Digits Of Number" is read with
// its digits in ASCII, and nothing else of it changed.
void TestNumberBoxes::inputBoxInAnotherScript_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("refused");

    const auto row = [](const char *name, const char *entry, int digits, bool refused) {
        QTest::newRow(name) << QString::fromUtf8(entry) << digits << refused;
    };
    row("Extended Arabic-Indic 5", "۵", 5, false);
    row("Devanagari 3", "३", 3, false);
    row("Bengali 2.5, half to even", "২.৫", 2, false);
    row("Thai 3abc", "๓abc", 3, false);
    row("Arabic-Indic 3.5 with the Arabic separator", "٣٫٥", 3, false);
    row("full-width 10", "１０", 4, true);
    row("superscript 3", "³", 4, true);
}

void TestNumberBoxes::inputBoxInAnotherScript()
{
    QFETCH(QString, entry);
    QFETCH(int, digits);
    QFETCH(bool, refused);

    QVERIFY(open(Kind::Digit));
    m_dialogs.replies = {entry};
    QTest::mouseClick(control(QStringLiteral("btSet")), Qt::LeftButton);
    QCOMPARE(m_dialogs.inputBoxes.size(), 1);
    QCOMPARE(m_guess->game().numNo(), digits);
    QCOMPARE(m_dialogs.messages.size(), refused ? 1 : 0);
}

void TestNumberBoxes::inputMethodIsBackInOtherBoxes()
{
    // What an input method asks the focus widget before it takes a key.
    const auto ask = [](Qt::InputMethodQuery property) {
        QInputMethodQueryEvent query(property);
        QApplication::sendEvent(QGuiApplication::focusObject(), &query);
        return query.value(property);
    };
    QVERIFY(open(Kind::Digit));
    QVERIFY(!ask(Qt::ImEnabled).toBool());
    QVERIFY(ask(Qt::ImHints).value<Qt::InputMethodHints>().testFlag(Qt::ImhDigitsOnly));

    // An input box over the screen, as "Change The Digits Of Number" opens.
    QInputDialog entry(m_guess.get());
    entry.show();
    entry.activateWindow();
    QTRY_COMPARE(focus(), entry.findChild<QLineEdit *>());
    QVERIFY(ask(Qt::ImEnabled).toBool());

    entry.close();
    m_guess->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_guess.get()));
    QCOMPARE(focusName(), "txt[0]");
    QVERIFY(!ask(Qt::ImEnabled).toBool());
}

// Qt Virtual Keyboard, an on-screen keyboard, opens only for a box that
// takes an input method, and composes nothing there: the boxes take it, and
// it alone, when it is the input method Qt is asked for.
void TestNumberBoxes::onScreenKeyboardIsTaken_data()
{
    QTest::addColumn<QByteArray>("module");
    QTest::addColumn<QByteArray>("modules");
    QTest::addColumn<bool>("taken");

    // Qt reads the list of QT_IM_MODULES first from 6.7 on.
    const bool listFirst = QLibraryInfo::version() >= QVersionNumber(6, 7);
    QTest::newRow("none") << QByteArray() << QByteArray() << false;
    QTest::newRow("fcitx") << QByteArray("fcitx") << QByteArray() << false;
    QTest::newRow("ibus") << QByteArray("ibus") << QByteArray() << false;
    QTest::newRow("virtual keyboard") << QByteArray("qtvirtualkeyboard") << QByteArray() << true;
    QTest::newRow("in capitals") << QByteArray("QtVirtualKeyboard") << QByteArray() << true;
    QTest::newRow("first of the list")
        << QByteArray() << QByteArray("qtvirtualkeyboard;fcitx") << listFirst;
    QTest::newRow("second of the list")
        << QByteArray("qtvirtualkeyboard") << QByteArray("fcitx;qtvirtualkeyboard") << !listFirst;
}

void TestNumberBoxes::onScreenKeyboardIsTaken()
{
    QFETCH(QByteArray, module);
    QFETCH(QByteArray, modules);
    QFETCH(bool, taken);

    const auto setOrUnset = [](const char *name, const QByteArray &value) {
        if (value.isNull())
            qunsetenv(name);
        else
            qputenv(name, value);
    };
    const QByteArray moduleBefore = qgetenv("QT_IM_MODULE");
    const QByteArray modulesBefore = qgetenv("QT_IM_MODULES");
    setOrUnset("QT_IM_MODULE", module);
    setOrUnset("QT_IM_MODULES", modules);
    const NumberBox box;
    const DelayBox delay;
    setOrUnset("QT_IM_MODULE", moduleBefore);
    setOrUnset("QT_IM_MODULES", modulesBefore);

    QCOMPARE(box.inputMethodQuery(Qt::ImEnabled).toBool(), taken);
    QCOMPARE(delay.inputMethodQuery(Qt::ImEnabled).toBool(), taken);
    // The keyboard shows the keys the hints ask for.
    const auto hints = [](const QWidget &widget) {
        return widget.inputMethodQuery(Qt::ImHints).value<Qt::InputMethodHints>();
    };
    QVERIFY(hints(box).testFlag(Qt::ImhDigitsOnly));
    QVERIFY(hints(delay).testFlag(Qt::ImhFormattedNumbersOnly));
}

void TestNumberBoxes::inputBoxTakesAccessibleWrites()
{
    QInputDialog entry;
    entry.show();
    QVERIFY(QTest::qWaitForWindowActive(&entry));
    auto *line = entry.findChild<QLineEdit *>();
    QAccessibleInterface *box = QAccessible::queryAccessibleInterface(line);

    box->setText(QAccessible::Value, QStringLiteral("12"));
    QTRY_COMPARE(line->text(), "12");
    box->editableTextInterface()->insertText(1, QStringLiteral("ａ"));
    QTRY_COMPARE(line->text(), "1ａ2");
    box->editableTextInterface()->replaceText(0, 3, QStringLiteral("five"));
    QTRY_COMPARE(line->text(), "five");
    box->editableTextInterface()->deleteText(0, 2);
    QTRY_COMPARE(line->text(), "ve");
    QCOMPARE(box->textInterface()->cursorPosition(), 0);
}

// A modal dialog blocks the screen's boxes to writes as to keys.
void TestNumberBoxes::noWriteUnderAnOpenDialog()
{
    QVERIFY(open(Kind::Digit));
    QMessageBox dialog(QMessageBox::NoIcon, QStringLiteral("quorbel"), QStringLiteral("Open"),
        QMessageBox::Ok, m_guess.get());
    dialog.setWindowModality(Qt::ApplicationModal);
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QAccessibleInterface *box =
        QAccessible::queryAccessibleInterface(control(QStringLiteral("txt[0]")));
    box->editableTextInterface()->insertText(0, QStringLiteral("7"));
    QCoreApplication::sendPostedEvents();
    QCOMPARE(qobject_cast<QLineEdit *>(control(QStringLiteral("txt[0]")))->text(), QString());

    dialog.hide();
    box->editableTextInterface()->insertText(0, QStringLiteral("7"));
    QTRY_COMPARE(qobject_cast<QLineEdit *>(control(QStringLiteral("txt[0]")))->text(), "7");
}

// A commit that comes while keys wait in the input queue, as while a screen
// opens, is typed after them, in the order the player typed.
void TestNumberBoxes::commitWaitsBehindKeys()
{
    QVERIFY(open(Kind::Digit));
    InputQueue &queue = InputQueue::instance();
    queue.hold();
    QTest::keyClick(m_guess->windowHandle(), Qt::Key_1);
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("2"));
    QApplication::sendEvent(focus(), &committing);
    queue.release();
    QTRY_VERIFY(!queue.hasWaiting());
    QCOMPARE(state(Kind::Digit), QStringLiteral("[1][2][][][] @txt[2]"));
}

QUORBEL_TEST_MAIN(TestNumberBoxes)
#include "tst_numberboxes.moc"
