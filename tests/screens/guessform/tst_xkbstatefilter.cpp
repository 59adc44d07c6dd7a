#include "xkbstatefilter.h"

#include <QKeyEvent>
#include <QTest>

#include <xcb/xcb.h>
// xkb.h names a member "explicit", which C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit

#include <memory>
#include <vector>

using quorbel::XkbStateFilter;

namespace {

constexpr std::uint8_t kXkbEventBase = 85;
constexpr std::uint8_t kShiftKeycode = 50;
constexpr std::uint8_t kDigit7Keycode = 16;
constexpr std::uint8_t kShiftMask = XCB_MOD_MASK_SHIFT;
constexpr std::uint8_t kLockMask = XCB_MOD_MASK_LOCK;
// As the filter tells them: the latched modifiers, then the locked ones.
constexpr unsigned kShiftLatched = kShiftMask;
constexpr unsigned kShiftLocked = unsigned {kShiftMask} << 8;
constexpr unsigned kCapsLocked = unsigned {kLockMask} << 8;

/// A key event the X server sent, as Qt reads it off the connection.
struct SentKey
{
    std::uint8_t keycode;
    bool press;
    std::uint32_t time;
};

/**
 * What the X server sends, in order, written as tokens apart by blanks: S
 * Shift or 7 and + for its key going down or - for it coming up, each at a
 * time of its own; after one of those, the state notification of that key:
 * 0 for nothing latched or locked once the server had handled it, ~ for
 * Shift latched, ^ for Shift locked, C for Caps Lock locked. A notification
 * written with its own key (S-~) is of a key that went to another
 * program's window, whose event the program never gets.
 */
class Server
{
public:
    explicit Server(XkbStateFilter &filter)
        : m_filter(filter)
    { }

    void send(const QString &tokens)
    {
        for (const QString &token : tokens.split(u' ', Qt::SkipEmptyParts)) {
            if (token.size() == 1) {
                const SentKey &key = m_sent.back();
                notify(key.keycode, key.press, stuck(token.at(0)));
            } else if (token.size() == 3) {
                notify(keycodeOf(token.at(0)), token.at(1) == u'+', stuck(token.at(2)));
            } else {
                sendKey(keycodeOf(token.at(0)), token.at(1) == u'+');
            }
        }
    }

    /// The n-th key event sent, as Qt delivers it, or as its accessibility
    /// bridge sends it on, with no time.
    std::unique_ptr<QKeyEvent> delivered(int n, bool timed) const
    {
        const SentKey &key = m_sent.at(static_cast<std::size_t>(n));
        auto event = std::make_unique<QKeyEvent>(key.press ? QEvent::KeyPress : QEvent::KeyRelease,
            0, Qt::NoModifier, key.keycode, 0, 0);
        event->setTimestamp(timed ? key.time : 0);
        return event;
    }

private:
    static std::uint8_t keycodeOf(QChar name)
    {
        return name == u'S' ? kShiftKeycode : kDigit7Keycode;
    }

    struct Stuck
    {
        std::uint8_t latched;
        std::uint8_t locked;
    };

    static Stuck stuck(QChar mark)
    {
        switch (mark.unicode()) {
        case u'~':
            return {kShiftMask, 0};
        case u'^':
            return {0, kShiftMask};
        case u'C':
            return {0, kLockMask};
        default:
            return {0, 0};
        }
    }

    void sendKey(std::uint8_t keycode, bool press)
    {
        // The server's clock goes on between keys.
        m_time += 7;
        xcb_key_press_event_t event {};
        event.response_type = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        event.detail = keycode;
        event.time = m_time;
        m_sent.push_back({keycode, press, m_time});
        filter(&event);
    }

    void notify(std::uint8_t keycode, bool press, Stuck stuck)
    {
        // A notification's own time may be a millisecond past its key's.
        xcb_xkb_state_notify_event_t event {};
        event.response_type = kXkbEventBase;
        event.xkbType = XCB_XKB_STATE_NOTIFY;
        event.time = m_time + 1;
        event.keycode = keycode;
        event.eventType = press ? XCB_KEY_PRESS : XCB_KEY_RELEASE;
        // Only a latch or a lock of its own counts, never Shift held.
        event.baseMods = press ? XCB_MOD_MASK_SHIFT : 0;
        event.latchedMods = stuck.latched;
        event.lockedMods = stuck.locked;
        filter(&event);
    }

    void filter(void *event)
    {
        QVERIFY(!m_filter.nativeEventFilter("xcb_generic_event_t", event, nullptr));
    }

    XkbStateFilter &m_filter;
    std::vector<SentKey> m_sent;
    std::uint32_t m_time = 612900;
};

} // namespace

class TestXkbStateFilter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void tellsTheStateEachKeyLeft_data();
    void tellsTheStateEachKeyLeft();
    void tellsNothingOffX11();
};

void TestXkbStateFilter::tellsTheStateEachKeyLeft_data()
{
    QTest::addColumn<QString>("sent");
    QTest::addColumn<QList<int>>("asked");
    QTest::addColumn<unsigned>("stuck");
    QTest::addColumn<bool>("byOrderToo");

    // The keys asked for, in order, are those the box gets; the answer for
    // the last counts.
    QTest::newRow("a tap") << "S+ 0 S- 0" << QList {0, 1} << 0U << true;
    QTest::newRow("a tap that latches") << "S+ 0 S- ~" << QList {0, 1} << kShiftLatched << true;
    QTest::newRow("a tap that locks") << "S+ ~ S- ^" << QList {0, 1} << kShiftLocked << true;
    // Read after the keys behind it: the latch the tap left is spent by the
    // 7, which the server knows by then.
    QTest::newRow("a latch spent since")
        << "S+ 0 S- ~ 7+ 0 7- 0" << QList {0, 1} << kShiftLatched << true;
    QTest::newRow("an unlock, though a later tap latched")
        << "S+ ^ S- 0 S+ 0 S- ~" << QList {0, 1} << 0U << true;
    QTest::newRow("a press under a lock") << "S+ ^ S- 0" << QList {0} << kShiftLocked << true;
    QTest::newRow("Caps Lock locked beneath a tap")
        << "S+ C S- C" << QList {0, 1} << kCapsLocked << true;
    // Only a key that changes the state comes with a notification; the
    // filter that has no server to ask goes by the last one.
    QTest::newRow("a release without a notification: the last told")
        << "S+ 0 S- C 7+ 7-" << QList {0, 3} << kCapsLocked << true;
    // Its notification is read after it has been handled.
    QTest::newRow("a press before its notification")
        << "S+ ~ S- ^ S+" << QList {0, 1, 2} << kShiftLocked << true;
    // The press was the program's, its release another window's.
    QTest::newRow("another window's release") << "S+ 0 S-~" << QList {0} << 0U << true;
    QTest::newRow("one key twice, the first")
        << "S+ 0 S- ~ S+ ~ S- 0" << QList {0, 1} << kShiftLatched << true;
    QTest::newRow("one key twice, the second")
        << "S+ 0 S- ~ S+ ~ S- 0" << QList {0, 1, 2, 3} << 0U << true;
    // Keys that went to another widget are passed over, when they have
    // their times: a copy without one takes the first of its key.
    QTest::newRow("a tap elsewhere first")
        << "S+ 0 S- ~ S+ ~ S- ^" << QList {2, 3} << kShiftLocked << false;
}

void TestXkbStateFilter::tellsTheStateEachKeyLeft()
{
    QFETCH(QString, sent);
    QFETCH(QList<int>, asked);
    QFETCH(unsigned, stuck);
    QFETCH(bool, byOrderToo);

    // Keys as the X server sends them, and the copies without a time that
    // a screen reader's listeners leave: these go by their order alone.
    for (const bool timed : {true, false}) {
        if (!timed && !byOrderToo)
            break;
        XkbStateFilter filter(kXkbEventBase);
        Server server(filter);
        server.send(sent);
        if (QTest::currentTestFailed())
            return;
        std::optional<unsigned> told;
        for (const int n : asked)
            told = filter.stuckAfter(*server.delivered(n, timed));
        QVERIFY2(told == std::optional<unsigned>(stuck), timed ? "timed" : "untimed");
    }
}

void TestXkbStateFilter::tellsNothingOffX11()
{
    XkbStateFilter filter;
    const QKeyEvent shift(QEvent::KeyRelease, Qt::Key_Shift, Qt::NoModifier, kShiftKeycode, 0, 0);
    QCOMPARE(filter.stuckAfter(shift), std::nullopt);
}

QTEST_MAIN(TestXkbStateFilter)
#include "tst_xkbstatefilter.moc"
