/*
 * Checks the size and the painting of a text label. Its position is given as row, then column.
 * Without a size it takes the width of its text and one font height per line; a given size is used
 * as it is. The painting checks compare pixels of grabbed images.
 */
#include "kit/tfont.h"
#include "kit/tsay.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TSay, SizedByItsTextInItsFontWhenNoSizeIsGiven) {
    QWidget host;
    const kit::TFont title("ARIEL", -16, true);
    const kit::TFont bold("ARIEL", -14, true);
    kit::TSay a(&host, 50, 910, "aShowBord[11]", &title);
    kit::TSay b(&host, 75, 910, "Border Yes / No", &bold);
    kit::TSay c(&host, 100, 910, "aBordStyle[11]", &title, 120, 20);
    EXPECT_EQ(a.pos(), QPoint(910, 50));
    EXPECT_EQ(a.height(), 16);
    EXPECT_NEAR(a.width(), QFontMetrics(title.Font()).horizontalAdvance("aShowBord[11]"), 1);
    EXPECT_EQ(b.height(), 14);
    EXPECT_NEAR(b.width(), QFontMetrics(bold.Font()).horizontalAdvance("Border Yes / No"), 1);
    EXPECT_GT(b.width(), 50);
    EXPECT_EQ(c.geometry(), QRect(910, 100, 120, 20));
    // The two line breaks make three lines, the outer ones empty, so the height is 3 * 14 = 42.
    kit::TSay two(&host, 0, 0, "\r\n   Draw boxes   \r\n", &bold);
    EXPECT_EQ(two.height(), 3 * 14);

    // The whole text shows on one line: the label looks as the same text in a wide label.
    kit::TSay wide(&host, 0, 0, "Border Yes / No", &bold, 400, 14);
    // Only the part that `b` covers is compared; a text cut short or wrapped in `b` would differ.
    EXPECT_EQ(b.grab().toImage(), wide.grab().toImage().copy(0, 0, b.width(), b.height()));
}

TEST(TSay, TransparentShowsTheParentAndASwatchShowsItsBackground) {
    QWidget host;
    host.resize(200, 100);
    host.setAutoFillBackground(true);
    QPalette pal = host.palette();
    pal.setColor(QPalette::Window, QColor(157, 206, 255));
    host.setPalette(pal);
    kit::TSay label(&host, 10, 10, "3 = glow", nullptr, 120, 20);
    // This white would show at the sampled point if transparency did not override it.
    label.SetColor(0, 0xFFFFFF);
    label.SetTransparent(true);
    kit::TSay swatch(&host, 40, 10, "    ", nullptr, 20, 15);
    swatch.SetColor(0, 255);
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    const QImage shot = host.grab().toImage();
    // The label covers x 10 to 129, so x 125 is background to the right of its short text.
    EXPECT_EQ(shot.pixelColor(125, 25), QColor(157, 206, 255));
    // The middle of the swatch. Colour numbers hold red in the lowest byte, so 255 is pure red.
    EXPECT_EQ(shot.pixelColor(20, 47), QColor(255, 0, 0));
}

} // namespace
