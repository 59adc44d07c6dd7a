// The floor quorbel's start-up is measured against: the barest Qt Widgets
// program with a window of the main menu's size, one label and three
// buttons, in the toolkit's default fonts. Built like quorbel, and started
// under the same probe.
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);

    QWidget window;
    window.setWindowTitle(QStringLiteral("Floor"));
    window.resize(284, 254);
    auto *label = new QLabel(QStringLiteral("What Thing To Do:"), &window);
    label->setGeometry(14, 31, 153, 25);
    const char *captions[] = {"Train To Memorize", "Guess a Number", "Exit"};
    int top = 88;
    for (const char *caption : captions) {
        auto *button = new QPushButton(QString::fromLatin1(caption), &window);
        button->setGeometry(104, top, 89, 33);
        top += 49;
    }
    window.show();
    return QApplication::exec();
}
