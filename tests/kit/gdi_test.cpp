/*
 * Checks GDI-style functions that draw through a QPainter, by painting on small images in memory
 * and reading the pixels back. Rectangles are given as top, left, bottom, right, but points as x,
 * y. Colours are numbers with red in the lowest byte.
 */
#include "kit/color.h"
#include "kit/gdi.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>

namespace {

TEST(GdiTest, FillRectExcludesRightAndBottomEdges) {
    QImage image(20, 20, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    QPainter painter(&image);
    kit::HBRUSH hBrush = kit::CREATESOLIDBRUSH(kit::nRGB(0, 0, 255));
    kit::FILLRECT(&painter, {2, 3, 6, 8}, hBrush); // {top, left, bottom, right}
    // The rectangle fills columns 3 to 7 and rows 2 to 5. The first two points are its opposite
    // corners; column 8, row 6 and column 2 lie just outside.
    EXPECT_EQ(kit::GETPIXEL(&painter, 3, 2), kit::nRGB(0, 0, 255));
    EXPECT_EQ(kit::GETPIXEL(&painter, 7, 5), kit::nRGB(0, 0, 255));
    EXPECT_EQ(kit::GETPIXEL(&painter, 8, 5), kit::nRGB(255, 255, 255));
    EXPECT_EQ(kit::GETPIXEL(&painter, 7, 6), kit::nRGB(255, 255, 255));
    EXPECT_EQ(kit::GETPIXEL(&painter, 2, 2), kit::nRGB(255, 255, 255));

    // The caller's own variable is set to null, so later calls get a null brush and not a dangling
    // one.
    kit::DELETEOBJECT(hBrush);
    EXPECT_EQ(hBrush, nullptr);
    kit::FILLRECT(&painter, {0, 0, 20, 20}, hBrush); // a deleted brush fills nothing
    EXPECT_EQ(kit::GETPIXEL(&painter, 0, 0), kit::nRGB(255, 255, 255));
}

TEST(GdiTest, GetPixelFollowsThePainterAndIsInvalidOffTheSurface) {
    QImage image(10, 10, QImage::Format_ARGB32_Premultiplied);
    image.fill(QColor(10, 20, 30));
    image.setPixelColor(4, 4, QColor(1, 2, 3));
    QPainter painter(&image);
    // Red 1, green 2, blue 3 give 3 * 65536 + 2 * 256 + 1 = 0x030201.
    EXPECT_EQ(kit::GETPIXEL(&painter, 4, 4), 0x030201L);
    // After the shift, (2, 2) means image pixel (4, 4), and (9, 0) means (11, 2), which is past
    // the last column, 9.
    painter.translate(2, 2);
    EXPECT_EQ(kit::GETPIXEL(&painter, 2, 2), 0x030201L);
    EXPECT_EQ(kit::GETPIXEL(&painter, 9, 0), kit::CLR_INVALID);
    EXPECT_EQ(kit::GETPIXEL(nullptr, 0, 0), kit::CLR_INVALID);
}

TEST(GdiTest, DrawTextExWritesInThePenColourInsideTheRectangleOnly) {
    QImage image(120, 40, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    {
        // The inner block ends the painter before the image is read.
        QPainter painter(&image);
        painter.setPen(QColor(0, 0, 255));
        kit::DRAWTEXTEX(&painter, "WWWWWWWWWWWWWWWW", {10, 5, 30, 40},
                        Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine);
    }
    int inside = 0, outside = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) == QColor(Qt::white))
                continue;
            // {10, 5, 30, 40} covers columns 5 to 39 and rows 10 to 29. Sixteen wide letters do
            // not fit into 35 columns, so text that was not clipped would leave ink on the right.
            const bool in = x >= 5 && x < 40 && y >= 10 && y < 30;
            (in ? inside : outside)++;
        }
    }
    EXPECT_GT(inside, 20);
    EXPECT_EQ(outside, 0);
}

} // namespace
