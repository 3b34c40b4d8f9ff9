/*
 * Checks a TDialog in its two roles: a modal popup that runs from Activate until End, and a child
 * page inside another widget. Both take their place as top, left, width, height, and both call
 * bPainted with the painter when they are drawn.
 */
#include "kit/tbrush.h"
#include "kit/tdialog.h"

#include <QPainter>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

namespace {

TEST(TDialog, ModalPopupKeepsItsPlaceAndExactSizeUntilEnd) {
    kit::TDialog d(nullptr, 300, 200, 60, 90, kit::TDialog::Style::PopupBorder);
    d.SetColor(0, 16769217);
    int paints = 0;
    d.bPainted = [&](kit::HDC) { ++paints; };
    QPoint shownAt;
    QSize shownSize;
    QImage shot;
    // Queued before Activate, which does not return until End is called, so the open dialog can
    // only be examined from inside its event loop.
    QTimer::singleShot(0, &d, [&] {
        shownAt = d.pos();
        shownSize = d.size();
        shot = d.grab().toImage();
        d.End();
    });
    d.Activate();
    EXPECT_FALSE(d.isVisible());
    EXPECT_EQ(shownAt, QPoint(200, 300));
    EXPECT_EQ(shownSize, QSize(60, 90));
    EXPECT_GE(paints, 1);
    // The frame is drawn within the 60 by 90 pixels and does not enlarge the dialog.
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));       // thin frame
    // 16769217 is 255 * 65536 + 224 * 256 + 193, with blue in the highest byte.
    EXPECT_EQ(shot.pixelColor(30, 45), QColor(193, 224, 255)); // background colour
    EXPECT_TRUE(d.windowFlags() & Qt::FramelessWindowHint);
}

TEST(TDialog, ChildPageSitsInItsParentWithItsBrush) {
    QWidget parent;
    parent.resize(300, 200);
    kit::TDialog page(&parent, 30, 20, 100, 50, kit::TDialog::Style::Child);
    page.SetBrush(kit::TBrush(16764573));
    // The red pixel survives only if the callback runs after the brush has filled the page.
    page.bPainted = [](kit::HDC hdc) { hdc->fillRect(0, 0, 1, 1, Qt::red); };
    parent.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&parent));
    EXPECT_FALSE(page.isWindow());
    EXPECT_EQ(page.geometry(), QRect(20, 30, 100, 50));
    const QImage shot = parent.grab().toImage();
    EXPECT_EQ(shot.pixelColor(70, 55), QColor(157, 206, 255));
    // The page's own (0, 0) is the parent's (20, 30).
    EXPECT_EQ(shot.pixelColor(20, 30), QColor(Qt::red));
}

} // namespace
