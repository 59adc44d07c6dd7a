// The mapping between Qt's places in a window and the window system's
// pixels, at the ratios Qt's scaling gives, from a window the window system
// puts where Qt's rounded position of it does not say.

#include "screenpixels.h"

#include <QTest>

using namespace quorbel;

class TestScreenPixels : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void placesToScreen_data();
    void placesToScreen();
    void everyScreenPixelBackToItsPlace_data();
    void everyScreenPixelBackToItsPlace();
    void noPlaceStaysNone();
};

void TestScreenPixels::placesToScreen_data()
{
    QTest::addColumn<QPoint>("logicalOrigin");
    QTest::addColumn<QPoint>("nativeOrigin");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QRect>("logical");
    QTest::addColumn<QRect>("native");

    // Qt rounds 357 / 2 up to 179: the place is measured from the X server's
    // corner, not from Qt's times two.
    QTest::newRow("double, odd corner") << QPoint(179, 133) << QPoint(357, 266) << 2.0
                                        << QRect(239, 172, 89, 33) << QRect(477, 344, 178, 66);
    QTest::newRow("the window itself") << QPoint(178, 133) << QPoint(356, 266) << 2.0
                                       << QRect(178, 133, 284, 254) << QRect(356, 266, 568, 508);
    // Each edge is rounded on its own, so that two places side by side stay
    // side by side: 10..13 and 13..16 meet at 19.5, rounded to 20.
    QTest::newRow("one and a half, left")
        << QPoint(0, 0) << QPoint(0, 0) << 1.5 << QRect(10, 10, 3, 3) << QRect(15, 15, 5, 5);
    QTest::newRow("one and a half, right")
        << QPoint(0, 0) << QPoint(0, 0) << 1.5 << QRect(13, 10, 3, 3) << QRect(20, 15, 4, 5);
    QTest::newRow("triple, second screen") << QPoint(1280, 0) << QPoint(3841, 7) << 3.0
                                           << QRect(1290, 5, 1, 1) << QRect(3871, 22, 3, 3);
    // A place above or left of the window's corner: a popup reaching past
    // its window's edge.
    QTest::newRow("left of the corner") << QPoint(100, 100) << QPoint(201, 201) << 2.0
                                        << QRect(90, 95, 20, 10) << QRect(181, 191, 40, 20);
    QTest::newRow("unscaled, the identity")
        << QPoint() << QPoint() << 1.0 << QRect(5, 6, 7, 8) << QRect(5, 6, 7, 8);
}

void TestScreenPixels::placesToScreen()
{
    QFETCH(QPoint, logicalOrigin);
    QFETCH(QPoint, nativeOrigin);
    QFETCH(qreal, ratio);
    QFETCH(QRect, logical);
    QFETCH(QRect, native);

    QCOMPARE(ScreenPixels(logicalOrigin, nativeOrigin, ratio).toScreen(logical), native);
}

void TestScreenPixels::everyScreenPixelBackToItsPlace_data()
{
    QTest::addColumn<qreal>("ratio");

    for (const qreal ratio : {1.0, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0})
        QTest::addRow("%g", ratio) << ratio;
}

// A point given in the window system's pixels is the device-independent
// pixel whose place holds it: a click anywhere on what is told as a
// control's place lands on that control. Pixels to the left of and above
// the corner included.
void TestScreenPixels::everyScreenPixelBackToItsPlace()
{
    QFETCH(qreal, ratio);
    const ScreenPixels pixels(QPoint(201, 150), QPoint(403, 301), ratio);

    for (int x = 190; x < 230; ++x) {
        for (int y = 140; y < 160; ++y) {
            const QRect told = pixels.toScreen(QRect(x, y, 1, 1));
            for (int nx = told.left(); nx <= told.right(); ++nx) {
                for (int ny = told.top(); ny <= told.bottom(); ++ny)
                    QCOMPARE(pixels.fromScreen(QPoint(nx, ny)), QPoint(x, y));
            }
        }
    }
}

void TestScreenPixels::noPlaceStaysNone()
{
    QVERIFY(ScreenPixels(QPoint(3, 4), QPoint(7, 9), 2.0).toScreen(QRect()).isNull());
}

QTEST_APPLESS_MAIN(TestScreenPixels)
#include "tst_screenpixels.moc"
