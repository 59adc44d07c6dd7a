#include "screenswitcher.h"

#include "guessform.h"
#include "mainform.h"
#include "remember.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QWidget>
#include <QWindow>

namespace quorbel {

namespace {

// move() places a window's frame; until the window manager has framed the
// window, its frame is its client area.
void centreOnDesktop(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    const QRect desktop = screen->availableGeometry();
    const QSize frame = window->frameGeometry().size();
    window->move(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, frame, desktop).topLeft());
}

// What a screen acts on: input of every kind, its close box and the ticks of
// its timers.
bool isInputOrTick(const QEvent &event)
{
    if (event.isInputEvent())
        return true;
    switch (event.type()) {
    case QEvent::Close:
    case QEvent::Timer:
    case QEvent::Shortcut:
    case QEvent::InputMethod:
    case QEvent::DragEnter:
    case QEvent::DragMove:
    case QEvent::Drop:
        return true;
    default:
        return false;
    }
}

} // namespace

ScreenSwitcher::ScreenSwitcher(Dialogs &dialogs, QObject *parent)
    : QObject(parent)
    , m_dialogs(dialogs)
{ }

ScreenSwitcher::~ScreenSwitcher()
{
    closeCurrent();
}

void ScreenSwitcher::showScreen(Screen target)
{
    closeCurrent();
    m_screen = createScreen(target);
    m_current = m_screen ? target : Screen::None;
    if (!m_screen)
        return;
    m_screen->installEventFilter(this);
    m_frameCentred = false;
    centreOnDesktop(m_screen.get());
    m_screen->show();
}

void ScreenSwitcher::exitNow()
{
    closeCurrent();
    Q_EMIT programEnded();
}

bool ScreenSwitcher::eventFilter(QObject *watched, QEvent *event)
{
    // While a screen is being left, this filters every event of the program.
    if (m_destination)
        return isPartOfScreen(watched) && isInputOrTick(*event);
    if (watched == m_screen.get()) {
        if (event->type() == QEvent::Close)
            leave(Screen::None);
        else if (event->type() == QEvent::Move)
            centreFrameOnceKnown();
        else if (event->type() == QEvent::WindowActivate)
            stopCentringFrame();
    }
    return QObject::eventFilter(watched, event);
}

void ScreenSwitcher::showMessage(QWidget *owner, const QString &text, const QString &title)
{
    ++m_openDialogs;
    m_dialogs.showMessage(owner, text, title);
    dialogClosed();
}

QString ScreenSwitcher::askText(QWidget *owner, const QString &prompt, const QString &title)
{
    ++m_openDialogs;
    QString reply = m_dialogs.askText(owner, prompt, title);
    dialogClosed();
    return reply;
}

void ScreenSwitcher::dialogClosed()
{
    --m_openDialogs;
    switchWhenFree();
}

std::unique_ptr<QWidget> ScreenSwitcher::createScreen(Screen target)
{
    Dialogs &dialogs = *this;
    switch (target) {
    case Screen::MainForm: {
        auto menu = std::make_unique<MainForm>();
        connect(menu.get(), &MainForm::guessClicked, this, [this] { leave(Screen::GuessForm); });
        connect(menu.get(), &MainForm::rememberClicked, this, [this] { leave(Screen::Remember); });
        connect(menu.get(), &MainForm::exitClicked, this, [this] { leave(Screen::None); });
        return menu;
    }
    case Screen::GuessForm: {
        auto guess = std::make_unique<GuessForm>(dialogs);
        connect(guess.get(), &GuessForm::backClicked, this, [this] { leave(Screen::MainForm); });
        return guess;
    }
    case Screen::Remember: {
        auto remember = std::make_unique<Remember>(dialogs);
        connect(remember.get(), &Remember::backClicked, this, [this] { leave(Screen::MainForm); });
        return remember;
    }
    case Screen::None:
        break;
    }
    return nullptr;
}

void ScreenSwitcher::leave(Screen destination)
{
    if (m_destination)
        return;
    m_destination = destination;
    // Installed last, the filter sees every event before the application's
    // other filters do.
    QCoreApplication::instance()->installEventFilter(this);
    switchWhenFree();
}

void ScreenSwitcher::switchWhenFree()
{
    if (!m_destination || m_openDialogs > 0 || m_switchPosted)
        return;
    // Queued, so that the handler that asked, or the one whose dialog has
    // just closed, returns before its screen goes.
    m_switchPosted = true;
    QMetaObject::invokeMethod(this, &ScreenSwitcher::carryOutLeave, Qt::QueuedConnection);
}

void ScreenSwitcher::carryOutLeave()
{
    m_switchPosted = false;
    // A handler may open another dialog before returning; that dialog's
    // closing brings the switch back here.
    if (!m_destination || m_openDialogs > 0)
        return;
    const Screen destination = *m_destination;
    if (destination == Screen::None)
        exitNow();
    else
        showScreen(destination);
}

bool ScreenSwitcher::isPartOfScreen(const QObject *object) const
{
    if (object == m_screen->windowHandle())
        return true;
    for (; object != nullptr; object = object->parent()) {
        if (object == m_screen.get())
            return true;
        // A dialog of the screen runs on until it is closed.
        if (qobject_cast<const QDialog *>(object) != nullptr)
            return false;
    }
    return false;
}

void ScreenSwitcher::centreFrameOnceKnown()
{
    // Under a window manager the frame becomes known a moment after the
    // window is shown, when the manager has put it around the window, and
    // before the window is first activated.
    if (m_frameCentred || m_screen->frameGeometry().size() == m_screen->size())
        return;
    m_frameCentred = true;
    centreOnDesktop(m_screen.get());
}

void ScreenSwitcher::stopCentringFrame()
{
    // A window manager may frame a window without moving it, and so without
    // a Move event; once the window is active, any later move is the
    // player's and must stay.
    centreFrameOnceKnown();
    m_frameCentred = true;
}

void ScreenSwitcher::closeCurrent()
{
    if (m_destination) {
        QCoreApplication::instance()->removeEventFilter(this);
        m_destination.reset();
    }
    if (!m_screen)
        return;
    // Every request to leave waits for the screen's dialogs, so none can be
    // running here; should one ever be, stopping beats destroying the screen
    // under it.
    if (m_openDialogs > 0)
        qFatal("quorbel: a screen was about to close under a dialog of its own");
    m_current = Screen::None;
    m_screen->removeEventFilter(this);
    m_screen->disconnect(this);
    m_screen->hide();
    m_screen.reset();
}

} // namespace quorbel
