/*
 * Checks two translations against tables: a Qt key event to a Windows virtual-key number, by
 * windowsKeyCode(), and Qt's modifier flags to a bit mask, by modifierBits(). Qt Test fills a
 * table from each _data() slot, then runs the slot of the same name once per row, so a failure
 * names its row. Key events come in two kinds, some with a Qt key and no native codes, others with
 * key 0 and only a keysym. For both kinds 0 is the answer for a key that gets no code.
 */
#include "virtualkey.h"
#include "windowskeycode.h"

#include <QKeyEvent>
#include <QTest>

using quorbel::windowsKeyCode;

class TestWindowsKeyCode : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The pairing goes by name alone, so a test slot and its _data() slot must be renamed
    // together.
    void mapsKey_data();
    void mapsKey();
    void mapsKeyQtHasNot_data();
    void mapsKeyQtHasNot();
    void mapsModifiers_data();
    void mapsModifiers();
};

void TestWindowsKeyCode::mapsKey_data()
{
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<int>("expected");

    // Qt Test wants each cell to have exactly its column's type. A bare Qt::ShiftModifier is an
    // enumerator, not a Qt::KeyboardModifiers, hence these wrapped constants.
    const Qt::KeyboardModifiers none;
    const Qt::KeyboardModifiers shift(Qt::ShiftModifier);
    const Qt::KeyboardModifiers ctrl(Qt::ControlModifier);
    const Qt::KeyboardModifiers alt(Qt::AltModifier);
    const Qt::KeyboardModifiers keypad(Qt::KeypadModifier);
    QTest::newRow("A") << Qt::Key_A << none << 0x41;
    QTest::newRow("Z") << Qt::Key_Z << none << 0x5A;
    // The code stands for the key, not the character typed, so Shift leaves Q at 0x51.
    QTest::newRow("shifted letter") << Qt::Key_Q << shift << 0x51;
    QTest::newRow("Ctrl+V") << Qt::Key_V << ctrl << 0x56;
    QTest::newRow("0") << Qt::Key_0 << none << 0x30;
    QTest::newRow("9") << Qt::Key_9 << none << 0x39;
    // The keypad flag picks no separate code: this is the digit row's 0x35, not 0x65, the number
    // Windows has for keypad 5.
    QTest::newRow("keypad 5") << Qt::Key_5 << keypad << 0x35;
    QTest::newRow("Space") << Qt::Key_Space << none << 0x20;
    QTest::newRow("F1") << Qt::Key_F1 << none << 0x70;
    QTest::newRow("F12") << Qt::Key_F12 << none << 0x7B;
    // Function keys run on from F1: 0x70 + 23 = 0x87. F24 is the last one Windows numbers, so F25
    // below must give 0 and not 0x88.
    QTest::newRow("F24") << Qt::Key_F24 << none << 0x87;
    QTest::newRow("Return") << Qt::Key_Return << none << 13;
    QTest::newRow("keypad Enter") << Qt::Key_Enter << keypad << 13;
    QTest::newRow("Backspace") << Qt::Key_Backspace << none << 8;
    QTest::newRow("Tab") << Qt::Key_Tab << none << 9;
    // Qt reports Tab with Shift held as a key of its own, Key_Backtab, which has to fold back into
    // Tab's 9.
    QTest::newRow("Shift+Tab") << Qt::Key_Backtab << shift << 9;
    QTest::newRow("Escape") << Qt::Key_Escape << none << 27;
    QTest::newRow("Left") << Qt::Key_Left << none << 37;
    QTest::newRow("Up") << Qt::Key_Up << none << 38;
    QTest::newRow("Right") << Qt::Key_Right << none << 39;
    QTest::newRow("Down") << Qt::Key_Down << none << 40;
    QTest::newRow("keypad Left") << Qt::Key_Left << keypad << 37;
    QTest::newRow("Home") << Qt::Key_Home << none << 36;
    QTest::newRow("End") << Qt::Key_End << none << 35;
    QTest::newRow("Delete") << Qt::Key_Delete << none << 46;
    QTest::newRow("Insert") << Qt::Key_Insert << none << 45;
    QTest::newRow("Shift") << Qt::Key_Shift << shift << 16;
    QTest::newRow("Control") << Qt::Key_Control << ctrl << 17;
    QTest::newRow("Alt") << Qt::Key_Alt << alt << 18;
    // AltGr gets the number of the right Alt key, not the general 18 that Alt gets.
    QTest::newRow("AltGr") << Qt::Key_AltGr << Qt::KeyboardModifiers(Qt::GroupSwitchModifier)
                           << 0xA5;
    // X11 reports the left Super key as Meta.
    QTest::newRow("Meta") << Qt::Key_Meta << Qt::KeyboardModifiers(Qt::MetaModifier) << 0x5B;
    QTest::newRow("Super left") << Qt::Key_Super_L << none << 0x5B;
    QTest::newRow("Super right") << Qt::Key_Super_R << none << 0x5C;
    QTest::newRow("Menu") << Qt::Key_Menu << none << 93;
    // The lock keys are "any other key", no modifiers.
    QTest::newRow("Caps Lock") << Qt::Key_CapsLock << none << 0;
    QTest::newRow("Num Lock") << Qt::Key_NumLock << none << 0;

    // Qt codes that coincide with unrelated Windows codes must not leak
    // through: '-' is Insert's number, '.' Delete's, '!' Page Up's, '`' the
    // keypad 0's.
    QTest::newRow("minus") << Qt::Key_Minus << none << 0;
    QTest::newRow("period") << Qt::Key_Period << none << 0;
    QTest::newRow("exclamation mark") << Qt::Key_Exclam << none << 0;
    QTest::newRow("grave accent") << Qt::Key_QuoteLeft << none << 0;
    QTest::newRow("F25") << Qt::Key_F25 << none << 0;
    // Windows does number Page Up, as 33, so an expected 0 does not mean that Windows lacks the
    // key.
    QTest::newRow("Page Up") << Qt::Key_PageUp << none << 0;
    QTest::newRow("unknown") << Qt::Key_unknown << none << 0;
}

void TestWindowsKeyCode::mapsKey()
{
    // QFETCH looks a column up by the variable's name and checks its type, so both must match the
    // addColumn() calls.
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(int, expected);

    const QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCOMPARE(windowsKeyCode(event), expected);
}

void TestWindowsKeyCode::mapsKeyQtHasNot_data()
{
    QTest::addColumn<quint32>("keysym");
    QTest::addColumn<int>("expected");

    // Qt reports these with key 0 and their XKB keysym. The level-5 shift
    // held down reads as the lock of level 5 (on the Neo layout) or as its
    // latch, which its release then carries.
    QTest::newRow("level-5 shift") << 0xFE11U << quorbel::VirtualKey::Level5Shift;
    QTest::newRow("level-5 latch") << 0xFE12U << quorbel::VirtualKey::Level5Shift;
    QTest::newRow("level-5 lock") << 0xFE13U << quorbel::VirtualKey::Level5Shift;
    // This row and the next bound the accepted keysyms from outside: 0xFE11 to 0xFE13 count, their
    // neighbours must not.
    QTest::newRow("keysym after them") << 0xFE14U << 0;
    QTest::newRow("level-3 latch") << 0xFE04U << 0;
    QTest::newRow("no keysym") << 0U << 0;
}

void TestWindowsKeyCode::mapsKeyQtHasNot()
{
    QFETCH(quint32, keysym);
    QFETCH(int, expected);

    // The last three arguments are scan code, virtual key and native modifiers; on X11 Qt puts the
    // keysym in the virtual key.
    const QKeyEvent event(QEvent::KeyPress, 0, Qt::NoModifier, 0, keysym, 0);
    QCOMPARE(windowsKeyCode(event), expected);
}

void TestWindowsKeyCode::mapsModifiers_data()
{
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<unsigned>("expected");

    using namespace quorbel::ModifierBit;
    // The U suffix is needed, as a plain 0 is an int and would not fit the unsigned column.
    QTest::newRow("none") << Qt::KeyboardModifiers() << 0U;
    QTest::newRow("Shift") << Qt::KeyboardModifiers(Qt::ShiftModifier) << Shift;
    QTest::newRow("Ctrl") << Qt::KeyboardModifiers(Qt::ControlModifier) << Control;
    QTest::newRow("Alt") << Qt::KeyboardModifiers(Qt::AltModifier) << Alt;
    QTest::newRow("AltGr") << Qt::KeyboardModifiers(Qt::GroupSwitchModifier) << AltGr;
    QTest::newRow("Super") << Qt::KeyboardModifiers(Qt::MetaModifier) << Super;
    QTest::newRow("keypad") << Qt::KeyboardModifiers(Qt::KeypadModifier) << 0U;
    // Flags held together are joined with OR, and the keypad flag adds nothing to them.
    QTest::newRow("Ctrl+Shift+keypad")
        << (Qt::ControlModifier | Qt::ShiftModifier | Qt::KeypadModifier) << (Control | Shift);
}

void TestWindowsKeyCode::mapsModifiers()
{
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(unsigned, expected);

    QCOMPARE(quorbel::modifierBits(modifiers), expected);
}

// The events are passed by hand and reach no widget, so no GUI application or display is needed.
QTEST_GUILESS_MAIN(TestWindowsKeyCode)
#include "tst_windowskeycode.moc"
