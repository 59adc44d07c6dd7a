#include "accessiblefactory.h"
#include "applicationicon.h"
#include "beforestart.h"
#include "qtdialogs.h"
#include "screenswitcher.h"
#include "startupmessages.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    if (const std::optional<int> status = quorbel::answerBeforeStart(argc, argv))
        return *status;

    // Qt connects to the display here; where it cannot, the program ends
    // in one line that says why.
    quorbel::StartupMessages startupMessages;
    QApplication app(argc, argv);
    startupMessages.release();
    QApplication::setApplicationName(QStringLiteral("quorbel"));
    QApplication::setWindowIcon(quorbel::applicationIcon());
    QGuiApplication::setDesktopFileName(QStringLiteral("org.quorbel.Quorbel"));
    // The switcher decides when the program ends; a screen closing between
    // two switches must not end it.
    QApplication::setQuitOnLastWindowClosed(false);
    quorbel::installAccessibleFactory();

    quorbel::QtDialogs dialogs;
    quorbel::ScreenSwitcher switcher(dialogs);
    QObject::connect(
        &switcher, &quorbel::ScreenSwitcher::programEnded, &app, &QCoreApplication::quit);
    switcher.showScreen(quorbel::ScreenSwitcher::Screen::MainForm);
    return QApplication::exec();
}
