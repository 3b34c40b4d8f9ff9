/*
 * Checks two calculations of the main window against fixed cases: its size for a client area, and
 * whether a point captures the mouse. Both take plain numbers, so no window is made.
 */
#include "designer/window_mouse.h"
#include "designer/window_size.h"

#include <gtest/gtest.h>

namespace {

TEST(MainWindowSize, FollowsTheFullScreenClientArea) {
    struct Case {
        int clientW, clientH, w, h;
    };
    // Expected sizes are 82% of the width and 90% of the height, rounded up: 1366 gives 1120.12,
    // so 1121.
    for (const Case c :
         {Case{1920, 1017, 1575, 916}, Case{1280, 984, 1050, 886}, Case{1366, 705, 1121, 635}}) {
        const designer::WindowSize size = designer::MainWindowSize(QSize(c.clientW, c.clientH));
        EXPECT_EQ(size.width, c.w) << c.clientW;
        EXPECT_EQ(size.height, c.h) << c.clientH;
    }
    const designer::WindowSize size = designer::MainWindowSize(QSize(1920, 1017));
    EXPECT_DOUBLE_EQ(size.widthValue, 1574.4);
    EXPECT_DOUBLE_EQ(size.heightValue, 915.3);
}

TEST(CapturesMouse, TopStripRightAndBottomEdgesButNeverRow25) {
    const int W = 1575, H = 916;
    struct Case {
        int y, x;
        bool captures;
    };
    // Row 25 wins over the right edge, where capture starts at W - 24.
    for (const Case c :
         {Case{0, 500, true}, Case{24, 500, true}, Case{25, 500, false}, Case{25, W - 5, false},
          Case{26, 500, false}, Case{26, W - 25, false}, Case{26, W - 24, true},
          Case{H - 25, 500, false}, Case{H - 24, 500, true}, Case{400, W - 1, true}})
        EXPECT_EQ(designer::CapturesMouse(c.y, c.x, W, H), c.captures) << c.y << "," << c.x;
}

} // namespace
