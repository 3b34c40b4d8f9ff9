/*
 * Pins down where the grid puts cells, dividers, text areas, buttons and anchored dialogs, in
 * exact pixels. Some tests render a whole grid and compare the image with aCellCoor; others call
 * the geometry functions directly with plain numbers. Rectangles are written as top, left, bottom,
 * right with both ends inside, so a 20 pixel row starting at 24 ends at 43. The grid tests set
 * widths, heights and styles before CreateFromCode and read coordinates only after it.
 */
#include "kit/xbrwgeometry.h"
#include "tests/kit/txbrowse_invariants.h"
#include "tests/kit/txbrowse_test_support.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <gtest/gtest.h>

namespace {

using txbrowsetest::Pixel;

// Colour numbers hold red in the low byte and blue in the high one.
constexpr long kRed = 0x0000FF, kGreen = 0x00FF00, kBlue = 0xFF0000;
constexpr long kColColour[3] = {kRed, kGreen, kBlue};

// One combination of frame parts, with the top and left expected for the cell at row 1, column 1.
struct FrameCase {
    bool header, selector, drawBorder;
    int firstTop, firstLeft;
};

class CellCoorPixels : public ::testing::TestWithParam<FrameCase> {};

// Each cell's back is painted exactly over the rectangle aCellCoor reports, with the row divider
// on its bottom pixel row, the column divider just right of it and the next column 2 pixels on.
TEST_P(CellCoorPixels, DividersWhereTheFormulaPutsThem) {
    const FrameCase fc = GetParam();
    auto g = txbrowsetest::PlainGrid(300, 200);
    g->SetArray(txbrowsetest::BlankRows(10, 3));
    g->lHeader = fc.header;
    g->nHeaderHeight = 24;
    g->lRecordSelector = fc.selector;
    g->lDrawBorder = fc.drawBorder;
    g->nRowHeight = 20;
    g->nRowDividerStyle = 1;
    g->nColDividerStyle = 1;
    // Without a marquee the cursor row keeps its column colours, so row 1 can be checked like the
    // others.
    g->nMarqueeStyle = kit::kMarqueeNone;
    const int widths[3] = {40, 50, 60};
    for (int c = 0; c < 3; ++c) {
        g->aCols[c]->nWidth = widths[c];
        const long colour = kColColour[c];
        // The pair is text colour, then back colour. The colour is captured by value because the
        // lambda runs during painting, after this loop variable is gone.
        g->aCols[c]->bClrStd = [colour] { return kit::TXBrwColumn::ClrPair{0, colour}; };
    }
    g->CreateFromCode();
    const QImage img = txbrowsetest::Shot(*g);

    EXPECT_EQ(g->aCellCoor(1, 1),
              (std::array<int, 4>{fc.firstTop, fc.firstLeft, fc.firstTop + 19, fc.firstLeft + 39}));
    int x = fc.firstLeft;
    for (int c = 1; c <= 3; ++c) {
        for (int r = 1; r <= 4; ++r) {
            const auto cell = g->aCellCoor(r, c);
            const int top = fc.firstTop + (r - 1) * 20;
            ASSERT_EQ(cell, (std::array<int, 4>{top, x, top + 19, x + widths[c - 1] - 1}));
            const long colour = kColColour[c - 1];
            const auto [t, l, b, rt] = cell;
            SCOPED_TRACE(testing::Message() << "row " << r << " col " << c);
            EXPECT_EQ(Pixel(img, l, t), colour);
            // The last pixel row of a cell belongs to its divider, so the back's lower right
            // corner is one pixel higher.
            EXPECT_EQ(Pixel(img, rt, b - 1), colour);
            EXPECT_EQ(Pixel(img, l + 5, b), 0) << "row divider on the bottom pixel row";
            EXPECT_EQ(Pixel(img, rt + 1, t + 5), 0) << "column divider right of the cell";
            if (c < 3) {
                EXPECT_EQ(Pixel(img, rt + 2, t + 5), colour) << "gap before the next column";
            }
        }
        // Two pixels separate the columns. With a selector, column 1 covers x 25 to 64, the
        // divider is at 65, pixel 66 still has column 1's colour and column 2 starts at 67.
        x += widths[c - 1] + 2;
    }
}

// The header sets the top to 24 and the selector sets the left to 25. The border adds its pixel
// only on a side without one of these: header and border together give top 24, not 25, and left 1.
INSTANTIATE_TEST_SUITE_P(HeaderSelectorBorder, CellCoorPixels,
                         ::testing::Values(FrameCase{true, true, false, 24, 25},
                                           FrameCase{false, false, false, 0, 0},
                                           FrameCase{false, false, true, 1, 1},
                                           FrameCase{true, false, true, 24, 1},
                                           FrameCase{false, true, false, 0, 25}));

TEST(TXBrowseGeometry, RecordSelectorIsAtLeast25AndWiderWhenAsked) {
    // Only the selector width is set, so the result rests on the default values of the frame's
    // other fields.
    kit::XBrwFrame f;
    f.nRecSelWidth = 10;
    EXPECT_EQ(kit::XBrwFirstColX(f), 25);
    f.nRecSelWidth = 40;
    EXPECT_EQ(kit::XBrwFirstColX(f), 40);
}

TEST(TXBrowseGeometry, ColumnDividersReachTheBottomOnlyWhenComplete) {
    for (bool complete : {false, true}) {
        auto g = txbrowsetest::PlainGrid(200, 200);
        g->SetArray(txbrowsetest::BlankRows(2, 1));
        g->nRowHeight = 20;
        g->nHeaderHeight = 20;
        g->nColDividerStyle = 1;
        g->lColDividerComplete = complete;
        g->aCols[0]->nWidth = 50;
        g->CreateFromCode();
        const QImage img = txbrowsetest::Shot(*g);
        const int x = g->aCellCoor(1, 1)[3] + 1;
        // Two rows under a 20 pixel header end at y 59, the last pixel that needs a divider in
        // both cases. At y 150 there is no row, so only a complete divider reaches it.
        EXPECT_EQ(Pixel(img, x, 20 + 2 * 20 - 1), 0);
        EXPECT_EQ(Pixel(img, x, 150) == 0, complete);
    }
}

TEST(TXBrowseGeometry, StretchedLastColumnReachesTheFrame) {
    auto g = txbrowsetest::PlainGrid(85, 118);
    g->SetArray(std::vector<std::vector<dbf::Value>>(6, {1, 2, 3, 4}));
    g->lHeader = false;
    g->lRecordSelector = false;
    g->lDrawBorder = true;
    // Here -1 picks the last column. The columns start at 1, 22, 43 and 64, each 19 wide plus the
    // 2 pixel gap. The last would end at 82 and is stretched to 83, next to the border pixel at
    // 84.
    g->nStretchCol = -1;
    for (auto* col : g->aCols)
        col->nWidth = 19;
    g->nRowHeight = 19;
    g->CreateFromCode();
    EXPECT_EQ(g->aCellCoor(1, 1), (std::array<int, 4>{1, 1, 19, 19}));
    EXPECT_EQ(g->aCellCoor(2, 4), (std::array<int, 4>{20, 64, 38, 83}));
}

// The text area of a cell as the cell painters receive it.
TEST(TXBrowseGeometry, TextArea) {
    // The area is the cell less 3 pixels at each side and 2 at top and bottom: left 400 + 3, right
    // 400 + 80 - 3 = 477. H is the height left after the divider or picture allowance, so H = 25
    // gives bottom 100 + 25 - 2 = 123. The cut to the client width comes before the button's 15
    // pixels: 450 - 4 - 15 = 431.
    struct Case {
        int divider;
        bool picture, button;
        int clientWidth;
        kit::XBrwRect area;
    } cases[] = {
        {0, false, false, 1000, {102, 403, 124, 477}}, // H = 26
        {1, false, false, 1000, {102, 403, 123, 477}}, // H = 25
        {5, false, false, 1000, {102, 403, 122, 477}}, // H = 24
        {0, true, false, 1000, {102, 403, 120, 477}},  // H = 22
        {1, true, false, 1000, {102, 403, 123, 477}},
        {1, false, false, 450, {102, 403, 123, 446}}, // cut to the client width - 4
        {1, false, true, 1000, {102, 403, 123, 462}}, // 15 pixels left of a cell button
        {1, false, true, 450, {102, 403, 123, 431}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(
            kit::XBrwTextArea(100, 400, 80, 26, c.divider, c.picture, c.clientWidth, c.button),
            c.area)
            << c.divider << c.picture << c.button << c.clientWidth;
    // The button starts 5 pixels right of the text area and ends 15 right of it, 462 giving 467 to
    // 477. Vertically it stays one pixel inside the 25 pixel cell.
    EXPECT_EQ(kit::XBrwButtonRect({102, 403, 123, 462}, 100, 25),
              (kit::XBrwRect{101, 467, 124, 477}));
}

// The two directions are settled separately. Sideways the dialog is only pushed back to the limit,
// 950 - 80 = 870. Vertically below is tried first, then above, then the limit itself: on the 150
// pixel screen the limit is 142, below would end at 186 and above would start at -60, so the top
// becomes 32.
TEST(TXBrowseGeometry, AnchorPoint) {
    const QRect screen(0, 0, 1000, 800); // 95 %: 950 wide, 760 high
    const QSize dlg(80, 110);
    struct Case {
        QRect cell;
        QPoint at;
    } cases[] = {
        {QRect(100, 200, 110, 26), QPoint(98, 226)}, // just below, 2 pixels left
        {QRect(100, 640, 110, 26), QPoint(98, 530)}, // 666 + 110 > 760: above the row
        {QRect(930, 200, 98, 26), QPoint(870, 226)}, // ends at 95 % of the width
        {QRect(930, 700, 98, 26), QPoint(870, 590)}, // both
        {QRect(100, 620, 110, 26), QPoint(98, 646)}, // 646 + 110 = 756 still fits below
    };
    for (const auto& c : cases)
        EXPECT_EQ(kit::XBrwAnchorPoint(c.cell, dlg, screen), c.at) << c.cell.top();
    // No room above either: the dialog ends at 95 % of the height.
    EXPECT_EQ(kit::XBrwAnchorPoint(QRect(10, 50, 50, 26), dlg, QRect(0, 0, 400, 150)),
              QPoint(8, 142 - 110));
}

TEST(TXBrowseGeometry, AnchorToCellNearTheScreenEdges) {
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    QDialog dlg;
    dlg.resize(60, 90);
    auto g = std::make_unique<kit::TXBrowse>(nullptr, 0, 0, 300, 200);
    g->SetArray(txbrowsetest::BlankRows(20, 2));
    g->nRowHeight = 20;
    g->CreateFromCode();
    // Near the bottom right corner of the screen.
    g->move(screen.right() - 150, screen.bottom() - 150);
    g->GoDown();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    const QRect cell = g->CellScreenRect(*g->aCols[1]);
    ASSERT_FALSE(cell.isEmpty());
    g->aCols[1]->AnchorToCell(dlg);
    // The multiplication comes before the integer division, so the limit is rounded down to a
    // whole pixel.
    const int limitX = screen.left() + screen.width() * 95 / 100;
    // The dialog is 90 high and does not fit under the cell, so its lower edge meets the cell's
    // top.
    EXPECT_EQ(dlg.pos().y(), cell.top() - 90);
    EXPECT_EQ(dlg.pos().x(), std::min(cell.left() - 2, limitX - 60));
    // Far from the edges: below the cursor row.
    g->move(screen.left() + 10, screen.top() + 10);
    // The rectangle is in screen coordinates, so it must be read again after the grid has moved.
    // QRect::bottom() is the last row inside the cell, hence the + 1 below.
    const QRect cell2 = g->CellScreenRect(*g->aCols[0]);
    g->aCols[0]->AnchorToCell(dlg);
    EXPECT_EQ(dlg.pos(), QPoint(cell2.left() - 2, cell2.bottom() + 1));
}

} // namespace
