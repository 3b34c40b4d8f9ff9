/*
 * Renders grids into images and checks the result pixel by pixel, together with the arguments and
 * timing of the paint hooks. A test configures the grid, calls CreateFromCode, moves the cursor
 * where needed and then takes a shot; the hooks run during that shot and leave what they saw in
 * local variables. The Background fixture adds a small picture file whose pixels can be told
 * apart, so that each screen pixel can be traced to its source. Painting visits the source's rows
 * and must leave the cursor where it was, which GridSound confirms around the shots.
 */
#include "kit/gdi.h"
#include "tests/kit/txbrowse_invariants.h"
#include "tests/kit/txbrowse_test_support.h"
#include "tests/support/test_support.h"

#include <QPainter>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using txbrowsetest::Pixel;

TEST(TXBrowsePaint, PaintedRunsLastOverTheWholeGridWithTheCursorCell) {
    auto g = txbrowsetest::PlainGrid(400, 200);
    g->SetArray(txbrowsetest::BlankRows(20, 3));
    g->nRowHeight = 20;
    g->nHeaderHeight = 22;
    g->nRowDividerStyle = 1;
    g->nColDividerStyle = 1;
    for (auto* col : g->aCols)
        col->nWidth = 60;
    g->CreateFromCode();
    // Two steps down and one right lead to row 3, column 2, so the expected cell has two rows and
    // one column before it.
    g->GoDown(2);
    g->GoRight();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));

    std::array<int, 4> seen{};
    int calls = 0;
    // The divider is expected to be 0, so the start value must differ from it; otherwise a hook
    // that never ran would look like a black divider.
    long dividerSeen = -1;
    g->bPainted = [&](kit::HDC hdc, const QRect&, kit::TXBrowse& b) {
        ++calls;
        seen = b.aCellCoor(b.nRowSel, b.nAt());
        // The grid is finished on this surface: its dividers are there already.
        dividerSeen = kit::GETPIXEL(hdc, seen[3] + 1, seen[0] + 5);
        // The corners are inclusive, so width and height each need one pixel more than the
        // difference.
        hdc->fillRect(QRect(seen[1], seen[0], seen[3] - seen[1] + 1, seen[2] - seen[0] + 1),
                      QColor(255, 0, 255));
    };
    const QImage img = txbrowsetest::Shot(*g);
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(g->nRowSel, 3);
    EXPECT_EQ(g->nAt(), 2);
    // The top is the 22 pixel header plus two rows of 20. The left is the 25 pixel selector plus a
    // 60 pixel column and its gap of 2. This gives 62, 87, 81, 146.
    EXPECT_EQ(seen, (std::array<int, 4>{22 + 40, 25 + 62, 22 + 59, 25 + 62 + 59}));
    EXPECT_EQ(dividerSeen, 0);
    // Nothing of the grid is drawn over what bPainted drew, to the last pixel of the cell.
    EXPECT_EQ(Pixel(img, seen[1], seen[0]), 0xFF00FF);
    // This corner lies on the pixel row where the row divider was drawn, so it shows that the
    // divider is not painted again after the hook.
    EXPECT_EQ(Pixel(img, seen[3], seen[2]), 0xFF00FF);
    EXPECT_EQ(Pixel(img, seen[3] + 1, seen[0] + 5), 0);
}

// A 4 x 2 picture of eight colours, to tell tiled, stretched and filled apart pixel by pixel.
class Background : public ::testing::Test {
protected:
    void SetUp() override {
        QImage pic(4, 2, QImage::Format_RGB32);
        for (int y = 0; y < 2; ++y)
            for (int x = 0; x < 4; ++x)
                pic.setPixelColor(x, y, Colour(x, y));
        file_ = (dir_ / "pic.bmp").string();
        ASSERT_TRUE(pic.save(QString::fromStdString(file_)));
    }
    // Red runs through 40, 100, 160 and 220 from left to right and green is 0 or 200 by row, so
    // the eight pixels all differ.
    static QColor Colour(int x, int y) { return QColor(40 + 60 * x, 200 * y, 100); }
    long Pic(int x, int y) { return kit::NumberFromColor(Colour(x, y)); }

    // No header, no selector: the data area is the whole 16 x 12 client area; one row over it.
    std::unique_ptr<kit::TXBrowse> Grid() {
        auto g = txbrowsetest::PlainGrid(16, 12);
        g->SetArray(txbrowsetest::BlankRows(1, 1));
        g->lHeader = false;
        g->lRecordSelector = false;
        g->nMarqueeStyle = kit::kMarqueeNone;
        // One 6 pixel row covers only the upper half of the 12 pixel client area. A full scan of
        // the image therefore checks the picture both behind a row and below the last one.
        g->nRowHeight = 6;
        g->aCols[0]->nWidth = 16;
        g->CreateFromCode();
        return g;
    }

    testsupport::TempDir dir_;
    std::string file_;
};

TEST_F(Background, ThreeModesNearestNeighbourUnderTheRows) {
    auto g = Grid();
    // Each source function maps a screen pixel back to the picture pixel it must show. Stretching
    // uses 16 / 4 = 4 across and 12 / 2 = 6 down. Filling uses the larger factor, 6, in both
    // directions: the picture becomes 24 x 12 and only 16 columns fit, so its fourth column is not
    // seen.
    struct Mode {
        int mode;
        std::function<QPoint(int, int)> source;
    } modes[] = {
        {0, [](int x, int y) { return QPoint(x % 4, y % 2); }}, // tiled from the top-left
        {1, [](int x, int y) { return QPoint(x / 4, y / 6); }}, // stretched 4 x 6
        {2, [](int x, int y) { return QPoint(x / 6, y / 6); }}, // filled: factor 6, cut right
    };
    for (const auto& m : modes) {
        g->SetBackGround(file_, m.mode);
        EXPECT_EQ(g->nBackGroundMode(), m.mode);
        const QImage img = txbrowsetest::Shot(*g);
        for (int y = 0; y < 12; ++y)
            for (int x = 0; x < 16; ++x) {
                const QPoint s = m.source(x, y);
                // Exact equality holds only without smoothing, since a blended pixel would match
                // none of the eight colours.
                ASSERT_EQ(Pixel(img, x, y), Pic(s.x(), s.y()))
                    << "mode " << m.mode << " at " << x << "," << y;
            }
    }
}

TEST_F(Background, NoFileChangesOnlyTheModeAndMissingFileLeavesNoPicture) {
    auto g = Grid();
    g->SetBackGround(file_, 2);
    g->SetBackGround("", 2);
    // The x position 15 separates the two modes: filled it shows picture column 15 / 6 = 2, tiled
    // 15 % 4 = 3. The loaded picture stays in use through both calls that name no file.
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g), 15, 0), Pic(2, 0));
    g->SetBackGround("", 0); // the same picture, tiled now
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g), 15, 0), Pic(3, 0));
    g->SetBackGround((dir_ / "missing.bmp").string(), 0);
    EXPECT_FALSE(g->HasBackGround());
    // The point lies below the only row, so with the picture gone it shows the pane colour and not
    // a cell's back.
    EXPECT_EQ(Pixel(txbrowsetest::Shot(*g), 15, 11), g->nClrPane());
}

TEST_F(Background, OnlyTheHighlightedRowGetsABack) {
    auto g = txbrowsetest::PlainGrid(60, 40);
    g->SetArray(txbrowsetest::BlankRows(3, 1));
    g->lHeader = false;
    g->nMarqueeStyle = kit::kMarqueeRow;
    g->nRowHeight = 10;
    g->aCols[0]->nWidth = 30;
    g->aCols[0]->bClrStd = [] { return kit::TXBrwColumn::ClrPair{0, 0x123456}; };
    g->bClrSel = [] { return kit::TXBrwColumn::ClrPair{0, 0x00FF00}; };
    g->CreateFromCode();
    g->SetBackGround(file_, 1);
    const QImage img = txbrowsetest::Shot(*g);
    // The cursor is still on row 1, which covers y 0 to 9; y 13 falls in row 2.
    EXPECT_EQ(Pixel(img, 30, 3), 0x00FF00);  // cursor row, highlighted
    EXPECT_NE(Pixel(img, 30, 13), 0x123456); // the column's back is not painted
    // The selector is left on here, so the data area starts at x 25 and is 35 wide. The picture is
    // stretched over that area, and x 25, y 13 comes from picture pixel 0, 0.
    EXPECT_EQ(Pixel(img, 25, 13), Pic((25 - 25) * 4 / 35, 13 * 2 / 40)); // the picture shows
}

// Marquee 5 highlights the whole cursor row in bClrSelFocus with the focus and bClrSel without.
TEST(TXBrowsePaint, MarqueeRowColoursFollowTheFocus) {
    QWidget window;
    window.resize(300, 200);
    auto* g = new kit::TXBrowse(&window, 10, 10, 260, 150);
    g->lBorder = false;
    g->lHScroll = false;
    g->lVScroll = false;
    g->SetArray(txbrowsetest::BlankRows(5, 2));
    g->nMarqueeStyle = kit::kMarqueeRow;
    g->nRowHeight = 20;
    g->nHeaderHeight = 20;
    for (auto* col : g->aCols) {
        col->nWidth = 80;
        col->bClrStd = [] { return kit::TXBrwColumn::ClrPair{0, 0xFFFFFF}; };
    }
    g->bClrSel = [] { return kit::TXBrwColumn::ClrPair{0, 15132365}; };
    g->bClrSelFocus = [] { return kit::TXBrwColumn::ClrPair{0, 14540287}; };
    g->CreateFromCode();
    // A second widget that accepts the focus gives it somewhere to go, so the grid can be tested
    // without it while the window stays active.
    auto* other = new QWidget(&window);
    other->setFocusPolicy(Qt::StrongFocus);
    other->setGeometry(0, 180, 10, 10);
    window.show();
    window.activateWindow();
    // A widget reports the focus only while its window is active, so the colours cannot be judged
    // before this.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    // Row 2 becomes the cursor row so that there is a row above it whose colours must stay as they
    // are.
    g->GoDown();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));

    for (bool focus : {false, true}) {
        if (focus)
            g->setFocus();
        else
            other->setFocus();
        ASSERT_EQ(g->hasFocus(), focus);
        const QImage img = txbrowsetest::Shot(*g);
        const long want = focus ? 14540287 : 15132365;
        const auto c1 = g->aCellCoor(2, 1);
        const auto c2 = g->aCellCoor(2, 2);
        EXPECT_EQ(Pixel(img, c1[1], c1[0]), want);
        // The highlight spans the row as one band. This pixel lies between the two columns and
        // belongs to neither cell.
        EXPECT_EQ(Pixel(img, c1[3] + 1, c1[0] + 3), want) << "the gap is highlighted too";
        EXPECT_EQ(Pixel(img, c2[3], c2[2]), want);
        EXPECT_EQ(Pixel(img, c1[1], c1[0] - 1), 0xFFFFFF) << "the row above keeps its colours";
    }
}

TEST(TXBrowsePaint, CellTextPainterGetsTheTextAreaAndColours) {
    auto g = txbrowsetest::PlainGrid(300, 100);
    // A flat list makes a single column with one row for each value, so the index in calls is the
    // row number less one.
    g->SetArray(std::vector<dbf::Value>{"a", "b", "c"});
    g->nRowHeight = 26;
    g->nHeaderHeight = 20;
    g->nRowDividerStyle = 1;
    g->nMarqueeStyle = kit::kMarqueeRow;
    // Contrast colouring could replace the text colour, and the checks below need the pair exactly
    // as bClrStd returned it.
    g->lContrastClr = false;
    auto* col = g->aCols[0];
    col->nWidth = 110;
    col->bClrStd = [] { return kit::TXBrwColumn::ClrPair{0x0000FF, 0xEEEEEE}; };
    struct Call {
        std::string text;
        std::array<int, 4> area;
        kit::TXBrwColumn::ClrPair clr;
        bool highlight, selected;
        long pen;
    };
    std::vector<Call> calls;
    col->bPaintText = [&](kit::TXBrwColumn&, kit::HDC hdc, const std::string& text,
                          const std::array<int, 4>& area, const kit::TXBrwColumn::ClrPair& clr,
                          bool highlight, bool selected) {
        calls.push_back(
            {text, area, clr, highlight, selected, kit::NumberFromColor(hdc->pen().color())});
    };
    g->CreateFromCode();
    // The image is not used; the shot is taken to make the grid call the painter. Three rows of 26
    // under a 20 pixel header end at 98, so all of them fit in the 100 pixel client height.
    txbrowsetest::Shot(*g);
    ASSERT_EQ(calls.size(), 3u);
    EXPECT_EQ(calls[1].text, "b");
    // Row 2 starts at 20 + 26 = 46. Its divider takes one pixel and leaves 25, so the area runs
    // from 48 to 69 and from 28 to 132.
    EXPECT_EQ(calls[1].area, (std::array<int, 4>{46 + 2, 25 + 3, 46 + 25 - 2, 25 + 110 - 3}));
    EXPECT_EQ(calls[1].clr, (kit::TXBrwColumn::ClrPair{0x0000FF, 0xEEEEEE}));
    // The text colour is already set on the painter when the hook is called, so a hook can draw
    // text without setting it.
    EXPECT_EQ(calls[1].pen, 0x0000FF);
    EXPECT_FALSE(calls[1].highlight);
    EXPECT_TRUE(calls[0].highlight);
    EXPECT_TRUE(calls[0].selected);
    EXPECT_FALSE(calls[2].selected);
}

TEST(TXBrowsePaint, NumbersAndDatesRightAlignedByDefault) {
    auto g = txbrowsetest::PlainGrid(300, 100);
    g->SetArray(std::vector<std::vector<dbf::Value>>{
        {"x", dbf::Value::Num(5, 2), dbf::Value(dbf::Date{2024, 3, 9}), true}});
    EXPECT_EQ(g->aCols[0]->DataAlign(), kit::kAlignLeft);
    EXPECT_EQ(g->aCols[1]->DataAlign(), kit::kAlignRight);
    EXPECT_EQ(g->aCols[2]->DataAlign(), kit::kAlignRight);
    // An alignment set on the column wins over the one derived from the value's type.
    g->aCols[1]->nDataStrAlign = kit::kAlignCenter;
    EXPECT_EQ(g->aCols[1]->DataAlign(), kit::kAlignCenter);
    // Num(5, 2) carries two decimals, which the text keeps. Dates are written month first and true
    // as .T. here. No CreateFromCode is needed before asking for texts or alignments.
    EXPECT_EQ(g->aCols[1]->Text(), "5.00");
    EXPECT_EQ(g->aCols[2]->Text(), "03/09/2024");
    EXPECT_EQ(g->aCols[3]->Text(), ".T.");
}

} // namespace

namespace {

// The selector shows its header, each row's own text and the arrow at the cursor row; marquee 1
// frames the cursor cell in dots and keeps its colours; contrast colouring turns a text colour
// that hardly differs from its back into black or white.
TEST(TXBrowsePaint, SelectorDottedCellAndContrast) {
    auto g = txbrowsetest::PlainGrid(300, 150);
    g->SetArray(std::vector<dbf::Value>{"", "", ""});
    g->nRowHeight = 30;
    g->nHeaderHeight = 30;
    g->nRecSelWidth = 40;
    g->nRecSelColor = 0x00FF00;
    std::vector<long> rowTexts;
    g->bRecSelHeader = [] { return std::string("No."); };
    // While the rows are painted the source stands on the row being drawn, so KeyNo gives that
    // row's number and not the cursor's.
    g->bRecSelData = [&] {
        rowTexts.push_back(g->KeyNo());
        return std::to_string(g->KeyNo());
    };
    g->nMarqueeStyle = kit::kMarqueeDotted;
    g->aCols[0]->nWidth = 100;
    g->aCols[0]->bClrStd = [] { return kit::TXBrwColumn::ClrPair{0xF0F0F0, 0xFFFFFF}; };
    // A start value that no colour check expects, since black is 0. Each painted row overwrites
    // it, and the three rows share the same colours.
    long pen = -1;
    g->aCols[0]->bPaintText = [&](kit::TXBrwColumn&, kit::HDC hdc, const std::string&,
                                  const std::array<int, 4>&, const kit::TXBrwColumn::ClrPair&, bool,
                                  bool) { pen = kit::NumberFromColor(hdc->pen().color()); };
    g->CreateFromCode();
    g->GoDown();
    EXPECT_TRUE(txbrowsetest::GridSound(*g));
    const QImage img = txbrowsetest::Shot(*g);
    EXPECT_TRUE(txbrowsetest::GridSound(*g)); // back on the cursor row after the paint
    // Each row is asked once, from top to bottom. This has to be checked before the second shot,
    // which runs the hook again and adds to the list.
    EXPECT_EQ(rowTexts, (std::vector<long>{1, 2, 3}));
    EXPECT_EQ(pen, 0) << "light grey on white is drawn black";
    const auto c = g->aCellCoor(2, 1);
    // The selector width of 40 is above the 25 pixel minimum, so column 1 starts exactly there.
    EXPECT_EQ(c[1], 40);
    int dots = 0;
    for (int x = c[1]; x <= c[3]; ++x)
        dots += Pixel(img, x, c[0]) == 0;
    // The cell is 100 pixels wide and only its top edge is counted. A solid line would give about
    // 100 black pixels and a missing frame about 0; the wide limits leave the exact dot pattern
    // open.
    EXPECT_GT(dots, 20);
    EXPECT_LT(dots, 80) << "dotted, not solid";
    EXPECT_EQ(Pixel(img, c[1] + 10, c[0] + 10), 0xFFFFFF) << "the cell keeps its back";
    // The arrow sits at the left of the cursor row only; the selector has its colour elsewhere.
    EXPECT_EQ(Pixel(img, 4, (c[0] + c[2]) / 2), 0);
    // Rows are 30 high, so 30 pixels up from the middle of row 2 is the middle of row 1.
    EXPECT_EQ(Pixel(img, 4, (c[0] + c[2]) / 2 - 30), 0x00FF00);
    // The switch takes effect at the next paint, without another CreateFromCode.
    g->lContrastClr = false;
    txbrowsetest::Shot(*g);
    EXPECT_EQ(pen, 0xF0F0F0);
}

} // namespace
