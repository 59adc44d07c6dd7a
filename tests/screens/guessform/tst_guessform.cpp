#include "guessform.h"
#include "randomsource.h"
#include "scripteddialogs.h"
#include "testmain.h"
#include "twips.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>
#include <set>

using namespace quorbel;

namespace {

const QString kAuthorTitle = QStringLiteral("The Author Say:");
const QString kInvalidCount =
    QStringLiteral("Sorry！Your Input Is Invalid，Automatically Set To Four Digits");

enum class Submit { Return, KeypadEnter, OkButton };

/// The screen as the program opens it, with dialogs the test scripts.
struct Screen
{
    ScriptedDialogs dialogs;
    GuessForm form {dialogs};

    QLineEdit *box(int i) const
    {
        return form.findChild<QLineEdit *>(QStringLiteral("txt[%1]").arg(i));
    }
    QPushButton *button(const char *name) const
    {
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QString counter() const { return form.findChild<QLabel *>(QStringLiteral("lb1"))->text(); }
    QStringList history() const
    {
        const QListWidget *list = form.findChild<QListWidget *>(QStringLiteral("List1"));
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    QStringList boxTexts(int count) const
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << box(i)->text();
        return texts;
    }
    QString secret() const { return QString::fromStdString(form.game().ans()); }

    [[nodiscard]] bool open()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }
    void click(const char *buttonName) const
    {
        QTest::mouseClick(button(buttonName), Qt::LeftButton);
    }
    void submit(Submit how) const
    {
        if (how == Submit::OkButton)
            click("btOk");
        else if (how == Submit::KeypadEnter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    void chooseDigits(int count)
    {
        dialogs.replies << QString::number(count);
        click("btSet");
    }
};

QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

/// Types each character into whichever widget has the focus at that moment.
void type(const QString &text)
{
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

/**
 * Keys as a keyboard sends them, to the focus: "Shift+" and "Shift-" for
 * Shift going down and coming up, "Ctrl+" and "Ctrl-" likewise, a digit
 * with the modifiers held (on AZERTY the top row's digits need Shift),
 * "Shift+Tab" the whole chord, and "click N" a click into box N.
 */
void playKeys(const Screen &screen, const QStringList &keys)
{
    Qt::KeyboardModifiers held;
    const auto modifier = [&](QEvent::Type type, Qt::Key key, Qt::KeyboardModifier flag) {
        held.setFlag(flag, type == QEvent::KeyPress);
        QKeyEvent event(type, key, held);
        QApplication::sendEvent(QApplication::focusWidget(), &event);
    };
    for (const QString &key : keys) {
        if (key == QLatin1String("Shift+") || key == QLatin1String("Shift-")) {
            modifier(key.endsWith(u'+') ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Shift,
                Qt::ShiftModifier);
        } else if (key == QLatin1String("Ctrl+") || key == QLatin1String("Ctrl-")) {
            modifier(key.endsWith(u'+') ? QEvent::KeyPress : QEvent::KeyRelease, Qt::Key_Control,
                Qt::ControlModifier);
        } else if (key == QLatin1String("Shift+Tab")) {
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (key.startsWith(QLatin1String("click "))) {
            QTest::mouseClick(screen.box(key.back().digitValue()), Qt::LeftButton);
        } else {
            const auto digit = static_cast<Qt::Key>(Qt::Key_0 + key.toInt());
            QKeyEvent down(QEvent::KeyPress, digit, held, key);
            QApplication::sendEvent(QApplication::focusWidget(), &down);
            QKeyEvent up(QEvent::KeyRelease, digit, held, key);
            QApplication::sendEvent(QApplication::focusWidget(), &up);
        }
    }
}

bool isSecretOfLength(const QString &secret, int length)
{
    const std::set<QChar> distinct(secret.begin(), secret.end());
    return secret.size() == length && static_cast<qsizetype>(distinct.size()) == length
        && std::all_of(secret.begin(), secret.end(), [](QChar c) { return c.isDigit(); });
}

/// A guess made from the secret: a digit k in the pattern stands for the
/// secret's digit at position k, each x for another digit the secret lacks.
QString guessWithStrangers(const QString &secret, const QString &pattern)
{
    QString unused = QStringLiteral("0123456789");
    for (const QChar digit : secret)
        unused.remove(digit);
    QString guess;
    qsizetype nextStranger = 0;
    for (const QChar position : pattern)
        guess += position == u'x' ? unused.at(nextStranger++) : secret.at(position.digitValue());
    return guess;
}

QString rotated(const QString &secret)
{
    return secret.mid(1) + secret.left(1);
}

/// Pastes into the box through its context menu: the menu opens, the arrow
/// keys walk down to its paste entry, and Return chooses it. (On Qt 6.8 a
/// synthesized click on the entry closes the menu without choosing it; keys
/// choose it on every version.)
bool pasteByContextMenu(QLineEdit *box)
{
    const QPoint inside = box->rect().center();
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, box->mapToGlobal(inside));
    QApplication::sendEvent(box, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return false;
    const QList<QAction *> actions = menu->actions();
    const auto paste = std::find_if(actions.begin(), actions.end(),
        [](const QAction *action) { return action->text().startsWith(QLatin1String("&Paste")); });
    if (paste == actions.end() || !(*paste)->isEnabled())
        return false;
    for (qsizetype step = 0; step < actions.size() && menu->activeAction() != *paste; ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != *paste)
        return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

} // namespace

class TestGuessForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void cleanup();

    void opensWithFourEmptyBoxes();
    void opensOnlyOnFirstShow();
    void layout_data();
    void layout();
    void fonts_data();
    void fonts();
    void typing_data();
    void typing();
    void shiftActsAloneOnRelease_data();
    void shiftActsAloneOnRelease();
    void guessTypedWithShiftHeldIsScoredAsTyped();
    void paste_data();
    void paste();
    void scoresGuess_data();
    void scoresGuess();
    void incompleteGuessFocusesEmptyBox_data();
    void incompleteGuessFocusesEmptyBox();
    void winsAgainWithHigherCount_data();
    void winsAgainWithHigherCount();
    void f1ShowsHelp();
    void replayKeepsDigitCount();
    void changeDigits_data();
    void changeDigits();
    void tabOrder_data();
    void tabOrder();
    void backOnlyReports();
};

void TestGuessForm::cleanup()
{
    RandomSource::global().clearScript();
}

void TestGuessForm::opensWithFourEmptyBoxes()
{
    Screen screen;
    QVERIFY(screen.form.game().ans().empty());
    QVERIFY(screen.open());

    QCOMPARE(screen.form.windowTitle(), QStringLiteral("To Guess a Number"));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(screen.box(i)->isVisible());
        QVERIFY(screen.box(i)->isEnabled());
    }
    QCOMPARE(screen.boxTexts(4), QStringList({"", "", "", ""}));
    QVERIFY(!screen.box(4)->isVisible());
    QVERIFY(!screen.box(4)->isEnabled());
    QCOMPARE(screen.counter(), QStringLiteral("1"));
    QVERIFY(screen.history().isEmpty());
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    QVERIFY2(isSecretOfLength(screen.secret(), 4), qPrintable(screen.secret()));
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::opensOnlyOnFirstShow()
{
    Screen screen;
    QVERIFY(screen.open());
    const QString secret = screen.secret();
    screen.box(2)->setFocus();
    RandomSource::global().scriptDraws({0.5f, 0.6f, 0.7f, 0.8f});

    screen.form.hide();
    QVERIFY(screen.open());

    QCOMPARE(RandomSource::global().scriptedDrawsLeft(), std::size_t(4));
    QCOMPARE(screen.secret(), secret);
    QCOMPARE(screen.form.focusWidget(), screen.box(2));
}

void TestGuessForm::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    QTest::newRow("txt[0]") << "txt[0]" << twipsRect(336, 336, 348, 432) << "";
    QTest::newRow("txt[3]") << "txt[3]" << twipsRect(1596, 336, 348, 432) << "";
    QTest::newRow("txt[4]") << "txt[4]" << twipsRect(2016, 336, 348, 432) << "";
    QTest::newRow("lb1") << "lb1" << twipsRect(84, 420, 264, 348) << "1";
    QTest::newRow("List1") << "List1" << twipsRect(2856, 336, 1524, 3504) << "";
    QTest::newRow("btOk") << "btOk" << twipsRect(588, 1176, 1356, 516) << "This Number Is OK";
    QTest::newRow("btSet") << "btSet" << twipsRect(588, 1944, 1356, 516)
                           << "Change The Digits Of Number";
    QTest::newRow("btReset") << "btReset" << twipsRect(588, 2688, 1356, 516) << "RePlay";
    QTest::newRow("btend") << "btend" << twipsRect(588, 3360, 1356, 516) << "Back";
}

void TestGuessForm::layout()
{
    QFETCH(QString, name);
    QFETCH(QRect, geometry);
    QFETCH(QString, caption);

    Screen screen;
    QVERIFY(screen.open());
    QCOMPARE(screen.form.centralWidget()->size(), twipsSize(4692, 4188));
    const QWidget *control = screen.form.findChild<QWidget *>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    QCOMPARE(control->property("text").toString(), caption);
    if (const auto *button = qobject_cast<const QPushButton *>(control)) {
        QVERIFY(!button->autoDefault());
        QVERIFY(!button->isDefault());
    }
}

void TestGuessForm::fonts_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<qreal>("pointSize");
    QTest::newRow("txt[0]") << "txt[0]" << 12.0;
    QTest::newRow("List1") << "List1" << 10.8;
}

void TestGuessForm::fonts()
{
    QFETCH(QString, name);
    QFETCH(qreal, pointSize);

    Screen screen;
    const QFont font = screen.form.findChild<QWidget *>(name)->font();
    QCOMPARE(font.families().value(0), QStringLiteral("新細明體"));
    QCOMPARE(font.pointSizeF(), pointSize);
    QVERIFY(font.bold());
    // Not the narrowed face of the captions around it.
    QCOMPARE(font.stretch(), int(QFont::Unstretched));
}

void TestGuessForm::typing_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QString>("typedFirst"); // from box 0 on
    QTest::addColumn<int>("box"); // clicked into before the key
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("focus");

    const QStringList empty4 {"", "", "", ""};
    const QStringList only1 {"1", "", "", ""};
    const QStringList only12 {"1", "2", "", ""};
    QTest::newRow("digit lands, focus advances")
        << 4 << "" << 0 << Qt::Key_7 << QStringList {"7", "", "", ""} << "txt[1]";
    QTest::newRow("digit in the last box wraps")
        << 4 << "" << 3 << Qt::Key_7 << QStringList {"", "", "", "7"} << "txt[0]";
    QTest::newRow("digit replaces the box's own")
        << 4 << "1" << 0 << Qt::Key_2 << QStringList {"2", "", "", ""} << "txt[1]";
    QTest::newRow("digit held by another box is wiped")
        << 4 << "5" << 2 << Qt::Key_5 << QStringList {"5", "", "", ""} << "txt[3]";
    QTest::newRow("wiped digit, three boxes, wraps")
        << 3 << "5" << 2 << Qt::Key_5 << QStringList {"5", "", ""} << "txt[0]";
    QTest::newRow("letter empties") << 4 << "1" << 0 << Qt::Key_A << empty4 << "txt[1]";
    QTest::newRow("space empties") << 4 << "1" << 0 << Qt::Key_Space << empty4 << "txt[1]";
    QTest::newRow("Backspace empties, advances")
        << 4 << "12" << 1 << Qt::Key_Backspace << only1 << "txt[2]";
    QTest::newRow("Delete empties") << 4 << "12" << 1 << Qt::Key_Delete << only1 << "txt[2]";
    QTest::newRow("Esc empties") << 4 << "12" << 1 << Qt::Key_Escape << only1 << "txt[2]";
    QTest::newRow("Up empties") << 4 << "12" << 1 << Qt::Key_Up << only1 << "txt[2]";
    QTest::newRow("Shift alone empties") << 4 << "12" << 1 << Qt::Key_Shift << only1 << "txt[2]";
    QTest::newRow("Menu key empties, opens no menu")
        << 4 << "12" << 1 << Qt::Key_Menu << only1 << "txt[2]";
    QTest::newRow("Right keeps the text") << 4 << "12" << 0 << Qt::Key_Right << only12 << "txt[1]";
    QTest::newRow("Left keeps the text") << 4 << "12" << 1 << Qt::Key_Left << only12 << "txt[0]";
    QTest::newRow("Right wraps, two boxes")
        << 2 << "12" << 1 << Qt::Key_Right << QStringList {"1", "2"} << "txt[0]";
    QTest::newRow("Left wraps, two boxes")
        << 2 << "12" << 0 << Qt::Key_Left << QStringList {"1", "2"} << "txt[1]";
    QTest::newRow("Left wraps, four boxes") << 4 << "12" << 0 << Qt::Key_Left << only12 << "txt[3]";
    QTest::newRow("Tab leaves the row") << 4 << "12" << 3 << Qt::Key_Tab << only12 << "List1";
    QTest::newRow("Shift+Tab goes round") << 4 << "12" << 0 << Qt::Key_Backtab << only12 << "btend";
}

void TestGuessForm::typing()
{
    QFETCH(int, digits);
    QFETCH(QString, typedFirst);
    QFETCH(int, box);
    QFETCH(Qt::Key, key);
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);

    Screen screen;
    QVERIFY(screen.open());
    if (digits != 4)
        screen.chooseDigits(digits);
    QCOMPARE(screen.form.game().numNo(), digits);
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    type(typedFirst);
    QTest::mouseClick(screen.box(box), Qt::LeftButton);
    QCOMPARE(focusName(), screen.box(box)->objectName());

    if (key == Qt::Key_Menu) {
        // The window system asks for the box's context menu as the key goes
        // down, just before the key itself.
        QContextMenuEvent menu(QContextMenuEvent::Keyboard, QPoint(), QCursor::pos());
        QApplication::sendEvent(QApplication::focusWidget(), &menu);
    }
    press(key);

    QCOMPARE(screen.boxTexts(digits), texts);
    QCOMPARE(focusName(), focus);
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(screen.history().isEmpty());
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::shiftActsAloneOnRelease_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("focus");

    // Each starts with 1 and 2 typed, and a click into box 1.
    const QStringList untouched {"1", "2", "", ""};
    QTest::newRow("Shift going down does nothing")
        << QStringList {"Shift+"} << untouched << "txt[1]";
    QTest::newRow("Shift alone, on release")
        << QStringList {"Shift+", "Shift-"} << QStringList {"1", "", "", ""} << "txt[2]";
    QTest::newRow("Shift alone twice") << QStringList {"Shift+", "Shift-", "Shift+", "Shift-"}
                                       << QStringList {"1", "", "", ""} << "txt[3]";
    QTest::newRow("Shift+digit") << QStringList {"Shift+", "7", "Shift-"}
                                 << QStringList {"1", "7", "", ""} << "txt[2]";
    QTest::newRow("Shift held over four digits")
        << QStringList {"Shift+", "5", "6", "7", "8", "Shift-"} << QStringList {"8", "5", "6", "7"}
        << "txt[1]";
    QTest::newRow("Shift+Tab") << QStringList {"Shift+Tab"} << untouched << "txt[0]";
    QTest::newRow("Shift held over a click into its box")
        << QStringList {"Shift+", "click 1", "Shift-"} << untouched << "txt[1]";
    QTest::newRow("Shift held over a click")
        << QStringList {"Shift+", "click 3", "Shift-"} << untouched << "txt[3]";
    QTest::newRow("Ctrl acts going down")
        << QStringList {"Ctrl+"} << QStringList {"1", "", "", ""} << "txt[2]";
    QTest::newRow("Ctrl, then Shift alone") << QStringList {"Ctrl+", "Ctrl-", "Shift+", "Shift-"}
                                            << QStringList {"1", "", "", ""} << "txt[3]";
}

void TestGuessForm::shiftActsAloneOnRelease()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);

    Screen screen;
    QVERIFY(screen.open());
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    type(QStringLiteral("12"));
    QTest::mouseClick(screen.box(1), Qt::LeftButton);

    playKeys(screen, keys);

    QCOMPARE(screen.boxTexts(4), texts);
    QCOMPARE(focusName(), focus);
}

void TestGuessForm::guessTypedWithShiftHeldIsScoredAsTyped()
{
    Screen screen;
    QVERIFY(screen.open());
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    const QString guess = rotated(screen.secret());

    playKeys(screen,
        QStringList {"Shift+"} + guess.split(QString(), Qt::SkipEmptyParts)
            + QStringList {"Shift-"});
    press(Qt::Key_Return);

    QCOMPARE(screen.history(), QStringList {guess + QStringLiteral("--->0A4B")});
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
}

void TestGuessForm::paste_data()
{
    QTest::addColumn<QString>("clipboard");
    QTest::addColumn<bool>("byMenu");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("focus");

    // Ctrl goes down first, a key of its own: it empties box 0 and moves on,
    // so V and the paste land in box 1.
    QTest::newRow("Ctrl+V, two digits")
        << "12" << false << QStringList {"", "", "", ""} << "txt[2]";
    QTest::newRow("Ctrl+V, one digit") << "7" << false << QStringList {"", "7", "", ""} << "txt[2]";
    QTest::newRow("menu, two digits") << "12" << true << QStringList {"", "", "", ""} << "txt[0]";
    QTest::newRow("menu, one digit") << "7" << true << QStringList {"7", "", "", ""} << "txt[0]";
    QTest::newRow("menu, a letter") << "a" << true << QStringList {"", "", "", ""} << "txt[0]";
}

void TestGuessForm::paste()
{
    QFETCH(QString, clipboard);
    QFETCH(bool, byMenu);
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);

    Screen screen;
    QVERIFY(screen.open());
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    QGuiApplication::clipboard()->setText(clipboard);
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

    if (byMenu) {
        if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
            // What the offscreen platform says of every popup.
            QTest::ignoreMessage(QtWarningMsg, "This plugin does not support raise()");
            QTest::ignoreMessage(
                QtWarningMsg, "This plugin does not support grabbing the keyboard");
        }
        QVERIFY(pasteByContextMenu(screen.box(0)));
        QTRY_VERIFY(QApplication::activePopupWidget() == nullptr);
    } else {
        QTest::keyPress(QApplication::focusWidget(), Qt::Key_Control, Qt::ControlModifier);
        press(Qt::Key_V, Qt::ControlModifier);
        QTest::keyRelease(QApplication::focusWidget(), Qt::Key_Control);
    }

    QCOMPARE(screen.boxTexts(4), texts);
    QTRY_COMPARE(focusName(), focus);
}

void TestGuessForm::scoresGuess_data()
{
    QTest::addColumn<QString>("pattern"); // as guessWithStrangers() reads it
    QTest::addColumn<QString>("score");
    QTest::addColumn<Submit>("submit");

    QTest::newRow("rotated, Return") << "1230"
                                     << "0A4B" << Submit::Return;
    QTest::newRow("two swapped, keypad Enter") << "1023"
                                               << "2A2B" << Submit::KeypadEnter;
    QTest::newRow("none shared, OK button") << "xxxx"
                                            << "0A0B" << Submit::OkButton;
    QTest::newRow("two in place, Return") << "0xx3"
                                          << "2A0B" << Submit::Return;
}

void TestGuessForm::scoresGuess()
{
    QFETCH(QString, pattern);
    QFETCH(QString, score);
    QFETCH(Submit, submit);

    Screen screen;
    QVERIFY(screen.open());
    const QString guess = guessWithStrangers(screen.secret(), pattern);
    type(guess);
    QCOMPARE(screen.boxTexts(4), guess.split(QString(), Qt::SkipEmptyParts));
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));

    screen.submit(submit);

    QCOMPARE(screen.history(), QStringList {guess + QStringLiteral("--->") + score});
    QCOMPARE(screen.counter(), QStringLiteral("2"));
    QCOMPARE(screen.boxTexts(4), QStringList({"", "", "", ""}));
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::incompleteGuessFocusesEmptyBox_data()
{
    QTest::addColumn<Submit>("submit");
    QTest::newRow("Return") << Submit::Return;
    QTest::newRow("OK button") << Submit::OkButton;
}

void TestGuessForm::incompleteGuessFocusesEmptyBox()
{
    QFETCH(Submit, submit);

    Screen screen;
    QVERIFY(screen.open());
    type(QStringLiteral("1"));
    press(Qt::Key_Right);
    type(QStringLiteral("3"));
    QCOMPARE(focusName(), QStringLiteral("txt[3]"));

    screen.submit(submit);

    QCOMPARE(focusName(), QStringLiteral("txt[1]"));
    QCOMPARE(screen.boxTexts(4), QStringList({"1", "", "3", ""}));
    QCOMPARE(screen.counter(), QStringLiteral("1"));
    QVERIFY(screen.history().isEmpty());
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::winsAgainWithHigherCount_data()
{
    QTest::addColumn<int>("digits");
    QTest::newRow("2 digits") << 2;
    QTest::newRow("4 digits") << 4;
    QTest::newRow("5 digits") << 5;
}

void TestGuessForm::winsAgainWithHigherCount()
{
    QFETCH(int, digits);

    Screen screen;
    QVERIFY(screen.open());
    if (digits != 4)
        screen.chooseDigits(digits);
    const QString secret = screen.secret();
    QVERIFY(isSecretOfLength(secret, digits));
    const QString line = secret + QStringLiteral("--->%1A0B").arg(digits);

    type(secret);
    press(Qt::Key_Return);
    QCOMPARE(screen.history(), QStringList {line});
    QCOMPARE(screen.dialogs.messages,
        QList<ScriptedDialogs::Shown>(
            {{QStringLiteral("That's Right!!，You Have Guessed1Times"), kAuthorTitle}}));

    type(secret);
    press(Qt::Key_Return);
    QCOMPARE(screen.history(), QStringList({line, line}));
    QCOMPARE(screen.dialogs.messages.size(), 2);
    QCOMPARE(screen.dialogs.messages.last().text,
        QStringLiteral("That's Right!!，You Have Guessed2Times"));
    QCOMPARE(screen.counter(), QStringLiteral("3"));
    QCOMPARE(screen.secret(), secret);
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
}

void TestGuessForm::f1ShowsHelp()
{
    Screen screen;
    QVERIFY(screen.open());
    type(QStringLiteral("5"));
    press(Qt::Key_Left);

    press(Qt::Key_F1);

    QCOMPARE(screen.dialogs.messages,
        QList<ScriptedDialogs::Shown>(
            {{QStringLiteral("Please Input The Number You Guess About(The Computer Have "
                             "Produced a Number)，Then Press The Enter Key Or [the number "
                             "is ok] Button"),
                kAuthorTitle}}));
    QCOMPARE(screen.boxTexts(4), QStringList({"5", "", "", ""}));
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
}

void TestGuessForm::replayKeepsDigitCount()
{
    Screen screen;
    QVERIFY(screen.open());
    screen.chooseDigits(5);
    type(rotated(screen.secret()));
    press(Qt::Key_Return);
    type(QStringLiteral("12"));
    QCOMPARE(screen.history().size(), 1);

    RandomSource::global().scriptDraws({0.95f, 0.85f, 0.75f, 0.65f, 0.55f});
    screen.click("btReset");

    QCOMPARE(screen.secret(), QStringLiteral("98765"));
    QCOMPARE(screen.boxTexts(5), QStringList({"", "", "", "", ""}));
    QVERIFY(screen.box(4)->isVisible());
    QCOMPARE(screen.counter(), QStringLiteral("1"));
    QVERIFY(screen.history().isEmpty());
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
}

void TestGuessForm::changeDigits_data()
{
    QTest::addColumn<QString>("entry");
    QTest::addColumn<int>("digits");
    QTest::addColumn<bool>("invalid");

    QTest::newRow("5") << "5" << 5 << false;
    QTest::newRow("2") << "2" << 2 << false;
    QTest::newRow("7") << "7" << 4 << true;
    QTest::newRow("cancelled") << "" << 4 << true;
}

void TestGuessForm::changeDigits()
{
    QFETCH(QString, entry);
    QFETCH(int, digits);
    QFETCH(bool, invalid);

    // Three digits first, a guess in the history and a digit left in a box,
    // so that every part of the new start shows.
    Screen screen;
    QVERIFY(screen.open());
    screen.chooseDigits(3);
    type(rotated(screen.secret()));
    press(Qt::Key_Return);
    type(QStringLiteral("7"));
    QCOMPARE(screen.history().size(), 1);

    screen.dialogs.replies << entry;
    screen.click("btSet");

    const ScriptedDialogs::Shown inputBox {
        QStringLiteral("Please Input Two To Five Digits Of number"),
        QStringLiteral("The Author Say：")};
    QCOMPARE(screen.dialogs.inputBoxes, QList<ScriptedDialogs::Shown>({inputBox, inputBox}));
    QCOMPARE(screen.dialogs.messages,
        invalid ? QList<ScriptedDialogs::Shown>({{kInvalidCount, kAuthorTitle}})
                : QList<ScriptedDialogs::Shown>());
    QCOMPARE(screen.form.game().numNo(), digits);
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(screen.box(i)->isVisible(), i < digits);
        QCOMPARE(screen.box(i)->isEnabled(), i < digits);
    }
    QCOMPARE(screen.boxTexts(digits), QStringList(digits, QString()));
    QVERIFY2(isSecretOfLength(screen.secret(), digits), qPrintable(screen.secret()));
    QCOMPARE(screen.counter(), QStringLiteral("1"));
    QVERIFY(screen.history().isEmpty());
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
}

void TestGuessForm::tabOrder_data()
{
    QTest::addColumn<int>("digits");
    QTest::addColumn<QStringList>("order");

    QTest::newRow("4 digits") << 4
                              << QStringList {"txt[1]", "txt[2]", "txt[3]", "List1", "btOk",
                                     "btSet", "btReset", "btend", "txt[0]"};
    QTest::newRow("5 digits") << 5
                              << QStringList {"txt[1]", "txt[2]", "txt[3]", "List1", "btOk",
                                     "txt[4]", "btSet", "btReset", "btend", "txt[0]"};
}

void TestGuessForm::tabOrder()
{
    QFETCH(int, digits);
    QFETCH(QStringList, order);

    Screen screen;
    QVERIFY(screen.open());
    if (digits != 4)
        screen.chooseDigits(digits);
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));

    QStringList visited;
    for (qsizetype step = 0; step < order.size(); ++step) {
        press(Qt::Key_Tab);
        visited << focusName();
    }
    QCOMPARE(visited, order);
}

void TestGuessForm::backOnlyReports()
{
    Screen screen;
    QVERIFY(screen.open());
    QSignalSpy back(&screen.form, &GuessForm::backClicked);

    screen.click("btend");

    QCOMPARE(back.size(), 1);
    QVERIFY(screen.form.isVisible());
}

QUORBEL_TEST_MAIN(TestGuessForm)
#include "tst_guessform.moc"
