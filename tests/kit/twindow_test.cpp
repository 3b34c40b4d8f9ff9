/*
 * Checks a frameless window given by top, left, bottom and right: its size, its mask, the order of
 * its callbacks, mouse capture and minimising. Activate() shows the window and returns only after
 * End(), so a test has to arrange the End() beforehand. Activate(false) returns at once and leaves
 * the window open for the test to inspect.
 */
#include "kit/roundregion.h"
#include "kit/twindow.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TWindow, OuterSizeIsInclusiveCoordinatesTruncated) {
    struct Case {
        int screenW, screenH, w, h;
    };
    for (const Case c : {Case{1920, 1017, 1575, 916}, Case{1280, 984, 1050, 886}}) {
        // For the 1280 by 984 screen, 984 * 0.9 = 885.6 is cut to 885 and 1280 * 0.82 = 1049.6 to
        // 1049. Both end coordinates belong to the window, which makes it 1050 by 886.
        kit::TWindow w(0, 0, c.screenH * 0.9, c.screenW * 0.82);
        EXPECT_EQ(w.width(), c.w) << c.screenW;
        EXPECT_EQ(w.height(), c.h) << c.screenH;
        EXPECT_FALSE(w.isVisible());
        EXPECT_TRUE(w.windowFlags() & Qt::FramelessWindowHint);
    }
}

TEST(TWindow, RoundRegionCutsTheFourCorners) {
    kit::TWindow w(0, 0, 915.3, 1574.4);
    const int W = w.width(), H = w.height();
    // With one extra row in the region's height, the bottom corners lose less than the top ones:
    // column 5 is inside on the last row, while column 6 is still cut on the first.
    w.SetRegion(kit::CreateRoundRectRgn(0, 0, W, H + 1, 20, 20));
    const QRegion region = w.mask();
    for (QPoint corner : {QPoint(0, 0), QPoint(W - 1, 0), QPoint(0, H - 1), QPoint(W - 1, H - 1),
                          QPoint(6, 0), QPoint(0, 6), QPoint(2, 2)})
        EXPECT_FALSE(region.contains(corner)) << corner.x() << "," << corner.y();
    for (QPoint inside : {QPoint(7, 0), QPoint(0, 7), QPoint(W / 2, 0), QPoint(W - 8, 0),
                          QPoint(5, H - 1), QPoint(W / 2, H - 1), QPoint(W / 2, H / 2)})
        EXPECT_TRUE(region.contains(inside)) << inside.x() << "," << inside.y();
}

TEST(TWindow, ActivatePaintsOnceThenRunsInitOnceThenLoopsUntilEnd) {
    kit::TWindow w(100, 100, 199, 299);
    w.SetColor(0, 16769990);
    int paints = 0, inits = 0, paintsBeforeInit = -1;
    w.bPainted = [&](kit::HDC hdc) {
        ++paints;
        hdc->fillRect(5, 5, 1, 1, Qt::red);
    };
    w.bInit = [&] {
        ++inits;
        paintsBeforeInit = paints;
        // The timer fires only once the event loop runs, after bInit has returned. Without this
        // End(), Activate() below would never return.
        QTimer::singleShot(0, &w, [&] {
            EXPECT_TRUE(w.isVisible());
            w.End();
        });
    };
    w.Activate();
    EXPECT_EQ(inits, 1);
    // At least one, as the platform may ask for more than one paint before bInit runs.
    EXPECT_GE(paintsBeforeInit, 1);
    EXPECT_TRUE(w.IsEnded());
    EXPECT_FALSE(w.isVisible());
    EXPECT_EQ(w.pos(), QPoint(100, 100)); // activation does not centre

    // The paint callback runs at every paint, over the background.
    w.Activate(false);
    EXPECT_EQ(inits, 1);
    const QImage shot = w.grab().toImage();
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::red));
    // 16769990 is 0xFFE3C6; read from the lowest byte up, that is red 198, green 227, blue 255.
    EXPECT_EQ(shot.pixelColor(100, 50), QColor(198, 227, 255));
    w.close();
}

TEST(TWindow, MouseCallbacksGetRowAndColumnAndDriveCapture) {
    kit::TWindow w(0, 0, 99, 199);
    std::vector<std::pair<int, int>> pressed;
    w.bLClicked = [&](int y, int x) {
        // The row comes first, so the mouse point (30, 24) is logged as {24, 30}.
        pressed.emplace_back(y, x);
        if (y < 25)
            w.Capture();
    };
    w.bLButtonUp = [&](int, int) { w.ReleaseCapture(); };
    w.Activate(false);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&w));

    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(30, 24));
    EXPECT_TRUE(w.HasCapture());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(30, 24));
    EXPECT_FALSE(w.HasCapture());
    // Row 25 is the first one that bLClicked does not capture for, one below the press before.
    QTest::mousePress(&w, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_FALSE(w.HasCapture());
    QTest::mouseRelease(&w, Qt::LeftButton, {}, QPoint(30, 25));
    EXPECT_EQ(pressed, (std::vector<std::pair<int, int>>{{24, 30}, {25, 30}}));
    // Pressing and capturing alone must not move the window.
    EXPECT_EQ(w.pos(), QPoint(0, 0));
    w.End();
}

TEST(TWindow, MinimiseAndRestore) {
    kit::TWindow w(0, 0, 99, 199);
    w.Activate(false);
    EXPECT_FALSE(w.IsIconic());
    w.Minimize();
    EXPECT_TRUE(w.IsIconic());
    w.Restore();
    EXPECT_FALSE(w.IsIconic());
    w.End();
}

} // namespace
