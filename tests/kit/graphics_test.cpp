/*
 * Checks the drawing of rounded rectangles, from the path and the pixels under a stroke to the
 * pen's values and the serial running of paint work. A Graphics is tied to a painter by New,
 * strokes with a Pen and is released by Destroy, which gives the painter its earlier settings
 * back. Most pixel checks use an opaque white image, so that a changed pixel must come from the
 * stroke.
 */
#include "kit/graphics.h"

#include <QImage>
#include <QPainter>
#include <gtest/gtest.h>
#include <stdexcept>

namespace {

QImage WhiteSurface(int w = 120, int h = 80) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::white);
    return image;
}

TEST(GraphicsTest, RoundRectPathTruncatesEveryCoordinateTowardZero) {
    // A glow ring at half pixels: its right side lies at 837.5 and its bottom at 524.5.
    const QPainterPath path = kit::Graphics::RoundRectPath(31.5, 37.5, 806, 487, 4);
    // Only move and line points are tested, since the control points of the corner curves need not
    // be whole numbers.
    for (int i = 0; i < path.elementCount(); ++i) {
        const auto e = path.elementAt(i);
        if (e.type == QPainterPath::LineToElement || e.type == QPainterPath::MoveToElement) {
            EXPECT_EQ(e.x, std::trunc(e.x)) << i;
            EXPECT_EQ(e.y, std::trunc(e.y)) << i;
        }
    }
    // Position and size are added before the fraction is cut: 31.5 + 806 = 837.5 gives 837. The
    // negative case below proves the order, because cutting first would give -7 + 10 = 3 and not
    // 2.
    EXPECT_EQ(path.boundingRect(), QRectF(QPointF(31, 37), QPointF(837, 524)));
    EXPECT_EQ(path.elementAt(0).x, 35); // the top side starts at x + d
    EXPECT_EQ(path.elementAt(0).y, 37);

    // Toward zero on the negative side too: -7.5 becomes -7 and 2.5 (x + width) becomes 2.
    EXPECT_EQ(kit::Graphics::RoundRectPath(-7.5, -3.5, 10, 6, 0).boundingRect(),
              QRectF(QPointF(-7, -3), QPointF(2, 2)));
}

TEST(GraphicsTest, RoundRectCornersAreQuarterEllipsesOfHalfTheCornerSize) {
    // A corner size of 20 is the diameter, so the top-left arc has radius 10 around (20, 20). The
    // point (11, 11) is about 12.7 away from that centre and thus outside.
    const QPainterPath path = kit::Graphics::RoundRectPath(10, 10, 40, 30, 20);
    EXPECT_EQ(path.boundingRect(), QRectF(10, 10, 40, 30));
    // The top-left corner point lies outside the figure; a point 10 in along both edges is on
    // the arc's circle of radius 10.
    EXPECT_FALSE(path.contains(QPointF(11, 11)));
    EXPECT_TRUE(path.contains(QPointF(20, 12)));
    EXPECT_TRUE(path.contains(QPointF(30, 25)));
}

TEST(GraphicsTest, StrokeCoversThePixelsGdiPlusCovers) {
    QImage image = WhiteSurface();
    {
        QPainter painter(&image);
        kit::Graphics oGraphics;
        oGraphics.New(&painter);
        kit::Pen oPen;
        oPen.New(255, 255, 0, 0, 1);
        // The null second argument means no fill, and corner size 0 gives square corners. The
        // sides lie at x 10 and 10 + 50 = 60, the top and bottom at y 10 and 10 + 30 = 40.
        oGraphics.DrawRoundRect(oPen, nullptr, 10, 10, 50, 30, 0);
        oGraphics.Destroy();
    }
    // A one-pixel pen on whole coordinates fills exactly that pixel row and column.
    EXPECT_EQ(image.pixelColor(30, 10), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(30, 9), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 11), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(10, 25), QColor(255, 0, 0));
    // The far sides are stroked too, so the outline is 51 by 31 pixels, one more each way than the
    // size passed in.
    EXPECT_EQ(image.pixelColor(60, 25), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(30, 40), QColor(255, 0, 0));
    EXPECT_EQ(image.pixelColor(61, 25), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(30, 25), QColor(Qt::white)); // stroked only, never filled
}

TEST(GraphicsTest, DestroyRestoresThePainterAndLaterCallsDrawNothing) {
    QImage image = WhiteSurface();
    QPainter painter(&image);
    // Switched off first, so that the test can see New turn it on and Destroy bring back the old
    // value.
    painter.setRenderHint(QPainter::Antialiasing, false);
    kit::Graphics oGraphics;
    oGraphics.New(&painter);
    EXPECT_TRUE(painter.testRenderHint(QPainter::Antialiasing));
    oGraphics.Destroy();
    EXPECT_FALSE(painter.testRenderHint(QPainter::Antialiasing));
    EXPECT_TRUE(painter.transform().isIdentity());

    kit::Pen oPen;
    oPen.New(255, 0, 0, 0, 3);
    // The painter is still active here, so an unchanged image shows that Destroy itself cut the
    // tie.
    oGraphics.DrawRoundRect(oPen, nullptr, 5, 5, 20, 20);
    painter.end();
    EXPECT_EQ(image, WhiteSurface());

    kit::Graphics onNothing;
    // A null painter is accepted and leaves the object invalid.
    onNothing.New(nullptr);
    EXPECT_FALSE(onNothing.IsValid());
}

TEST(PenTest, TakesLowestBitsTruncatesWidthAndKeepsItWhenRecoloured) {
    kit::Pen oPen;
    // Alpha comes first here but last in QColor. Only the low eight bits of each part count: 256 +
    // 100 gives 100, 511 gives 255 and 0x1234 gives 0x34.
    oPen.New(256 + 100, 511, 0x1234, 7, 2.5);
    EXPECT_EQ(oPen.Color(), QColor(255, 0x34, 7, 100));
    EXPECT_EQ(oPen.nWidth(), 2);
    EXPECT_EQ(oPen.qpen().capStyle(), Qt::FlatCap);
    EXPECT_EQ(oPen.qpen().joinStyle(), Qt::MiterJoin);
    oPen.SetColor(50, 1, 2, 3);
    EXPECT_EQ(oPen.Color(), QColor(1, 2, 3, 50));
    EXPECT_EQ(oPen.nWidth(), 2);
    EXPECT_EQ(kit::Pen().New(255, 0, 0, 0, 0.5, true).qpen().capStyle(), Qt::RoundCap);
    // A width below one is cut to 0, not raised to 1.
    EXPECT_EQ(kit::Pen().New(255, 0, 0, 0, 0.5).nWidth(), 0);
}

TEST(PaintSeriallyTest, RunsTheWorkOnceSameResultAndPassesFailuresOn) {
    QImage inPlace = WhiteSurface(), serial = WhiteSurface();
    const auto strokeOn = [](QImage& image) {
        QPainter painter(&image);
        // Declared after the painter and therefore destroyed before it, so no call of Destroy is
        // needed.
        kit::Graphics oGraphics;
        oGraphics.New(&painter);
        kit::Pen oPen;
        // With alpha 120 a second stroke over the first would come out darker, so a repeated run
        // would also show in the picture.
        oPen.New(120, 0, 0, 255, 3);
        oGraphics.DrawRoundRect(oPen, nullptr, 3.5, 4, 100, 60, 12);
    };
    strokeOn(inPlace);
    int runs = 0;
    kit::PaintSerially([&] {
        ++runs;
        strokeOn(serial);
    });
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(serial, inPlace);
    // Two blank images would be equal as well; this rules that out.
    EXPECT_NE(serial, WhiteSurface());
    EXPECT_THROW(kit::PaintSerially([] { throw std::runtime_error("failed"); }),
                 std::runtime_error);
}

} // namespace
