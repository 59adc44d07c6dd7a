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

ScreenSwitcher::ScreenSwitcher(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{
    connect(&m_dialogs, &ExclusiveDialogs::closed, this, &ScreenSwitcher::switchOnceNoDialogIsOpen);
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
        // Active again once a dialog it opened after asking to be left has
        // closed: the input waiting goes to the dialog that may follow.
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
        // Gone first: Qt ends the program only once every window on show
        // has accepted its close, which an inert screen never does.
        m_left.reset();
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
    // Its window stays on show, inert, until the next screen's window is
    // active: the window system's focus is on it until then, and what is
    // typed meanwhile must reach the program. Hidden sooner, the focus
    // falls back to the desktop in between and keys typed then go nowhere.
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
    if (m_screen) {
        // The keys that came meanwhile, and after, go to the new screen's
        // focus once it is active, as if typed there: its widgets take the
        // focus then as they do from a player's keys. The left screen's
        // window is hidden then, before the queue hands on anything, so that
        // what the window system sent it last joins the line too; it is
        // destroyed a turn later, not within the activation, while Qt still
        // looks at the window it leaves.
        m_screen->activateWindow();
        InputQueue::instance().holdUntilActive(m_screen.get(), [this, left = m_left.get()] {
            if (m_left.get() == left)
                left->screen->hide();
            QMetaObject::invokeMethod(
                this,
                [this, left] {
                    if (m_left.get() == left)
                        m_left.reset();
                },
                Qt::QueuedConnection);
        });
    }
    releaseInput();
}

void ScreenSwitcher::releaseInput()
{
    if (std::exchange(m_holdingInput, false))
        InputQueue::instance().release();
}

} // namespace quorbel
