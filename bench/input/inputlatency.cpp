// Input latency of the guess screen: from a key reaching the screen's window
// as the window system's keys do, through the program's input queue, until
// the screen shows its effect (the event delivered and handled, the changed
// widgets repainted and the frame flushed to the window system), for typed
// digits and for Enter scoring a complete guess.
#include "countingdialogs.h"
#include "guessform.h"
#include "inputqueue.h"
#include "repaintwatch.h"
#include "samplestats.h"
#include "tablerow.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <algorithm>
#include <array>
#include <chrono>
#include <ctime>
#include <iostream>
#include <numeric>
#include <random>
#include <string>
#include <vector>

namespace {

using quorbel::bench::fixed;
using quorbel::bench::RepaintWatch;

constexpr int kWarmUpEvents = 200;
constexpr int kKeyEvents = 5000;
constexpr int kEnterEvents = 2000;
// A player's game takes some ten guesses; RePlay after a hundred keeps the
// history list at most that long instead of letting it grow for the whole
// run, and the last ten guesses of each game show what a long list costs.
constexpr int kGuessesPerGame = 100;
constexpr int kLongHistory = 90;
constexpr int kPaintTimeoutMs = 1000;
constexpr double kTargetP99Ms = 1.0;

// One event, from sending it until the screen was repainted.
struct Timing
{
    double wallMs = -1.0; ///< -1 when no repaint came in time
    // The bench thread's own CPU time: what the program spent, without the
    // time other processes on a busy machine took the CPU away.
    double cpuMs = 0.0;
};

struct Latencies
{
    std::vector<double> wallMs;
    std::vector<double> cpuMs;
    int unpainted = 0; ///< events after which no repaint came in time
};

double threadCpuMs()
{
    timespec now {};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e3 + static_cast<double>(now.tv_nsec) / 1e6;
}

class GuessScreenDriver
{
public:
    GuessScreenDriver(quorbel::GuessForm &form, RepaintWatch &watch)
        : m_form(form)
        , m_watch(watch)
    { }

    // Sends the key to the screen's window, which hands it to the focused
    // box, and waits for the repaint.
    Timing timedKey(Qt::Key key)
    {
        const long before = m_watch.paints();
        const double cpuStart = threadCpuMs();
        const auto start = std::chrono::steady_clock::now();
        QTest::keyClick(m_form.windowHandle(), key);
        const bool painted = m_watch.waitForPaint(before, kPaintTimeoutMs);
        const std::chrono::duration<double, std::milli> taken =
            std::chrono::steady_clock::now() - start;
        return {painted ? taken.count() : -1.0, threadCpuMs() - cpuStart};
    }

    void typeGuess(std::mt19937 &random)
    {
        std::array<int, 10> digits {};
        std::iota(digits.begin(), digits.end(), 0);
        std::shuffle(digits.begin(), digits.end(), random);
        for (int i = 0; i < m_form.game().numNo(); ++i)
            timedKey(static_cast<Qt::Key>(Qt::Key_0 + digits[static_cast<std::size_t>(i)]));
    }

    void replay()
    {
        auto *button = m_form.findChild<QPushButton *>(QStringLiteral("btReset"));
        QTest::mouseClick(button, Qt::LeftButton);
        m_watch.waitForPaint(m_watch.paints(), kPaintTimeoutMs);
    }

private:
    quorbel::GuessForm &m_form;
    RepaintWatch &m_watch;
};

void record(Latencies &latencies, const Timing &timing, bool measured)
{
    if (!measured)
        return;
    if (timing.wallMs < 0.0) {
        ++latencies.unpainted;
        return;
    }
    latencies.wallMs.push_back(timing.wallMs);
    latencies.cpuMs.push_back(timing.cpuMs);
}

// Random digits, so that some land and some are wiped as repeats, as when a
// player types.
Latencies measureDigitKeys(GuessScreenDriver &driver, std::mt19937 &random)
{
    std::uniform_int_distribution<int> digit(0, 9);
    Latencies latencies;
    for (int i = 0; i < kWarmUpEvents + kKeyEvents; ++i) {
        const auto key = static_cast<Qt::Key>(Qt::Key_0 + digit(random));
        record(latencies, driver.timedKey(key), i >= kWarmUpEvents);
    }
    return latencies;
}

struct EnterLatencies
{
    Latencies all;
    Latencies longHistory; ///< with kLongHistory lines or more in the list
};

EnterLatencies measureEnter(GuessScreenDriver &driver, std::mt19937 &random)
{
    EnterLatencies latencies;
    for (int i = 0; i < kWarmUpEvents + kEnterEvents; ++i) {
        const int linesBefore = i % kGuessesPerGame;
        if (linesBefore == 0)
            driver.replay();
        driver.typeGuess(random);
        const Timing timing = driver.timedKey(Qt::Key_Return);
        record(latencies.all, timing, i >= kWarmUpEvents);
        record(latencies.longHistory, timing, i >= kWarmUpEvents && linesBefore >= kLongHistory);
    }
    return latencies;
}

void printLatencies(const std::string &measure, const std::string &unit, const Latencies &latencies)
{
    const auto s = quorbel::bench::summarise(latencies.wallMs);
    const auto cpu = quorbel::bench::summarise(latencies.cpuMs);
    std::string detail = "p99 " + fixed(s.p99, 3) + " ms, max " + fixed(s.max, 3) + " ms over "
        + std::to_string(s.count) + " " + unit + "; target p99 under " + fixed(kTargetP99Ms, 0)
        + " ms: " + (s.p99 < kTargetP99Ms ? "met" : "MISSED") + "; CPU median "
        + fixed(cpu.median, 3) + ", p99 " + fixed(cpu.p99, 3) + " ms";
    if (latencies.unpainted > 0)
        detail += "; " + std::to_string(latencies.unpainted) + " never repainted";
    quorbel::bench::printTableRow(measure, fixed(s.median, 3) + " ms", detail);
}

} // namespace

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    // The program's input queue watches every event from its start.
    quorbel::InputQueue::instance();
    quorbel::bench::CountingDialogs dialogs;
    quorbel::GuessForm form(dialogs);
    form.show();
    if (!QTest::qWaitForWindowExposed(&form)) {
        std::cerr << "quorbel_input_latency: the guess screen was never shown\n";
        return 1;
    }
    // Without a window manager the window may stay inactive; keys go to
    // the focused box either way.
    form.activateWindow();
    static_cast<void>(QTest::qWaitForWindowActive(&form, 1000));

    RepaintWatch watch(form);
    GuessScreenDriver driver(form, watch);
    std::mt19937 random(20240601);
    const Latencies keys = measureDigitKeys(driver, random);
    const EnterLatencies enters = measureEnter(driver, random);

    const std::string platform = " (" + QGuiApplication::platformName().toStdString() + ")";
    printLatencies("digit key in a box to repainted screen" + platform, "keys", keys);
    printLatencies("Enter scoring a guess to repainted screen" + platform, "guesses", enters.all);
    printLatencies("the same with " + std::to_string(kLongHistory) + " to "
            + std::to_string(kGuessesPerGame - 1) + " lines in the history",
        "guesses", enters.longHistory);
    return 0;
}
