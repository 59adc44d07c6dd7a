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

    // Qt's corner of the window, the X server's, and a place in each.
    struct Row
    {
        const char *name;
        QPoint qtCorner;
        QPoint xCorner;
        qreal ratio;
        QRect qt;
        QRect x;
    };
    const Row rows[] = {
        // Qt rounds 357 / 2 up to 179: the place is measured from the X
        // server's corner, not from Qt's times two.
        {"odd corner", {179, 133}, {357, 266}, 2.0, {239, 172, 89, 33}, {477, 344, 178, 66}},
        {"the window", {178, 133}, {356, 266}, 2.0, {178, 133, 284, 254}, {356, 266, 568, 508}},
        // Each edge is rounded on its own, so that two places side by side
        // stay side by side: 10..13 and 13..16 meet at 19.5, rounded to 20.
        {"1.5, left", {0, 0}, {0, 0}, 1.5, {10, 10, 3, 3}, {15, 15, 5, 5}},
        {"1.5, right", {0, 0}, {0, 0}, 1.5, {13, 10, 3, 3}, {20, 15, 4, 5}},
        {"3, second screen", {1280, 0}, {3841, 7}, 3.0, {1290, 5, 1, 1}, {3871, 22, 3, 3}},
        // A place above or left of the window's corner: a popup reaching
        // past its window's edge.
        {"past the corner", {100, 100}, {201, 201}, 2.0, {90, 95, 20, 10}, {181, 191, 40, 20}},
        {"unscaled", {}, {}, 1.0, {5, 6, 7, 8}, {5, 6, 7, 8}},
    };
    for (const Row &row : rows)
        QTest::newRow(row.name) << row.qtCorner << row.xCorner << row.ratio << row.qt << row.x;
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
