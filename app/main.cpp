#include "accessiblefactory.h"
#include "applicationicon.h"
#include "qtdialogs.h"
#include "screenswitcher.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // The program takes no command line: Qt sees only the program's name,
    // so that no option of its own (a style sheet file, a window title)
    // changes what the program does.
    int qtArgc = argc > 0 ? 1 : 0;
    QApplication app(qtArgc, argv);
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
