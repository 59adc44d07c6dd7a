#include "screenswitcher.h"

#include "guessform.h"
#include "mainform.h"
#include "remember.h"

#include <QApplication>
#include <QCloseEvent>
#include <QScreen>
#include <QStyle>
#include <QWidget>

namespace quorbel {

namespace {

void centreOnDesktop(QWidget *window)
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    if (screen == nullptr)
        return;
    window->move(QStyle::alignedRect(
        Qt::LeftToRight, Qt::AlignCenter, window->size(), screen->availableGeometry())
                     .topLeft());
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
    if (watched == m_screen.get() && event->type() == QEvent::Close)
        Q_EMIT programEnded();
    return QObject::eventFilter(watched, event);
}

std::unique_ptr<QWidget> ScreenSwitcher::createScreen(Screen target)
{
    switch (target) {
    case Screen::MainForm: {
        auto menu = std::make_unique<MainForm>();
        connect(menu.get(), &MainForm::guessClicked, this,
            [this] { requestScreen(Screen::GuessForm); });
        connect(menu.get(), &MainForm::rememberClicked, this,
            [this] { requestScreen(Screen::Remember); });
        connect(menu.get(), &MainForm::exitClicked, this, &ScreenSwitcher::exitNow,
            Qt::QueuedConnection);
        return menu;
    }
    case Screen::GuessForm: {
        auto guess = std::make_unique<GuessForm>(m_dialogs);
        connect(guess.get(), &GuessForm::backClicked, this,
            [this] { requestScreen(Screen::MainForm); });
        return guess;
    }
    case Screen::Remember: {
        auto remember = std::make_unique<Remember>(m_dialogs);
        connect(remember.get(), &Remember::backClicked, this,
            [this] { requestScreen(Screen::MainForm); });
        return remember;
    }
    case Screen::None:
        break;
    }
    return nullptr;
}

void ScreenSwitcher::requestScreen(Screen target)
{
    QMetaObject::invokeMethod(
        this, [this, target] { showScreen(target); }, Qt::QueuedConnection);
}

void ScreenSwitcher::closeCurrent()
{
    if (!m_screen)
        return;
    QWidget *screen = m_screen.release();
    m_current = Screen::None;
    screen->removeEventFilter(this);
    screen->disconnect(this);
    screen->hide();
    // A modal dialog's nested event loop may still run code of this screen
    // further down the stack; Qt then deletes it once that loop has ended.
    if (QApplication::activeModalWidget() != nullptr)
        screen->deleteLater();
    else
        delete screen;
}

} // namespace quorbel
