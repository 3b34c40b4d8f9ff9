/*
 * Checks the arithmetic of the outline, swatch and thumbnail functions against numbers worked out
 * by hand. Cases() computes the outlines up front and pairs them with the expected places, pen and
 * alphas, which WorkedExamples then compares one by one. Cell and swatch rectangles are written
 * top, left, bottom, right, whereas an outline is x, y, width, height, so the first two numbers
 * change places between input and expectation.
 */
#include "kit/graphics.h"
#include "paint/bord_outlines.h"
#include "paint/box_outlines.h"
#include "paint/swatch.h"
#include "paint/thumbnail.h"

#include <gtest/gtest.h>

namespace {

using paint::BoxPainter;
using paint::Outline;
using paint::Outlines;

// x, y, width, height, d of one outline
struct Place {
    double x, y, width, height, d;
};

// alphas runs parallel to places and must be at least as long, since the test reads both with the
// same index. pen is the width expected on the outline; for a glow that is half the pen passed in,
// so 5 gives 2.5.
struct OutlineCase {
    const char* name;
    Outlines actual;
    std::vector<Place> places;
    double pen;
    std::vector<int> alphas;
};

// Both edges belong to the cell: 85 - 60 + 1 = 26 and 229 - 120 + 1 = 110.
const paint::Rect kCell{60, 120, 85, 229}; // row height 26, column width 110
const long kRed = 255;
const std::vector<int> kGlow{255, 214, 173, 132, 91, 50};

paint::BoxArea Control() {
    return {40, 35, 800, 483};
} // nTop, nLeft, nWidth, nHeight

// An outside border starts at left - pen - 1 and top - pen: with pen 4 that is 115 and 56, sized
// 109 + 9 = 118 by 24 + 8 = 32. A cell glow begins on that same rectangle, and every further ring
// moves out by half the pen while width, height and d grow by a whole pen. Around a control the
// first glow ring lies only half a pen out: 35 - 2.5 - 1 = 31.5 for pen 5.
std::vector<OutlineCase> Cases() {
    return {
        {"cell line",
         paint::BORD_OUTLINES(kCell, 0, 2, 0, kRed, 255),
         {{120, 60, 109, 24, 0}},
         2,
         {255}},
        {"inside",
         paint::BORD_OUTLINES(kCell, 1, 2, 5, kRed, 180),
         {{122, 62, 104, 20, 5}},
         2,
         {180}},
        {"outside",
         paint::BORD_OUTLINES(kCell, 2, 4, 10, kRed, 220),
         {{115, 56, 118, 32, 10}},
         4,
         {220}},
        {"glow p4 ignores opacity",
         paint::BORD_OUTLINES(kCell, 3, 4, 10, kRed, 100),
         {{115, 56, 118, 32, 10},
          {113, 54, 122, 36, 14},
          {111, 52, 126, 40, 18},
          {109, 50, 130, 44, 22},
          {107, 48, 134, 48, 26},
          {105, 46, 138, 52, 30}},
         2,
         kGlow},
        {"glow p6 square first ring",
         paint::BORD_OUTLINES(kCell, 3, 6, 0, kRed, 255),
         {{113, 54, 122, 36, 0},
          {110, 51, 128, 42, 6},
          {107, 48, 134, 48, 12},
          {104, 45, 140, 54, 18},
          {101, 42, 146, 60, 24},
          {98, 39, 152, 66, 30}},
         3,
         kGlow},
        {"glow p5 half pixels",
         paint::BORD_OUTLINES(kCell, 3, 5, 0, kRed, 255),
         {{114, 55, 120, 34, 0},
          {111.5, 52.5, 125, 39, 5},
          {109, 50, 130, 44, 10},
          {106.5, 47.5, 135, 49, 15},
          {104, 45, 140, 54, 20},
          {101.5, 42.5, 145, 59, 25}},
         2.5,
         kGlow},
        {"box line",
         paint::BOX_OUTLINES(Control(), BoxPainter::Control, 1, 3, 4, kRed, 150),
         {{31, 37, 806, 489, 4}},
         3,
         {150}},
        {"box glow p5",
         paint::BOX_OUTLINES(Control(), BoxPainter::Control, 2, 5, 4, kRed, 150),
         {{31.5, 37.5, 806, 487, 4},
          {29, 35, 811, 492, 9},
          {26.5, 32.5, 816, 497, 14},
          {24, 30, 821, 502, 19},
          {21.5, 27.5, 826, 507, 24},
          {19, 25, 831, 512, 29}},
         2.5,
         kGlow},
        {"box glow for line type 0",
         paint::BOX_OUTLINES(Control(), BoxPainter::Control, 0, 2, 0, kRed, 150),
         {{33, 39, 803, 484, 0},
          {32, 38, 805, 486, 2},
          {31, 37, 807, 488, 4},
          {30, 36, 809, 490, 6},
          {29, 35, 811, 492, 8},
          {28, 34, 813, 494, 10}},
         1,
         kGlow},
        {"free glow, height before width",
         paint::BOX_OUTLINES({300, 750, 70, 40}, BoxPainter::Free, 2, 6, 10, kRed, 255),
         {{750, 300, 70, 40, 10},
          {747, 297, 76, 46, 16},
          {744, 294, 82, 52, 22},
          {741, 291, 88, 58, 28},
          {738, 288, 94, 64, 34},
          {735, 285, 100, 70, 40}},
         3,
         kGlow},
        {"free line adds no offset",
         paint::BOX_OUTLINES({300, 750, 70, 40}, BoxPainter::Free, 1, 4, 0, kRed, 90),
         {{750, 300, 70, 40, 0}},
         4,
         {90}},
    };
}

TEST(OutlineGeometryTest, WorkedExamples) {
    for (const OutlineCase& c : Cases()) {
        SCOPED_TRACE(c.name);
        // The sizes must agree before the loop, which indexes actual by the positions of places.
        ASSERT_EQ(c.actual.size(), c.places.size());
        for (size_t i = 0; i < c.places.size(); ++i) {
            const Place& p = c.places[i];
            const Outline expected{p.x, p.y, p.width, p.height, p.d, c.pen, 255, 0, 0, c.alphas[i]};
            EXPECT_EQ(c.actual[i], expected) << "outline " << i;
        }
    }
}

// Three different bytes make a swap visible: the lowest, 0x56, is red and the highest, 0x12, is
// blue.
TEST(OutlineGeometryTest, ColourSplitsIntoItsBytes) {
    const Outline o = paint::BORD_OUTLINES(kCell, 0, 2, 0, 0x123456, 255).front();
    EXPECT_EQ(o.red, 0x56);
    EXPECT_EQ(o.green, 0x34);
    EXPECT_EQ(o.blue, 0x12);
    for (const Outline& ring :
         paint::BOX_OUTLINES(Control(), BoxPainter::Free, 2, 4, 0, 0x123456, 255))
        EXPECT_EQ(ring.blue, 0x12);
}

TEST(OutlineGeometryTest, StyleOutsideZeroToThreeHasNoOutlines) {
    EXPECT_TRUE(paint::BORD_OUTLINES(kCell, 4, 2, 0, kRed, 255).empty());
    EXPECT_TRUE(paint::BORD_OUTLINES(kCell, -1, 2, 0, kRed, 255).empty());
}

// Pen 5 steps the rings by 2.5, and the path drops the half from each edge: left 111.5 becomes
// 111, and right 111.5 + 125 = 236.5 becomes 236. The gaps therefore alternate between 3 and 2.
TEST(OutlineGeometryTest, HalfPixelGlowRingsLandTwoAndThreePixelsApart) {
    const Outlines rings = paint::BORD_OUTLINES(kCell, 3, 5, 0, kRed, 255);
    std::vector<double> lefts, rights;
    for (const Outline& r : rings) {
        const QRectF box =
            kit::Graphics::RoundRectPath(r.x, r.y, r.width, r.height, r.d).boundingRect();
        lefts.push_back(box.left());
        rights.push_back(box.right());
    }
    EXPECT_EQ(lefts, (std::vector<double>{114, 111, 109, 106, 104, 101}));
    EXPECT_EQ(rights, (std::vector<double>{234, 236, 239, 241, 244, 246}));
    EXPECT_EQ(kit::Pen().New(255, 0, 0, 0, rings.front().pen).nWidth(), 2);
}

// With pen 2 the outer frame grows by 2 at top and bottom but by 4 at the sides. The text box does
// not follow the area's size: from top + 1 and left it measures 19 by 80 in both examples, so in
// the second it ends at 483, beyond the area's right edge.
TEST(SwatchRectsTest, Examples) {
    const paint::SwatchRects small = paint::SWATCH_RECTS({10, 20, 30, 100}, 2);
    EXPECT_EQ(small.outer, (paint::Rect{8, 16, 32, 104}));
    EXPECT_EQ(small.inner, (paint::Rect{12, 20, 28, 100}));
    EXPECT_EQ(small.text, (paint::Rect{11, 20, 30, 100}));

    const paint::SwatchRects cell = paint::SWATCH_RECTS({102, 403, 128, 480}, 2);
    EXPECT_EQ(cell.outer, (paint::Rect{100, 399, 130, 484}));
    EXPECT_EQ(cell.inner, (paint::Rect{104, 403, 126, 480}));
    EXPECT_EQ(cell.text, (paint::Rect{103, 403, 122, 483}));
}

// The space is 90 high and 145 - 25 + 5 = 125 wide, starting at x = 25 - 5. The smaller of 125 /
// 240 and 90 / 160 sets the scale, and spare height is halved above and below.
TEST(ThumbFitTest, Examples) {
    const paint::Rect area{10, 25, 100, 145};
    const paint::ThumbFit wide = paint::THUMB_FIT(area, 240, 160); // width factor wins
    EXPECT_DOUBLE_EQ(wide.x, 20);
    EXPECT_DOUBLE_EQ(wide.width, 125);
    EXPECT_DOUBLE_EQ(wide.height, 250.0 / 3);
    EXPECT_DOUBLE_EQ(wide.y, 10 + 10.0 / 3);
    EXPECT_EQ(static_cast<int>(wide.y), 13);
    EXPECT_EQ(static_cast<int>(wide.height), 83);

    // Here 90 / 300 = 0.3 decides; spare width is not shared out but stays on the right.
    const paint::ThumbFit tall = paint::THUMB_FIT(area, 100, 300); // narrow, kept at the left
    EXPECT_DOUBLE_EQ(tall.x, 20);
    EXPECT_DOUBLE_EQ(tall.y, 10);
    EXPECT_DOUBLE_EQ(tall.width, 30);
    EXPECT_DOUBLE_EQ(tall.height, 90);

    const paint::ThumbFit exact = paint::THUMB_FIT(area, 125, 90); // unscaled at (l - 5, t)
    EXPECT_DOUBLE_EQ(exact.x, 20);
    EXPECT_DOUBLE_EQ(exact.y, 10);
    EXPECT_DOUBLE_EQ(exact.width, 125);
    EXPECT_DOUBLE_EQ(exact.height, 90);

    const paint::ThumbFit none = paint::THUMB_FIT(area, 0, 0);
    EXPECT_EQ(none.width, 0);
    EXPECT_EQ(none.height, 0);
}

} // namespace
