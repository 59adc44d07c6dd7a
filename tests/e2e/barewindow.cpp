// A bare Qt Widgets program that only shows a window: where it starts, and
// where Qt ends it, is what quorbel is held to on every display.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget window;
    window.resize(284, 254);
    window.show();
    return QApplication::exec();
}
