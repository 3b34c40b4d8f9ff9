/*
 * Runs the painters on small in-memory images and reads single pixels back, with plain structs
 * standing in for the grid, its columns and the control. A border test fills a BorderSet slot,
 * lets DRAW_BORD ask the grid for the selected column and the cell's coordinates, and probes the
 * pixels where the outline should fall. The picture tests write files to a temporary folder and
 * set the screen depth first, because that decides how DRAWIMG puts a picture on the surface. The
 * colour tests at the end need no image.
 */
#include "kit/bitmaps.h"
#include "paint/cell_colors.h"
#include "paint/draw_bord.h"
#include "paint/draw_box.h"
#include "paint/swatch.h"
#include "paint/thumbnail.h"
#include "tests/support/test_support.h"

#include <QImage>
#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The few members of the data grid and its columns that the painters read.
struct FakeColumn {
    int nCreationOrder = 0;
    int nDataStyle = Qt::AlignLeft | Qt::AlignVCenter | Qt::TextSingleLine;
    int nAlphaLevel = 0;
    dbf::Value value;
    dbf::Value Value() const { return value; }
};

// owned keeps the columns alive in creation order, while aCols is the list the painters see. A
// test can reorder aCols without moving or freeing a column, so pointers such as selected stay
// valid.
struct FakeGrid {
    std::vector<std::unique_ptr<FakeColumn>> owned;
    std::vector<FakeColumn*> aCols;
    FakeColumn* selected = nullptr;
    // Top, left, bottom, right of the cell handed out for whatever row and column is asked, so
    // expected pixels can be fixed numbers.
    std::array<int, 4> cell{60, 120, 85, 229};
    int askedRow = 0, askedCol = 0;
    long nKeyNo = 0;

    explicit FakeGrid(int columns = 11) {
        for (int i = 1; i <= columns; ++i) {
            owned.push_back(std::make_unique<FakeColumn>());
            owned.back()->nCreationOrder = i;
            aCols.push_back(owned.back().get());
        }
        selected = aCols.front();
    }
    // Notes the row and column asked for, which lets a test check the request even though the
    // answer does not depend on it.
    std::array<int, 4> aCellCoor(int nRow, int nCol) {
        askedRow = nRow, askedCol = nCol;
        return cell;
    }
    FakeColumn* SelectedCol() { return selected; }
    long KeyNo() const { return nKeyNo; }
};

struct FakeControl {
    int top, left, width, height;
    int nTop() const { return top; }
    int nLeft() const { return left; }
    int nWidth() const { return width; }
    int nHeight() const { return height; }
};

// The border set with one column's border switched on.
struct BorderSet {
    paint::BorderArray aBordStyle, aShowBord, aRGBColor, aPensize, aRound, aTranpL;
    // Fills slot k, counted from 1, in the six arrays together. Slots never set keep their unset
    // values, which the empty-slot test relies on.
    void Set(int k, int style, int pen, int round, long colour, int transp) {
        aShowBord[k] = true;
        aBordStyle[k] = style;
        aPensize[k] = pen;
        aRound[k] = round;
        aRGBColor[k] = static_cast<int>(colour);
        aTranpL[k] = transp;
    }
};

QImage Surface(QColor fill = Qt::white) {
    QImage image(320, 160, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    return image;
}

// The painter lives only inside this helper, so painting has ended by the time the caller reads
// pixels.
void DrawBord(QImage& image, FakeGrid& grid, const BorderSet& b, int row = 1, int col = 1) {
    QPainter painter(&image);
    paint::DRAW_BORD(grid, &painter, row, col, b.aBordStyle, b.aShowBord, b.aRGBColor, b.aPensize,
                     b.aRound, b.aTranpL);
}

const QColor kWhite(Qt::white);
const QColor kRed(255, 0, 0);

TEST(DrawBordTest, CellLineCoversTheCellEdgesAndLeavesTheInside) {
    FakeGrid grid;
    BorderSet b;
    b.Set(1, 0, 2, 0, 255, 255); // style 0 on the example cell: (120, 60, 109, 24)
    QImage image = Surface();
    DrawBord(image, grid, b);

    // A 2-pixel pen centred on whole pixels: the edge pixel full, one half pixel either side.
    for (int x : {120, 229})
        EXPECT_EQ(image.pixelColor(x, 72), kRed) << x;
    for (int y : {60, 84})
        EXPECT_EQ(image.pixelColor(170, y), kRed) << y;
    // Half-covered pixels are a blend whose exact shade is left open: the test only demands that
    // they are neither the full colour nor the background.
    for (int x : {119, 121, 228, 230}) {
        EXPECT_NE(image.pixelColor(x, 72), kRed) << x;
        EXPECT_NE(image.pixelColor(x, 72), kWhite) << x;
    }
    for (int y : {59, 61, 83, 85}) {
        EXPECT_NE(image.pixelColor(170, y), kRed) << y;
        EXPECT_NE(image.pixelColor(170, y), kWhite) << y;
    }
    for (int x : {118, 231})
        EXPECT_EQ(image.pixelColor(x, 72), kWhite) << x;
    for (int y : {58, 86})
        EXPECT_EQ(image.pixelColor(170, y), kWhite) << y;
    // The half pixels of the line end at 121 and 228 across and at 61 and 83 down, so this is the
    // whole untouched inside.
    for (int y = 62; y <= 82; ++y)
        for (int x = 122; x <= 227; ++x)
            ASSERT_EQ(image.pixelColor(x, y), kWhite) << x << "," << y;
}

// The same image is reused for the three steps, since after each it must still equal a fresh
// surface.
TEST(DrawBordTest, BorderOffOrEmptySlotChangesNoPixel) {
    FakeGrid grid(13);
    BorderSet b;
    b.Set(1, 0, 2, 0, 255, 255);
    b.aShowBord[1] = false;
    QImage image = Surface();
    DrawBord(image, grid, b);
    EXPECT_EQ(image, Surface());

    b.aShowBord[1] = true;
    grid.selected = grid.aCols[11]; // column 12: its slot stays empty
    DrawBord(image, grid, b);
    EXPECT_EQ(image, Surface());

    grid.selected = nullptr;
    DrawBord(image, grid, b);
    EXPECT_EQ(image, Surface());
}

// Fourteen columns against thirteen slots: the selected column's place, 14, has no slot to read,
// and the painter must stop before using it.
TEST(DrawBordTest, ColumnBeyondTheBorderSetDrawsNothing) {
    FakeGrid grid(14);
    BorderSet b;
    for (int k = 1; k <= 13; ++k)
        b.Set(k, 0, 2, 0, 255, 255);
    grid.selected = grid.aCols[13];
    QImage image = Surface();
    DrawBord(image, grid, b);
    EXPECT_EQ(image, Surface());
}

// Black over white turns alpha into darkness directly: a ring of alpha 214 leaves a red value of
// about 255 - 214 = 41. The opacity of 100 passed in must not show up in any ring.
TEST(DrawBordTest, GlowAlphasFallOutwardWhateverTheOpacity) {
    FakeGrid grid;
    BorderSet b;
    b.Set(1, 3, 4, 0, 0, 100); // black glow, pen 4: rings 2 wide at x = 115, 113, ..., 105
    QImage image = Surface();
    DrawBord(image, grid, b);
    const int alphas[] = {255, 214, 173, 132, 91, 50};
    // One above the largest darkness, so that the first ring at 255 passes the comparison.
    int previous = 256;
    for (int k = 0; k < 6; ++k) {
        // The ring's centre pixel, which the pen covers fully; the pixel between two rings is
        // shared by both and would give a mixed shade. Row 72 keeps clear of the corners.
        const int x = 115 - 2 * k;
        const int darkness = 255 - image.pixelColor(x, 72).red();
        EXPECT_NEAR(darkness, alphas[k], 2) << "ring " << k;
        EXPECT_LT(darkness, previous);
        previous = darkness;
    }
    // The outermost ring is centred on 105 and reaches no further than 104.
    EXPECT_EQ(image.pixelColor(100, 72), kWhite);
}

TEST(DrawBordTest, RectangleFollowsTheDisplayPlaceAndSettingsTheColumnList) {
    FakeGrid grid;
    // Column created third now stands first in the list; it is shown at display place 4.
    std::swap(grid.aCols[0], grid.aCols[2]);
    // This column was created third but is now first in aCols. Its settings come from slot 1, its
    // place in that list, and not from slot 3, its creation number.
    grid.selected = grid.owned[2].get();
    BorderSet b;
    b.Set(1, 0, 2, 0, 255, 255);      // red: slot of the column now first in the list
    b.Set(3, 0, 2, 0, 0xFF0000, 255); // blue: slot 3
    QImage image = Surface();
    // Display place 4 differs from both candidate slots, so it can only be used for the
    // coordinates.
    DrawBord(image, grid, b, 5, 4);
    EXPECT_EQ(grid.askedRow, 5);
    EXPECT_EQ(grid.askedCol, 4);
    EXPECT_EQ(image.pixelColor(120, 72), kRed);
}

// The control is top 40, left 35, width 100, height 50. The blocks around the painter end it
// before pixels are read or the image is replaced.
TEST(DrawBoxTest, LineBoxFollowsTheControlAndGlowIgnoresOpacity) {
    const dbf::Value red = 255;
    FakeControl control{40, 35, 100, 50};
    QImage image = Surface();
    {
        QPainter painter(&image);
        paint::DRAW_BOX(nullptr, &painter, control, 1, red, 2, 0, 255);
    }
    // Line at x = 35 - 2 - 1 = 32 and y = 40 - 2 = 38: those pixels full.
    EXPECT_EQ(image.pixelColor(32, 60), kRed);
    EXPECT_EQ(image.pixelColor(80, 38), kRed);
    EXPECT_EQ(image.pixelColor(80, 60), kWhite);

    // Moving the control between two calls shows that its position is read anew each time: the
    // line goes from 32 to 150 - 2 - 1 = 147.
    control.left = 150;
    image = Surface();
    {
        QPainter painter(&image);
        paint::DRAW_BOX(nullptr, &painter, control, 1, red, 2, 0, 255);
    }
    EXPECT_EQ(image.pixelColor(32, 60), kWhite);
    EXPECT_EQ(image.pixelColor(147, 60), kRed);

    image = Surface();
    {
        QPainter painter(&image);
        paint::FREE_BOX(nullptr, &painter, 40, 35, 50, 100, 2, 0, 4, 0, 10);
    }
    // Glow first ring on the free rectangle at x = 35, full alpha though nTransp is 10.
    EXPECT_EQ(image.pixelColor(35, 60), QColor(Qt::black));
}

// The area is top 20, left 30, bottom 46, right 107. With pen 2 the frame's outer edge is 18, 26,
// 48, 111 and its inner edge 22, 30, 44, 107. Right and bottom edges are exclusive, so the right
// frame fills columns 107 to 110 and column 111 is still green.
TEST(DrawRectTest, SwatchFrameInColourWhiteInsideAndTheNumberWritten) {
    FakeColumn column;
    const paint::Rect area{20, 30, 46, 107};
    QImage image = Surface(QColor(0, 200, 0));
    {
        QPainter painter(&image);
        painter.setPen(QColor(0, 0, 255));
        paint::DRAW_RECT(column, &painter, "255", area, dbf::Value(255), 2, true);
    }
    const QColor green(0, 200, 0);
    for (int x : {26, 29, 107, 110})
        EXPECT_EQ(image.pixelColor(x, 42), kRed) << x; // left and right frames
    for (int y : {18, 20, 44, 47})
        EXPECT_EQ(image.pixelColor(60, y), kRed) << y; // top and bottom frames
    for (int x : {30, 70, 106})
        EXPECT_EQ(image.pixelColor(x, 42), kWhite) << x;
    for (int x : {25, 111})
        EXPECT_EQ(image.pixelColor(x, 42), green) << x;
    EXPECT_EQ(image.pixelColor(60, 17), green);
    EXPECT_EQ(image.pixelColor(60, 48), green);
    // Counts bluish pixels in the text box, rows 21 to 39 and columns 30 to 109. White fails the
    // test on red, while the red frame fails it on blue, so only strokes in the painter's blue pen
    // count. A low threshold keeps the check independent of the font.
    int written = 0;
    for (int y = 21; y < 40; ++y)
        for (int x = 30; x < 110; ++x)
            written += image.pixelColor(x, y).blue() > 100 && image.pixelColor(x, y).red() < 100;
    EXPECT_GT(written, 5);

    image = Surface(green);
    {
        QPainter painter(&image);
        paint::DRAW_RECT(column, &painter, "", area, dbf::Value(255), 2, false);
    }
    EXPECT_EQ(image.pixelColor(70, 42), kRed); // no frame flag: all colour
}

class DrawImgTest : public ::testing::Test {
protected:
    void SetUp() override { folder = dir.path().string() + "/"; }
    // topLeft goes into pixel (0, 0), where the painter takes its key colour from. The area is top
    // 10, left 25, bottom 30, right 65, and the picture space starts at x = 20, five pixels left
    // of the area.
    QImage Paint(FakeColumn& column, QColor topLeft = Qt::yellow) {
        QImage image = Surface(Qt::yellow);
        image.setPixelColor(0, 0, topLeft);
        QPainter painter(&image);
        paint::DRAWIMG(folder, column, &painter, {10, 25, 30, 65}); // picture space 45 x 20
        return image;
    }
    // "Plain.bmp", 80 x 40 (it fits at half size, 40 x 20): its left half blue, its right half
    // magenta.
    void SavePlainBmp() {
        QImage plain(80, 40, QImage::Format_RGB32);
        plain.fill(QColor(0, 0, 255));
        for (int y = 0; y < 40; ++y)
            for (int x = 40; x < 80; ++x)
                plain.setPixelColor(x, y, magenta);
        ASSERT_TRUE(plain.save(QString::fromStdString(folder + "Plain.bmp")));
    }
    const QColor magenta{255, 0, 255};
    testsupport::TempDir dir;
    std::string folder;
};

// Every loaded picture is opaque over black, so on a 32-bit screen each one is resized and
// blended at alpha level 255: a PNG's transparent parts show black, and an opaque BMP keeps its
// pixels of the surface's corner colour.
TEST_F(DrawImgTest, OnA32BitScreenEveryPictureIsBlendedOpaqueAtAlphaLevel255) {
    kit::SetScreenBitsPerPixel(32);
    QImage picture(40, 20, QImage::Format_ARGB32);
    picture.fill(Qt::transparent);
    for (int y = 0; y < 20; ++y)
        for (int x = 0; x < 20; ++x)
            picture.setPixelColor(x, y, kRed);
    ASSERT_TRUE(picture.save(QString::fromStdString(folder + "alpha.png")));
    FakeColumn column;
    // The trailing blanks, as in a fixed-width table field, must not become part of the file name.
    column.value = "alpha.png   ";
    QImage image = Paint(column);
    EXPECT_EQ(column.nAlphaLevel, 255);
    EXPECT_EQ(image.pixelColor(20, 10), kRed); // drawn unscaled at (l - 5, t)
    EXPECT_EQ(image.pixelColor(39, 29), kRed);
    EXPECT_EQ(image.pixelColor(45, 15), QColor(Qt::black)); // its transparent half
    EXPECT_EQ(image.pixelColor(59, 29), QColor(Qt::black));
    EXPECT_EQ(image.pixelColor(19, 15), QColor(Qt::yellow));

    SavePlainBmp();
    // The file was saved as "Plain.bmp", so this also needs the name to be found regardless of
    // case.
    column.value = "PLAIN.BMP";
    // An odd starting value, so the 255 expected below must have been written by this paint and
    // not left from the first one.
    column.nAlphaLevel = 7;
    image = Paint(column, magenta);
    EXPECT_EQ(column.nAlphaLevel, 255);
    // At half size the picture covers x 20 to 59 and y 10 to 29: blue up to 39, magenta from 40.
    // Row 30 is the first one below it.
    EXPECT_EQ(image.pixelColor(20, 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(40, 15), magenta); // the corner colour is not left out
    EXPECT_EQ(image.pixelColor(59, 29), magenta);
    EXPECT_EQ(image.pixelColor(20, 30), QColor(Qt::yellow));
    // The depth is not tied to an object that would restore it, so it is put back to 0 for the
    // tests that follow.
    kit::SetScreenBitsPerPixel(0);
}

// Same file and corner colour as in the 32-bit test, but here the magenta half equals the key
// colour and lets the yellow surface through. The alpha level keeps its 7, because this path does
// not blend.
TEST_F(DrawImgTest, OnAScreenOfFewerBitsThePictureIsStretchedWithTheKeyColourLeftOut) {
    kit::SetScreenBitsPerPixel(16);
    SavePlainBmp();
    FakeColumn column;
    column.value = "PLAIN.BMP";
    column.nAlphaLevel = 7;
    const QImage image = Paint(column, magenta);
    kit::SetScreenBitsPerPixel(0);
    EXPECT_EQ(image.pixelColor(20, 10), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(39, 29), QColor(0, 0, 255));
    EXPECT_EQ(image.pixelColor(40, 15), QColor(Qt::yellow)); // key colour left out
    EXPECT_EQ(image.pixelColor(59, 29), QColor(Qt::yellow));
    EXPECT_EQ(image.pixelColor(20, 30), QColor(Qt::yellow));
    EXPECT_EQ(column.nAlphaLevel, 7);
}

TEST_F(DrawImgTest, EmptyMissingOrUnreadablePictureDrawsNothing) {
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // painter opens the file.
    std::ofstream(folder + "broken.jpg") << "no picture here";
    // A blank name counts as empty; the last two names fail at finding the file and at decoding
    // it.
    for (const char* name : {"", "   ", "missing.png", "broken.jpg"}) {
        FakeColumn column;
        column.value = name;
        QImage blank = Surface(Qt::yellow);
        EXPECT_EQ(Paint(column), blank) << name;
    }
}

TEST(CellColorsTest, ClrStdBlockBindsTheSlotAndReadsItWhenEvaluated) {
    paint::BorderArray aTextCol;
    for (int k = 1; k <= 11; ++k)
        aTextCol[k] = 1000 + k;
    // Slots 12 and 13 fall back to the colour of slot 1, 1001, and arguments given to the block
    // have no effect on the result.
    EXPECT_EQ(paint::CLRSTDBLOCK(aTextCol, 11)(), (paint::ClrPair{1011, 0}));
    EXPECT_EQ(paint::CLRSTDBLOCK(aTextCol, 12)(), (paint::ClrPair{1001, 0}));
    EXPECT_EQ(paint::CLRSTDBLOCK(aTextCol, 13)(1, 2), (paint::ClrPair{1001, 0}));

    // The change made after the block was built shows in its result, so the block refers to the
    // array instead of holding a colour. The array has to outlive the block and its copies.
    const auto block3 = paint::CLRSTDBLOCK(aTextCol, 3);
    aTextCol[3] = 0x00FF00;
    EXPECT_EQ(block3(), (paint::ClrPair{0x00FF00, 0}));
    const std::function<paint::ClrPair()> asCallback = block3;
    EXPECT_EQ(asCallback(), (paint::ClrPair{0x00FF00, 0}));
}

TEST(CellColorsTest, PaintCellGivesTheRowsTextColourOnGrey) {
    paint::BorderArray aTextCol;
    for (int k = 1; k <= 11; ++k)
        aTextCol[k] = 2000 + k;
    FakeGrid grid;
    grid.nKeyNo = 5;
    // The key number picks the slot, 5 giving 2005. 11776947 is 0xB3B3B3, a grey with equal parts.
    EXPECT_EQ(paint::PAINT_CELL(grid, aTextCol), (paint::ClrPair{2005, 11776947}));
    grid.nKeyNo = 11;
    EXPECT_EQ(paint::PAINT_CELL(grid, aTextCol), (paint::ClrPair{2011, 11776947}));
    // Just outside 1 to 11 on either side: no slot is read, and the pair is black on white,
    // 16777215 being 0xFFFFFF.
    for (long key : {0L, 12L}) {
        grid.nKeyNo = key;
        EXPECT_EQ(paint::PAINT_CELL(grid, aTextCol), (paint::ClrPair{0, 16777215})) << key;
    }
}

} // namespace
