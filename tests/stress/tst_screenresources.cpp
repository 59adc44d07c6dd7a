// Every screen releases what it created when it closes: a thousand switches
// between the three screens, each screen put to use before it goes, leave
// no widget, QObject, timer or memory behind.

#include "guessform.h"
#include "remember.h"
#include "screenswitcher.h"
#include "scripteddialogs.h"
#include "testmain.h"

#include <QAbstractButton>
#include <QApplication>
#include <QFile>
#include <QLineEdit>
#include <QPixmapCache>
#include <QPointer>
#include <QTest>
#include <QTimer>

#include <malloc.h>
#include <mutex>
#include <unordered_set>

// QtCore's object hooks, the table debugging tools use to learn of every
// QObject made and destroyed; it is exported but declared only in a private
// header, so the few entries used here are spelled out.
extern quintptr Q_CORE_EXPORT qtHookData[];

using namespace quorbel;
using Screen = ScreenSwitcher::Screen;

namespace {

enum HookIndex : std::size_t { HookDataSize = 1, AddQObject = 3, RemoveQObject = 4 };

constexpr int kWarmUpSwitches = 200;
constexpr int kSwitches = 1000;
// Room for heap fragmentation and for the style's table of pixmap names,
// which keeps a few hundred bytes per screen opened (about 1 MiB here over
// the thousand switches); a screen left behind on every switch would take
// tens of megabytes.
constexpr qint64 kRssToleranceKiB = 2048;

// The QObjects alive at any moment, as the hooks report them.
class LiveObjects
{
public:
    static LiveObjects &instance()
    {
        static LiveObjects live;
        return live;
    }

    bool install()
    {
        if (qtHookData[HookDataSize] <= RemoveQObject)
            return false;
        qtHookData[AddQObject] = reinterpret_cast<quintptr>(&added);
        qtHookData[RemoveQObject] = reinterpret_cast<quintptr>(&removed);
        return true;
    }

    void uninstall()
    {
        qtHookData[AddQObject] = 0;
        qtHookData[RemoveQObject] = 0;
    }

    qsizetype count()
    {
        const std::lock_guard lock(m_mutex);
        return static_cast<qsizetype>(m_objects.size());
    }

    // Only between events, when no object is half made or half destroyed.
    qsizetype timers()
    {
        const std::lock_guard lock(m_mutex);
        qsizetype found = 0;
        for (QObject *object : m_objects)
            found += qobject_cast<QTimer *>(object) != nullptr ? 1 : 0;
        return found;
    }

private:
    static void added(QObject *object)
    {
        const std::lock_guard lock(instance().m_mutex);
        instance().m_objects.insert(object);
    }

    static void removed(QObject *object)
    {
        const std::lock_guard lock(instance().m_mutex);
        instance().m_objects.erase(object);
    }

    std::mutex m_mutex;
    std::unordered_set<QObject *> m_objects;
};

struct Resources
{
    qsizetype widgets;
    qsizetype objects;
    qsizetype timers;
    qint64 rssKiB;
};

qint64 residentKiB()
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly | QIODevice::Text))
        return -1;
    for (QByteArray line = status.readLine(); !line.isEmpty(); line = status.readLine()) {
        if (line.startsWith("VmRSS:"))
            return line.mid(6).trimmed().split(' ').value(0).toLongLong();
    }
    return -1;
}

constexpr bool underAddressSanitizer()
{
#if defined(__SANITIZE_ADDRESS__)
    return true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
    return true;
#else
    return false;
#endif
#else
    return false;
#endif
}

} // namespace

class TestScreenResources : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void cleanupTestCase();
    void thousandSwitchesLeaveNothingBehind();

private:
    void switchScreens(ScreenSwitcher &switcher, int switches);
    static void showAndWait(ScreenSwitcher &switcher, ScreenSwitcher::Screen target);
    static void useScreen(QWidget *screen);
    static Resources measure();
};

void TestScreenResources::initTestCase()
{
    QVERIFY2(LiveObjects::instance().install(), "QtCore offers no object hooks");
}

void TestScreenResources::cleanupTestCase()
{
    LiveObjects::instance().uninstall();
}

void TestScreenResources::thousandSwitchesLeaveNothingBehind()
{
    ScriptedDialogs dialogs;
    ScreenSwitcher switcher(dialogs);
    // The first rounds fill the caches that fill once: fonts, styles, the
    // platform's windows.
    switchScreens(switcher, kWarmUpSwitches);
    const Resources before = measure();
    switchScreens(switcher, kSwitches);
    const Resources after = measure();

    qInfo("after %d switches: VmRSS %lld kB, %lld kB more than after the warm-up; "
          "%lld widgets, %lld QObjects, %lld timers alive",
        kSwitches, static_cast<long long>(after.rssKiB),
        static_cast<long long>(after.rssKiB - before.rssKiB), static_cast<long long>(after.widgets),
        static_cast<long long>(after.objects), static_cast<long long>(after.timers));
    QCOMPARE(after.widgets, before.widgets);
    QCOMPARE(after.objects, before.objects);
    QCOMPARE(after.timers, before.timers);
    QVERIFY(before.rssKiB > 0);
    // The address sanitizer keeps freed memory in quarantine, which reads as
    // growth; its leak check stands in for this one there.
    if (!underAddressSanitizer())
        QCOMPARE_LE(after.rssKiB - before.rssKiB, kRssToleranceKiB);
}

void TestScreenResources::switchScreens(ScreenSwitcher &switcher, int switches)
{
    // The order a player goes: the menu between the exercises.
    constexpr Screen kRound[] = {
        Screen::MainForm, Screen::GuessForm, Screen::MainForm, Screen::Remember};
    for (int i = 0; i < switches; ++i) {
        showAndWait(switcher, kRound[i % 4]);
        useScreen(switcher.currentWidget());
        QCoreApplication::processEvents();
    }
    showAndWait(switcher, Screen::MainForm);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The switch waits for the event loop; the new screen is in place once it is
// a new window, shown and active, and the left one is gone once the new one
// is active. Asked after every turn of the loop, not at QTRY_VERIFY's 50 ms
// steps: those alone would add a minute to the run.
void TestScreenResources::showAndWait(ScreenSwitcher &switcher, Screen target)
{
    const QPointer<QWidget> before = switcher.currentWidget();
    switcher.showScreen(target);
    QVERIFY(QTest::qWaitFor([&] { return before.isNull() && switcher.currentScreen() == target; }));
    QVERIFY(QTest::qWaitForWindowActive(switcher.currentWidget()));
}

// Leaves each exercise with something to release: a drill under way, with
// its timer running, and a game with a guess in its history.
void TestScreenResources::useScreen(QWidget *screen)
{
    if (qobject_cast<Remember *>(screen) != nullptr) {
        QTest::mouseClick(
            screen->findChild<QAbstractButton *>(QStringLiteral("Command2")), Qt::LeftButton);
    } else if (qobject_cast<GuessForm *>(screen) != nullptr) {
        QTest::keyClicks(screen->findChild<QLineEdit *>(QStringLiteral("txt[0]")), "1");
        QTest::keyClicks(screen->findChild<QLineEdit *>(QStringLiteral("txt[1]")), "2");
        QTest::keyClicks(screen->findChild<QLineEdit *>(QStringLiteral("txt[2]")), "3");
        QTest::keyClicks(screen->findChild<QLineEdit *>(QStringLiteral("txt[3]")), "4");
        QTest::mouseClick(
            screen->findChild<QAbstractButton *>(QStringLiteral("btOk")), Qt::LeftButton);
    }
}

Resources TestScreenResources::measure()
{
    // The style caches a pixmap per palette and size it paints, and every
    // screen brings palettes of its own: the cache grows to its limit of
    // several megabytes by design. Handing freed heap back to the system
    // makes VmRSS read what is in use.
    QPixmapCache::clear();
    malloc_trim(0);
    return {QApplication::allWidgets().size(), LiveObjects::instance().count(),
        LiveObjects::instance().timers(), residentKiB()};
}

QUORBEL_TEST_MAIN(TestScreenResources)
#include "tst_screenresources.moc"
