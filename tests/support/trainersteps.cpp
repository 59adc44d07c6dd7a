// Clicks travel through the window, as the window system delivers them: the
// delay box judges a click before the widget under the pointer gets the
// focus.
#define QTEST_QPA_MOUSE_HANDLING

#include "trainersteps.h"

#include <QApplication>
#include <QString>
#include <QTest>
#include <QWidget>

namespace quorbel::TrainerSteps {

void typeDelay(QWidget *trainer, const QString &delay)
{
    QWidget *box = trainer->findChild<QWidget *>(QStringLiteral("Text1"));
    if (QApplication::focusWidget() != box)
        QTest::mouseClick(box, Qt::LeftButton);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backspace);
    QTest::keyClicks(QApplication::focusWidget(), delay);
}

void startDrill(QWidget *trainer, const QString &delay)
{
    typeDelay(trainer, delay);
    QTest::mouseClick(trainer->findChild<QWidget *>(QStringLiteral("Command2")), Qt::LeftButton);
}

} // namespace quorbel::TrainerSteps
