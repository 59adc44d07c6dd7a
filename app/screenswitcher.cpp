#include "screenswitcher.h"

#include "exercisescreen.h"
#include "framecentring.h"
#include "guessform.h"
#include "inertscreenfilter.h"
#include "inputqueue.h"
#include "mainform.h"
#include "remember.h"

#include <QEvent>
#include <QWidget>

#include <utility>

namespace quorbel {

namespace {

// How long the keys typed while switching wait for the new screen to be
// activated, where the desktop does not activate it.
constexpr int kLongestActivationWaitMs = 500;

} // namespace

ScreenSwitcher::ScreenSwitcher(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{
    connect(&m_dialogs, &ExclusiveDialogs::closed, this, &ScreenSwitcher::switchOnceNoDialogIsOpen);
    m_activationWait.setSingleShot(true);
    m_activationWait.setInterval(kLongestActivationWaitMs);
    connect(&m_activationWait, &QTimer::timeout, this, &ScreenSwitcher::releaseInput);
    // Made before any screen's filter, which would otherwise see the
    // input first.
    InputQueue::instance();
}

ScreenSwitcher::~ScreenSwitcher()
{
    closeCurrent();
    m_left.reset();
    releaseInput();
}

ScreenSwitcher::LeftScreen::~LeftScreen()
{
    // The filter looks at the screen: it goes first.
    inert.reset();
    screen.reset();
}

void ScreenSwitcher::showScreen(Screen target)
{
    if (m_screen)
        leave(target);
    else
        open(target);
}

bool ScreenSwitcher::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_screen.get()) {
        if (event->type() == QEvent::Close)
            leave(Screen::None);
        else if (event->type() == QEvent::WindowActivate)
            releaseInput();
    }
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<QWidget> ScreenSwitcher::createScreen(Screen target)
{
    const auto backToMenu = [this] { leave(Screen::MainForm); };
    switch (target) {
    case Screen::MainForm: {
        auto menu = std::make_unique<MainForm>();
        connect(menu.get(), &MainForm::guessClicked, this, [this] { leave(Screen::GuessForm); });
        connect(menu.get(), &MainForm::rememberClicked, this, [this] { leave(Screen::Remember); });
        connect(menu.get(), &MainForm::exitClicked, this, [this] { leave(Screen::None); });
        return menu;
    }
    case Screen::GuessForm: {
        auto guess = std::make_unique<GuessForm>(m_dialogs);
        connect(guess.get(), &ExerciseScreen::backClicked, this, backToMenu);
        return guess;
    }
    case Screen::Remember: {
        auto remember = std::make_unique<Remember>(m_dialogs);
        connect(remember.get(), &ExerciseScreen::backClicked, this, backToMenu);
        return remember;
    }
    case Screen::None:
        break;
    }
    return nullptr;
}

void ScreenSwitcher::open(Screen target)
{
    m_screen = createScreen(target);
    if (!m_screen) {
        Q_EMIT programEnded();
        return;
    }
    m_current = target;
    m_screen->installEventFilter(this);
    new FrameCentring(m_screen.get());
    m_screen->show();
    InputQueue::instance().setKeyWindow(m_screen.get());
}

void ScreenSwitcher::closeCurrent()
{
    m_destination.reset();
    if (!m_screen) {
        m_inert.reset();
        return;
    }
    m_current = Screen::None;
    InputQueue::instance().setKeyWindow(nullptr);
    m_screen->removeEventFilter(this);
    m_screen->disconnect(this);
    m_screen->hide();
    // Its window stays until the next screen is active: the window system
    // goes on sending it what was typed before the focus moved, which Qt
    // would drop for a window that is gone. Inert, it takes none of it.
    m_left = std::make_unique<LeftScreen>();
    m_left->inert = std::move(m_inert);
    if (!m_left->inert)
        m_left->inert = std::make_unique<InertScreenFilter>(m_screen.get());
    m_left->screen = std::move(m_screen);
}

void ScreenSwitcher::leave(Screen destination)
{
    if (m_destination || !m_screen)
        return;
    m_destination = destination;
    m_inert = std::make_unique<InertScreenFilter>(m_screen.get());
    // After the inert filter, so that the queue takes the screen's keys
    // first: they go on to the screen that follows.
    InputQueue::instance().hold();
    m_holdingInput = true;
    switchOnceNoDialogIsOpen();
}

void ScreenSwitcher::switchOnceNoDialogIsOpen()
{
    if (!m_destination || m_dialogs.isOpen() || m_switchPosted)
        return;
    // Queued, so that the handler that asked, or the one whose dialog has
    // just closed, returns before its screen goes.
    m_switchPosted = true;
    QMetaObject::invokeMethod(this, &ScreenSwitcher::closeAndOpenTheNext, Qt::QueuedConnection);
}

void ScreenSwitcher::closeAndOpenTheNext()
{
    m_switchPosted = false;
    // A handler may open another dialog before returning; that dialog's
    // closing brings the switch back here.
    if (!m_destination || m_dialogs.isOpen())
        return;
    const Screen destination = *m_destination;
    closeCurrent();
    open(destination);
    if (!m_screen) {
        releaseInput();
        return;
    }
    // The keys that came meanwhile, and after, go to the new screen's focus
    // once it is in front, as if typed there: its widgets take the focus
    // then as they do from a player's keys. A desktop that activates no
    // window gets them a moment later all the same. The left screen's
    // window goes then.
    m_screen->activateWindow();
    if (m_screen->isActiveWindow())
        releaseInput();
    else
        m_activationWait.start();
}

void ScreenSwitcher::releaseInput()
{
    m_activationWait.stop();
    // Not within the activation: Qt still looks at the window it leaves.
    if (m_left) {
        QMetaObject::invokeMethod(
            this,
            [this, left = m_left.get()] {
                if (m_left.get() == left)
                    m_left.reset();
            },
            Qt::QueuedConnection);
    }
    if (std::exchange(m_holdingInput, false))
        InputQueue::instance().release();
}

} // namespace quorbel
