/*
 * Drives a real GuessForm window with synthesized keys, clicks and pastes, and checks what a
 * player would see: box texts, focus, history lines, the counter and the dialogs shown. Each test
 * builds its own Screen, which pairs the form with scripted dialogs, and the free helpers send
 * input to whichever widget has the focus. The game has no secret until the form is first shown,
 * so a test that needs one calls open() first, reads the secret back and derives its guesses from
 * it. Scripted random draws live in a process-wide source, the one state that outlasts a Screen
 * here, and cleanup() clears it between tests.
 */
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
#include <array>
#include <set>

using namespace quorbel;

namespace {

// Ends in an ASCII colon, while the input box title checked in changeDigits() ends in a full-width
// one, so this constant cannot stand in for that title.
const QString kAuthorTitle = QStringLiteral("The Author Say:");
// The exclamation mark and comma are full-width characters. The text is compared exactly, so
// typing the ASCII forms here would fail the test.
const QString kInvalidCount =
    QStringLiteral("Sorry！Your Input Is Invalid，Automatically Set To Four Digits");

// The ways to hand in a guess. The two keys go to the focused box, while the button is clicked
// directly, so both routes into the form get covered.
enum class Submit { Return, KeypadEnter, OkButton };

/// The screen as the program opens it, with dialogs the test scripts.
struct Screen
{
    // Must stay declared before the form: members are constructed in declaration order and
    // destroyed in reverse, so the dialogs exist when the form's initializer takes them and are
    // still there while the form is torn down.
    ScriptedDialogs dialogs;
    GuessForm form {dialogs};

    // Looks the box up by object name, which also finds hidden and disabled boxes. An index
    // without a box gives a null pointer, which the callers here dereference unchecked, so keep it
    // within 0 to 4.
    QLineEdit *box(int i) const
    {
        return form.findChild<QLineEdit *>(QStringLiteral("txt[%1]").arg(i));
    }
    QPushButton *button(const char *name) const
    {
        return form.findChild<QPushButton *>(QString::fromLatin1(name));
    }
    QString counter() const { return form.findChild<QLabel *>(QStringLiteral("lb1"))->text(); }
    // Returns the lines from the top row down, as a copy that later guesses do not change.
    QStringList history() const
    {
        const QListWidget *list = form.findChild<QListWidget *>(QStringLiteral("List1"));
        QStringList lines;
        for (int row = 0; row < list->count(); ++row)
            lines << list->item(row)->text();
        return lines;
    }
    // Reads boxes 0 to count - 1. Pass the digit count in play to leave the hidden boxes out of
    // the comparison.
    QStringList boxTexts(int count) const
    {
        QStringList texts;
        for (int i = 0; i < count; ++i)
            texts << box(i)->text();
        return texts;
    }
    // Read from the game itself rather than from the screen. It is empty until the form has been
    // shown for the first time.
    QString secret() const { return QString::fromStdString(form.game().ans()); }

    // Showing the form starts the game. Waiting for activation matters as well, because key
    // helpers go to the application's focus widget, which is null while no window is active; false
    // means the wait timed out.
    [[nodiscard]] bool open()
    {
        form.show();
        return QTest::qWaitForWindowActive(&form);
    }
    void click(const char *buttonName) const
    {
        QTest::mouseClick(button(buttonName), Qt::LeftButton);
    }
    // The key variants rely on a box already having the focus; the button variant does not.
    void submit(Submit how) const
    {
        if (how == Submit::OkButton)
            click("btOk");
        else if (how == Submit::KeypadEnter)
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Enter, Qt::KeypadModifier);
        else
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // The reply has to be queued before the click, because the click is what opens the input box
    // that consumes it.
    void chooseDigits(int count)
    {
        dialogs.replies << QString::number(count);
        click("btSet");
    }
};

// Gives an empty name when nothing has the focus, so a retrying comparison can poll it while the
// window is still being activated.
QString focusName()
{
    const QWidget *focus = QApplication::focusWidget();
    return focus != nullptr ? focus->objectName() : QString();
}

// Looks the focus up afresh on each call, since a key may move it. Some widget must have the
// focus.
void press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    QTest::keyClick(QApplication::focusWidget(), key, modifiers);
}

/// Types each character into whichever widget has the focus at that moment.
void type(const QString &text)
{
    // The lookup sits inside the loop because a digit moves the focus on: "123" typed from box 0
    // fills boxes 0, 1 and 2 and leaves the focus on box 3.
    for (const QChar character : text)
        QTest::keyClick(QApplication::focusWidget(), character.toLatin1());
}

/// The modifier keys playKeys() knows, by the names it gives them.
struct ModifierKey
{
    // The name without its trailing action sign, as playKeys() compares it after cutting that sign
    // off.
    const char *name;
    int key;
    // Added to and removed from the modifiers in force. With no flag, as for Level5, the keys sent
    // in between carry no sign that the modifier is down.
    Qt::KeyboardModifier flag;
    // For a key Qt has none for: its XKB keysym going down and coming up.
    quint32 pressKeysym = 0;
    quint32 releaseKeysym = 0;
};

// Entries with three values leave both keysyms at 0, and that zero is what sends them down the
// ordinary QTest route in playKeys().
constexpr std::array kModifierKeys {
    ModifierKey {"Shift", Qt::Key_Shift, Qt::ShiftModifier},
    ModifierKey {"Ctrl", Qt::Key_Control, Qt::ControlModifier},
    ModifierKey {"Alt", Qt::Key_Alt, Qt::AltModifier},
    ModifierKey {"AltGr", Qt::Key_AltGr, Qt::GroupSwitchModifier},
    // X11 reports the Super key as Meta.
    ModifierKey {"Super", Qt::Key_Meta, Qt::MetaModifier},
    // Neo's level-5 shift: key 0 and no modifier in Qt, only its keysym,
    // which reads as the lock of level 5 once level 5 is in force.
    ModifierKey {"Level5", 0, Qt::NoModifier, 0xFE11, 0xFE13},
};

/**
 * Keys as a keyboard sends them, to the focus, with the modifiers a window
 * system reports in force: "Shift+" and "Shift-" for Shift going down and
 * coming up, and "Shift~" for Shift coming up latched onto the next key, as
 * with sticky keys (still in force until that key goes down); Ctrl, Alt,
 * AltGr, Super and Level5 (the level-5 shift) likewise. A character ("7",
 * "c", "@") is its key pressed and released with the modifiers in force,
 * "keypad 4" the keypad's 4; "Shift+Tab" is the whole chord,
 * "click N" a click into box N, "away" another window taking the focus and
 * "back" the screen taking it again, as the window manager's Alt+Tab does.
 */
void playKeys(Screen &screen, const QStringList &keys)
{
    // Stays hidden until "away" shows it. It is local, so it is destroyed when the sequence ends.
    QWidget otherWindow;
    otherWindow.setWindowTitle(QStringLiteral("another program"));
    // Kept apart because they end differently: a held modifier lasts until its release, a latched
    // one until the next character key has gone down.
    Qt::KeyboardModifiers held, latched;
    // Sent the way QTest sends the window system's keys. The offscreen
    // platform reports in force the modifiers the last key was sent with:
    // a release is sent with those in force once it is up, a latched
    // modifier among them.
    const auto send = [](bool press, int key, Qt::KeyboardModifiers modifiers,
                          const QString &text) {
        // Sends one bare event. QTest::keyClick() with a modifier would wrap the key in that
        // modifier's own press and release, which would spoil sequences that test exactly when a
        // modifier goes down or up. The focus is looked up per event, so a release goes to the new
        // box if the press moved the focus.
        QTest::simulateEvent(QApplication::focusWidget(), press, key, modifiers, text, false);
    };
    for (const QString &key : keys) {
        // Cutting the last character turns "Shift+" into "Shift", which matches. "Shift+Tab"
        // becomes "Shift+Ta" and "7" becomes an empty string, so both fall through to the branches
        // below. An entry must have at least one character.
        const auto modifier = std::find_if(kModifierKeys.begin(), kModifierKeys.end(),
            [&](const ModifierKey &known) { return key.chopped(1) == QLatin1String(known.name); });
        if (modifier != kModifierKeys.end() && modifier->pressKeysym != 0) {
            // QTest sends no keysym: the event is made here.
            const bool down = key.back() == u'+';
            // The keysym travels as the native virtual key. It is the one thing that identifies
            // this key, since its Qt key code is 0 and the modifiers do not change.
            QKeyEvent event(down ? QEvent::KeyPress : QEvent::KeyRelease, modifier->key,
                held | latched, 0, down ? modifier->pressKeysym : modifier->releaseKeysym, 0);
            QApplication::sendEvent(QApplication::focusWidget(), &event);
        } else if (modifier != kModifierKeys.end()) {
            const QChar action = key.back();
            if (action == u'+') {
                // The press is sent before the flag is added, so a modifier's own press does not
                // report it as in force: "Shift+" goes out with no modifier, and the next key with
                // Shift.
                send(true, modifier->key, held | latched, {});
                held |= modifier->flag;
            } else {
                // The flag comes off before the release is sent, so "Shift-" reports no Shift. For
                // "Shift~" it goes straight into the latched set first, and the release then still
                // reports Shift. That difference is how a latch can be told from a plain tap.
                held &= ~Qt::KeyboardModifiers(modifier->flag);
                if (action == u'~')
                    latched |= modifier->flag;
                send(false, modifier->key, held | latched, {});
            }
        } else if (key == QLatin1String("Shift+Tab")) {
            // Here keyClick() is wanted, because it supplies the Shift press and release around
            // the key by itself. The held set plays no part.
            press(Qt::Key_Backtab, Qt::ShiftModifier);
        } else if (key.startsWith(QLatin1String("click "))) {
            // Takes the last character as the box number, so "click 3" clicks box 3. The click
            // leaves the held modifiers alone.
            QTest::mouseClick(screen.box(key.back().digitValue()), Qt::LeftButton);
        } else if (key == QLatin1String("away") || key == QLatin1String("back")) {
            QWidget *window = key == QLatin1String("away") ? &otherWindow : &screen.form;
            window->show();
            window->activateWindow();
            // On failure this returns from playKeys() alone and not from the test, so the caller
            // has to check for it.
            QVERIFY(QTest::qWaitForWindowActive(window));
        } else if (key.startsWith(QLatin1String("keypad "))) {
            const QString digit = key.right(1);
            const Qt::KeyboardModifiers inForce = held | latched | Qt::KeypadModifier;
            // Qt's codes for the digit keys equal their character codes, so "4" serves as key and
            // text alike. The keypad modifier is what sets it apart from the 4 in the main row.
            const auto code = static_cast<int>(digit.at(0).unicode());
            send(true, code, inForce, digit);
            send(false, code, inForce, digit);
        } else {
            const Qt::KeyboardModifiers inForce = held | latched;
            // Qt's codes for letter keys are those of the capitals, hence the upper-casing: "c"
            // becomes the code of C.
            const auto code = static_cast<int>(key.at(0).toUpper().unicode());
            // With Ctrl in force a letter key carries a control character instead of the letter:
            // for "c" that is 67 - 65 + 1 = 3. The sum makes sense for letters alone, so do not
            // play a digit under Ctrl.
            const QString text =
                inForce.testFlag(Qt::ControlModifier) ? QString(QChar(code - Qt::Key_A + 1)) : key;
            send(true, code, inForce, text);
            // Cleared between press and release: after "Shift~", a "7" goes down shifted and comes
            // up unshifted, and the key after it is plain again.
            latched = {};
            send(false, code, held, text);
        }
    }
}

// Compares the number of distinct characters with the length to rule out repeats: "1123" has four
// characters but three distinct ones, so it fails for length 4.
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
    // For secret "1234" the unused digits are "056789", so pattern "0xx3" gives 1, 0, 5, 4.
    // Strangers are handed out in order without repeats, which matters because a box wipes a digit
    // that another box holds. A four-digit secret leaves six of them, enough for "xxxx".
    QString unused = QStringLiteral("0123456789");
    for (const QChar digit : secret)
        unused.remove(digit);
    QString guess;
    qsizetype nextStranger = 0;
    for (const QChar position : pattern)
        guess += position == u'x' ? unused.at(nextStranger++) : secret.at(position.digitValue());
    return guess;
}

// "1234" becomes "2341". As the digits of a secret are distinct, no digit stays in its place, so
// the result contains the right digits yet cannot win.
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
    // Delivered synchronously, so the popup the box opens can be fetched straight afterwards.
    QApplication::sendEvent(box, &event);
    auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
    if (menu == nullptr)
        return false;
    const QList<QAction *> actions = menu->actions();
    // Matched by the start of the text, because Qt may append the shortcut to the entry's label.
    const auto paste = std::find_if(actions.begin(), actions.end(),
        [](const QAction *action) { return action->text().startsWith(QLatin1String("&Paste")); });
    // A disabled entry could not be chosen, so this reports failure before any key is sent.
    if (paste == actions.end() || !(*paste)->isEnabled())
        return false;
    // The number of entries bounds the walk, so a highlight that does not reach the paste entry
    // ends in the check below instead of an endless loop.
    for (qsizetype step = 0; step < actions.size() && menu->activeAction() != *paste; ++step)
        QTest::keyClick(menu, Qt::Key_Down);
    if (menu->activeAction() != *paste)
        return false;
    QTest::keyClick(menu, Qt::Key_Return);
    return true;
}

} // namespace

// Qt Test runs the private slots as tests and takes the rows for a slot from the one with the same
// name plus "_data". Renaming one of a pair means renaming the other.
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
    void modifiersActOnlyTappedAlone_data();
    void modifiersActOnlyTappedAlone();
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
    // opensOnlyOnFirstShow() expects its four scripted draws to remain unused. Left in the global
    // source, they could decide the secret of a later test.
    RandomSource::global().clearScript();
}

void TestGuessForm::opensWithFourEmptyBoxes()
{
    Screen screen;
    // The secret is drawn at the first show, not at construction.
    QVERIFY(screen.form.game().ans().empty());
    QVERIFY(screen.open());

    QCOMPARE(screen.form.windowTitle(), QStringLiteral("To Guess a Number"));
    for (int i = 0; i < 4; ++i) {
        QVERIFY(screen.box(i)->isVisible());
        QVERIFY(screen.box(i)->isEnabled());
    }
    QCOMPARE(screen.boxTexts(4), QStringList({"", "", "", ""}));
    // The fifth box exists from the start but is hidden and disabled until five digits are chosen.
    QVERIFY(!screen.box(4)->isVisible());
    QVERIFY(!screen.box(4)->isEnabled());
    QCOMPARE(screen.counter(), QStringLiteral("1"));
    QVERIFY(screen.history().isEmpty());
    // Retried, because the focus may settle a moment after the window becomes active.
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    QVERIFY2(isSecretOfLength(screen.secret(), 4), qPrintable(screen.secret()));
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::opensOnlyOnFirstShow()
{
    Screen screen;
    QVERIFY(screen.open());
    const QString secret = screen.secret();
    // Box 2 rather than box 0, since a new game puts the focus on box 0 and would then go
    // unnoticed.
    screen.box(2)->setFocus();
    // Serves as a tripwire: a second start would use these draws up. The secret alone could come
    // out the same by chance, but the number of draws left would still give a restart away.
    RandomSource::global().scriptDraws({0.5f, 0.6f, 0.7f, 0.8f});

    screen.form.hide();
    QVERIFY(screen.open());

    QCOMPARE(RandomSource::global().scriptedDrawsLeft(), std::size_t(4));
    QCOMPARE(screen.secret(), secret);
    // Asks the form for its own focus child, which does not depend on the window being active.
    QCOMPARE(screen.form.focusWidget(), screen.box(2));
}

void TestGuessForm::layout_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QRect>("geometry");
    QTest::addColumn<QString>("caption");

    // The boxes stand 420 twips apart: box 3 starts at 336 + 3 × 420 = 1596 and box 4 at 336 + 4 ×
    // 420 = 2016. Box 4 can be checked with four digits in play because a hidden widget keeps its
    // geometry.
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
    // Measures the central widget, so that whatever surrounds it in the window does not enter into
    // the size.
    QCOMPARE(screen.form.centralWidget()->size(), twipsSize(4692, 4188));
    const QWidget *control = screen.form.findChild<QWidget *>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(control->geometry(), geometry);
    // Reading the caption as a property lets one line serve label, box and button. The list has no
    // such property and yields an empty string, which is what its row expects.
    QCOMPARE(control->property("text").toString(), caption);
    // The cast gives null for boxes, label and list, so these checks apply to the buttons alone.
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
    // The form is not shown here: the fonts are already in place after construction.
    const QFont font = screen.form.findChild<QWidget *>(name)->font();
    // Compares the family asked for, not the one the system picked, so the test passes where that
    // font is not installed.
    QCOMPARE(font.families().value(0), QStringLiteral("新細明體"));
    // QCOMPARE compares floating-point values with a tolerance, so 10.8 need not survive bit for
    // bit.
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
    // The 5 stays in box 0, where it was typed first, and the new one in box 2 is wiped. The focus
    // still moves on to box 3, just as for an accepted digit.
    QTest::newRow("digit held by another box is wiped")
        << 4 << "5" << 2 << Qt::Key_5 << QStringList {"5", "", "", ""} << "txt[3]";
    QTest::newRow("wiped digit, three boxes, wraps")
        << 3 << "5" << 2 << Qt::Key_5 << QStringList {"5", "", ""} << "txt[0]";
    QTest::newRow("letter empties") << 4 << "1" << 0 << Qt::Key_A << empty4 << "txt[1]";
    QTest::newRow("space empties") << 4 << "1" << 0 << Qt::Key_Space << empty4 << "txt[1]";
    // Typing "12" leaves the focus on box 2, so the click goes back to box 1. Emptying it leaves
    // the 1 in box 0, and the focus advances as if a digit had been typed.
    QTest::newRow("Backspace empties, advances")
        << 4 << "12" << 1 << Qt::Key_Backspace << only1 << "txt[2]";
    QTest::newRow("Delete empties") << 4 << "12" << 1 << Qt::Key_Delete << only1 << "txt[2]";
    QTest::newRow("Esc empties") << 4 << "12" << 1 << Qt::Key_Escape << only1 << "txt[2]";
    QTest::newRow("Up empties") << 4 << "12" << 1 << Qt::Key_Up << only1 << "txt[2]";
    // The lock keys are no modifiers: they act as they go down.
    QTest::newRow("Caps Lock empties") << 4 << "12" << 1 << Qt::Key_CapsLock << only1 << "txt[2]";
    QTest::newRow("Num Lock empties") << 4 << "12" << 1 << Qt::Key_NumLock << only1 << "txt[2]";
    QTest::newRow("Menu key empties, opens no menu")
        << 4 << "12" << 1 << Qt::Key_Menu << only1 << "txt[2]";
    QTest::newRow("Right keeps the text") << 4 << "12" << 0 << Qt::Key_Right << only12 << "txt[1]";
    QTest::newRow("Left keeps the text") << 4 << "12" << 1 << Qt::Key_Left << only12 << "txt[0]";
    // The wrap follows the digits in play, not the five boxes that exist: with two digits, Right
    // on box 1 goes to box 0.
    QTest::newRow("Right wraps, two boxes")
        << 2 << "12" << 1 << Qt::Key_Right << QStringList {"1", "2"} << "txt[0]";
    QTest::newRow("Left wraps, two boxes")
        << 2 << "12" << 0 << Qt::Key_Left << QStringList {"1", "2"} << "txt[1]";
    QTest::newRow("Left wraps, four boxes") << 4 << "12" << 0 << Qt::Key_Left << only12 << "txt[3]";
    // Tab follows the tab order instead of wrapping, so from the last box it goes on to the list.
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
    // Four is the count the form opens with, so those rows skip the input box altogether.
    if (digits != 4)
        screen.chooseDigits(digits);
    QCOMPARE(screen.form.game().numNo(), digits);
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    type(typedFirst);
    QTest::mouseClick(screen.box(box), Qt::LeftButton);
    // Makes sure that the key under test goes to the intended box, since the typed digits moved
    // the focus away.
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
    // Matters for the Menu key row: a popup left open would mean that the box had answered the
    // context menu request.
    QVERIFY(QApplication::activePopupWidget() == nullptr);
    QVERIFY(screen.history().isEmpty());
    // Also shows that the digit count chosen above was accepted without a complaint.
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::modifiersActOnlyTappedAlone_data()
{
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<QString>("focus");

    // Each starts with 1, 2 and 3 typed, and a click into box 1.
    const QStringList untouched {"1", "2", "3", ""};
    const QStringList emptied {"1", "", "3", ""};
    QTest::newRow("Shift going down does nothing")
        << QStringList {"Shift+"} << untouched << "txt[1]";
    // A modifier tapped alone acts like any other non-digit key, but on release: it empties box 1
    // and moves on to box 2.
    QTest::newRow("Shift alone, on release")
        << QStringList {"Shift+", "Shift-"} << emptied << "txt[2]";
    // The second tap acts on box 2, where the first one left the focus, so both the 2 and the 3
    // go.
    QTest::newRow("Shift alone twice") << QStringList {"Shift+", "Shift-", "Shift+", "Shift-"}
                                       << QStringList {"1", "", "", ""} << "txt[3]";
    QTest::newRow("Shift+digit") << QStringList {"Shift+", "7", "Shift-"}
                                 << QStringList {"1", "7", "3", ""} << "txt[2]";
    // Starting at box 1, the digits 5, 6 and 7 fill boxes 1 to 3, and 8 wraps round into box 0,
    // replacing the 1. The focus ends on box 1; had the final release counted as a tap, the 5
    // there would be gone.
    QTest::newRow("Shift held over four digits")
        << QStringList {"Shift+", "5", "6", "7", "8", "Shift-"} << QStringList {"8", "5", "6", "7"}
        << "txt[1]";
    QTest::newRow("Shift+Tab") << QStringList {"Shift+Tab"} << untouched << "txt[0]";
    // A click between press and release spoils the tap, even when it leaves the focus where it
    // was.
    QTest::newRow("Shift held over a click into its box")
        << QStringList {"Shift+", "click 1", "Shift-"} << untouched << "txt[1]";
    QTest::newRow("Shift held over a click")
        << QStringList {"Shift+", "click 3", "Shift-"} << untouched << "txt[3]";
    // Sticky keys: the tap latches onto the next key, which comes shifted.
    QTest::newRow("Shift latched") << QStringList {"Shift+", "Shift~"} << untouched << "txt[1]";
    QTest::newRow("Shift latched, then a digit")
        << QStringList {"Shift+", "Shift~", "7"} << QStringList {"1", "7", "3", ""} << "txt[2]";
    // The digit uses up the latch: 7 lands in box 1, and the later tap is a plain one that empties
    // box 2.
    QTest::newRow("Shift latched, a digit, then Shift alone")
        << QStringList {"Shift+", "Shift~", "7", "Shift+", "Shift-"}
        << QStringList {"1", "7", "", ""} << "txt[3]";
    QTest::newRow("Ctrl alone") << QStringList {"Ctrl+", "Ctrl-"} << emptied << "txt[2]";
    // The C empties box 1 like any letter and moves on to box 2. If the Ctrl release acted too,
    // the 3 would be gone and the focus would be on box 3.
    QTest::newRow("Ctrl+C: only the C acts")
        << QStringList {"Ctrl+", "c", "Ctrl-"} << emptied << "txt[2]";
    // Neither key was tapped alone: Shift went down while Ctrl was held, so both releases must do
    // nothing.
    QTest::newRow("Ctrl held, Shift tapped: a layout switch")
        << QStringList {"Ctrl+", "Shift+", "Shift-", "Ctrl-"} << untouched << "txt[1]";
    QTest::newRow("Ctrl, then Shift alone") << QStringList {"Ctrl+", "Ctrl-", "Shift+", "Shift-"}
                                            << QStringList {"1", "", "", ""} << "txt[3]";
    QTest::newRow("Ctrl latched") << QStringList {"Ctrl+", "Ctrl~"} << untouched << "txt[1]";
    QTest::newRow("Alt alone") << QStringList {"Alt+", "Alt-"} << emptied << "txt[2]";
    // As the window manager delivers Alt+Tab to another window and back:
    // the Tab never comes, the window loses the focus and gets it back.
    QTest::newRow("Alt+Tab away and back")
        << QStringList {"Alt+", "away", "back", "Alt-"} << untouched << "txt[1]";
    QTest::newRow("AltGr with a key")
        << QStringList {"AltGr+", "@", "AltGr-"} << emptied << "txt[2]";
    QTest::newRow("Super alone") << QStringList {"Super+", "Super-"} << emptied << "txt[2]";
    QTest::newRow("Super with a key")
        << QStringList {"Super+", "e", "Super-"} << emptied << "txt[2]";
    // The level-5 shift, held for Neo's keypad layer, is no box key.
    QTest::newRow("level-5 shift going down does nothing")
        << QStringList {"Level5+"} << untouched << "txt[1]";
    QTest::newRow("level-5 shift alone")
        << QStringList {"Level5+", "Level5-"} << emptied << "txt[2]";
    QTest::newRow("level-5 shift with a keypad digit") << QStringList {"Level5+", "keypad 4",
        "Level5-"} << QStringList {"1", "4", "3", ""} << "txt[2]";
    // Level5 sets no modifier flag, so the events for Shift look just like those of a lone tap.
    // The form has to remember that the other key is down.
    QTest::newRow("Shift tapped under the level-5 shift")
        << QStringList {"Level5+", "Shift+", "Shift-", "Level5-"} << untouched << "txt[1]";
    // The presses went to another window.
    QTest::newRow("releases without their presses")
        << QStringList {"Ctrl-", "Alt-", "Shift-"} << untouched << "txt[1]";
}

void TestGuessForm::modifiersActOnlyTappedAlone()
{
    QFETCH(QStringList, keys);
    QFETCH(QStringList, texts);
    QFETCH(QString, focus);

    Screen screen;
    QVERIFY(screen.open());
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    type(QStringLiteral("123"));
    // Typing "123" left the focus on box 3. Box 1 has filled neighbours on both sides, so a wrong
    // move in either direction shows.
    QTest::mouseClick(screen.box(1), Qt::LeftButton);

    playKeys(screen, keys);
    // A failed check inside playKeys() leaves just that function, so without this the comparisons
    // below would run on a half-played sequence.
    if (QTest::currentTestFailed())
        return;

    QCOMPARE(screen.boxTexts(4), texts);
    QCOMPARE(focusName(), focus);
    QVERIFY(screen.dialogs.messages.isEmpty());
}

void TestGuessForm::guessTypedWithShiftHeldIsScoredAsTyped()
{
    Screen screen;
    QVERIFY(screen.open());
    QTRY_COMPARE(focusName(), QStringLiteral("txt[0]"));
    const QString guess = rotated(screen.secret());

    // Splitting at the empty string yields single characters, which are the entries playKeys()
    // expects.
    playKeys(screen,
        QStringList {"Shift+"} + guess.split(QString(), Qt::SkipEmptyParts)
            + QStringList {"Shift-"});
    // The fourth digit wrapped the focus to box 0. Had the Shift release counted as a tap, that
    // box would now be empty and the guess incomplete, with nothing in the history.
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

    // Ctrl held for the chord does nothing; the V empties box 0 and moves
    // on, and the paste lands in box 0, where the change rule judges it.
    QTest::newRow("Ctrl+V, two digits")
        << "12" << false << QStringList {"", "", "", ""} << "txt[1]";
    QTest::newRow("Ctrl+V, one digit") << "7" << false << QStringList {"7", "", "", ""} << "txt[1]";
    // No key reaches the box on this route, so the focus stays on box 0. The change rule still
    // empties it when the paste is more than a single digit.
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
    // Separates clipboard trouble on the test machine from a fault in the form.
    QCOMPARE(QGuiApplication::clipboard()->text(), clipboard);

    if (byMenu) {
        // Registered before the menu opens, and on this platform alone, because Qt Test fails a
        // test whose expected message does not arrive.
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
        // Goes to whichever box has the focus by then, which need not be the one that saw the
        // press.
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

    // In the score, A counts digits in their right place and B digits that belong elsewhere.
    // "1230" moves all four, hence 0A4B.
    QTest::newRow("rotated, Return") << "1230"
                                     << "0A4B" << Submit::Return;
    // Digits 0 and 1 trade places while 2 and 3 stay, which gives two of each kind.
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
    // The guess holds no repeated digit, so none of the boxes may have been wiped.
    QCOMPARE(screen.boxTexts(4), guess.split(QString(), Qt::SkipEmptyParts));
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));

    screen.submit(submit);

    QCOMPARE(screen.history(), QStringList {guess + QStringLiteral("--->") + score});
    // The counter shows the number of the guess about to be made, so it reads 2 after the first
    // one.
    QCOMPARE(screen.counter(), QStringLiteral("2"));
    QCOMPARE(screen.boxTexts(4), QStringList({"", "", "", ""}));
    QCOMPARE(focusName(), QStringLiteral("txt[0]"));
    QVERIFY(screen.dialogs.messages.isEmpty());
    // The list's face borrows no glyphs from other faces: it must hold
    // every character of the line itself, or a box is drawn in its place.
    const QFontMetrics metrics(
        screen.form.findChild<QListWidget *>(QStringLiteral("List1"))->font());
    const QString line = screen.history().constFirst();
    for (const QChar character : line)
        QVERIFY2(metrics.inFont(character), qPrintable(QString(character)));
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
    // Right steps over box 1 without filling it, so the 3 lands in box 2 and the focus moves to
    // box 3.
    press(Qt::Key_Right);
    type(QStringLiteral("3"));
    QCOMPARE(focusName(), QStringLiteral("txt[3]"));

    screen.submit(submit);

    // Boxes 1 and 3 are both empty and the focus was on 3, so this shows that the first gap is
    // chosen rather than the current box.
    QCOMPARE(focusName(), QStringLiteral("txt[1]"));
    QCOMPARE(screen.boxTexts(4), QStringList({"1", "", "3", ""}));
    // An incomplete guess does not count as a try.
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
    // A correct guess has all its digits in place, so with five digits the line ends in "5A0B".
    const QString line = secret + QStringLiteral("--->%1A0B").arg(digits);

    type(secret);
    press(Qt::Key_Return);
    QCOMPARE(screen.history(), QStringList {line});
    QCOMPARE(screen.dialogs.messages,
        QList<ScriptedDialogs::Shown>(
            {{QStringLiteral("That's Right!!，You Have Guessed1Times"), kAuthorTitle}}));

    // Winning does not end the game: the same secret can be guessed again, and the count in the
    // message goes on from 1 to 2.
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
    // Back onto the filled box 0, where an ordinary non-digit key would empty the 5 and move on.
    // F1 must do neither.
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
    // Five rather than the opening four, so that a replay falling back to the default would show.
    screen.chooseDigits(5);
    // A rotated guess adds a history line without winning, so no message comes into play.
    type(rotated(screen.secret()));
    press(Qt::Key_Return);
    type(QStringLiteral("12"));
    QCOMPARE(screen.history().size(), 1);

    // Scripted before the click, since the click is what starts the new game and draws its digits.
    RandomSource::global().scriptDraws({0.95f, 0.85f, 0.75f, 0.65f, 0.55f});
    screen.click("btReset");

    // Each draw gives the whole part of ten times its value: 0.95 gives 9, 0.85 gives 8, and so on
    // down to 0.55 for 5.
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
    // A count outside two to five falls back to four digits with a message, and so does a
    // cancelled input box.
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
    // Three differs from the result of each row, so a form that kept its old count would be
    // caught, in the invalid rows too.
    screen.chooseDigits(3);
    type(rotated(screen.secret()));
    press(Qt::Key_Return);
    type(QStringLiteral("7"));
    QCOMPARE(screen.history().size(), 1);

    // Queued directly instead of through chooseDigits(), which takes a number and could not
    // express a cancelled box.
    screen.dialogs.replies << entry;
    screen.click("btSet");

    const ScriptedDialogs::Shown inputBox {
        QStringLiteral("Please Input Two To Five Digits Of number"),
        QStringLiteral("The Author Say：")};
    // Listed twice because the earlier change to three digits opened the same box.
    QCOMPARE(screen.dialogs.inputBoxes, QList<ScriptedDialogs::Shown>({inputBox, inputBox}));
    QCOMPARE(screen.dialogs.messages,
        invalid ? QList<ScriptedDialogs::Shown>({{kInvalidCount, kAuthorTitle}})
                : QList<ScriptedDialogs::Shown>());
    QCOMPARE(screen.form.game().numNo(), digits);
    // Goes over all five boxes, so those beyond the new count are checked to be hidden and
    // disabled.
    for (int i = 0; i < 5; ++i) {
        QCOMPARE(screen.box(i)->isVisible(), i < digits);
        QCOMPARE(screen.box(i)->isEnabled(), i < digits);
    }
    // Qt treats null and empty strings as equal, so this matches boxes that hold no text.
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
    // The fifth box comes between btOk and btSet in the tab order instead of after the fourth box.
    // With four digits it is hidden and disabled, so Tab passes over it.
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
    // One Tab per expected name, and the last brings the focus back to box 0, so the whole round
    // is covered.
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
    // Attached before the click, as a spy records just the signals emitted after it was set up.
    QSignalSpy back(&screen.form, &GuessForm::backClicked);

    screen.click("btend");

    QCOMPARE(back.size(), 1);
    // The form reports the click and stays open; acting on it is left to whoever listens to the
    // signal.
    QVERIFY(screen.form.isVisible());
}

// The generated moc code is included after it because the Q_OBJECT class is defined in a source
// file, not in a header.
QUORBEL_TEST_MAIN(TestGuessForm)
#include "tst_guessform.moc"
