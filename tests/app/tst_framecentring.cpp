// Where a new window goes: centred on the desktop's available area, its
// top left corner kept on the area when the window is larger.

#include "framecentring.h"
#include "testmain.h"

#include <QScreen>
#include <QWidget>

using namespace quorbel;

class TestFrameCentring : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placement_data();
    void placement();
    void aWindowLargerThanTheDesktopKeepsItsTopLeftOnIt();
};

void TestFrameCentring::placement_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QRect>("desktop");
    QTest::addColumn<QPoint>("topLeft");

    // A desktop of 1024 x 768 with a panel of 32 pixels along its top.
    const QRect laptop(0, 32, 1024, 736);
    QTest::newRow("fits: centred") << QSize(400, 300) << laptop << QPoint(312, 250);
    QTest::newRow("exactly the area") << QSize(1024, 736) << laptop << QPoint(0, 32);
    QTest::newRow("too tall: top on the area, centred across")
        << QSize(400, 900) << laptop << QPoint(312, 32);
    QTest::newRow("too wide: left on the area, centred down")
        << QSize(1400, 300) << laptop << QPoint(0, 250);
    // The trainer at a scale of 3, with the frame of a window manager.
    QTest::newRow("too large both ways") << QSize(1415, 1260) << laptop << QPoint(0, 32);
    QTest::newRow("a second screen to the right")
        << QSize(1400, 900) << QRect(1920, 0, 1024, 768) << QPoint(1920, 0);
}

void TestFrameCentring::placement()
{
    QFETCH(QSize, frame);
    QFETCH(QRect, desktop);
    QFETCH(QPoint, topLeft);
    QCOMPARE(FrameCentring::placement(frame, desktop), topLeft);
}

void TestFrameCentring::aWindowLargerThanTheDesktopKeepsItsTopLeftOnIt()
{
    QWidget window;
    const QRect desktop = QGuiApplication::primaryScreen()->availableGeometry();
    window.resize(desktop.size() + QSize(300, 200));
    new FrameCentring(&window);
    window.show();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    QCOMPARE(window.frameGeometry().topLeft(), desktop.topLeft());
}

QUORBEL_TEST_MAIN(TestFrameCentring)
#include "tst_framecentring.moc"
