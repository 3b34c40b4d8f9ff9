/*
 * Opens the cell picker over a small edited grid and checks its size, its place, what it returns
 * and the colours it paints. The picker is modal, so each test first arms WhenPickerOpens with the
 * actions to perform and then calls Pick, which returns once the picker has closed. Anything
 * needed from the dialog is copied out inside that callback and compared afterwards. Pick passes 7
 * as the default, a number that none of the lists offers, so a result of 7 means that nothing was
 * picked.
 */
#include "designer/mycelldlg.h"

#include "kit/color.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/txbrowse.h"
#include "tests/designer/page2_fixture.h"
#include "tests/support/keyboard.h"

#include <QTest>
#include <gtest/gtest.h>

using designertest::ClickCell;
using designertest::WhenPickerOpens;
using testsupport::KeyToFocus;

namespace {

const std::vector<std::string> kStyle = {"0", "1", "2", "3"};
const std::vector<std::string> kTransp = {"100", "140", "180", "220", "255"};
// Two entries suffice although the colour grid offers 24 cells: what it shows in mode 1 does not
// come from this list.
const std::vector<std::string> kColours = {"65535", "16777215"};

// A shown grid of three rows whose one column, 65 pixels wide, is edited; its cursor stands
// on row 2.
struct EditedGrid {
    kit::TXBrowse oBrw{nullptr, 100, 100, 300, 200};
    // The column is there only once the array is set, so its width is given after SetArray and
    // before the control is created. One GoDown then takes the cursor from row 1 to row 2.
    EditedGrid() {
        oBrw.SetArray(std::vector<dbf::Value>{dbf::Value(1), dbf::Value(2), dbf::Value(3)});
        oBrw.aCols[0]->nWidth = 65;
        oBrw.CreateFromCode();
        oBrw.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&oBrw));
        oBrw.GoDown();
    }
    kit::TXBrwColumn& Col() { return *oBrw.aCols[0]; }
    // Blocks until the picker closes. Without an armed WhenPickerOpens nothing would close it.
    dbf::Value Pick(const std::string& cType, const std::vector<std::string>& aItems,
                    int nMode = 0) {
        return designer::MYCELLDLG(oBrw, 0, 0, Col(), 0, cType, dbf::Value(7), aItems, {}, nMode,
                                   nullptr, 16769217, nullptr);
    }
};

// Works on an open picker only: the search result is dereferenced without a test.
kit::TXBrowse& Lbx(kit::TDialog& oDlg) {
    return *oDlg.findChild<kit::TXBrowse*>("oLbx");
}

TEST(CellPicker, SizeFollowsColumnWidthAndItems) {
    // The width is the column's less 16, as in 60 to 44. Value lists take 20 per item plus 30, so
    // 4 items give 110 and 5 give 130; type "S" with its two items has a height of 148.
    struct Case {
        int width;
        const char* type;
        size_t items;
        QSize size;
    } cases[] = {{60, "N4", 4, {44, 110}},
                 {60, "N1", 3, {44, 90}},
                 {65, "N2", 5, {49, 130}},
                 {98, "S", 2, {82, 148}}};
    for (const Case& c : cases)
        EXPECT_EQ(designer::PickerSize(c.width, c.type, c.items), c.size) << c.type;
}

TEST(CellPicker, OpensBelowTheCursorCellAtItsSize) {
    EditedGrid grid;
    // Taken before the picker opens, in screen coordinates like the dialog's own position.
    QRect cell = grid.oBrw.CellScreenRect(grid.Col());
    QPoint pos;
    QSize size;
    WhenPickerOpens([&](kit::TDialog& oDlg) {
        pos = oDlg.pos();
        size = oDlg.size();
    });
    grid.Pick("N2", kTransp);
    EXPECT_EQ(size, QSize(49, 130));
    // QRect's bottom is the last row inside the cell, so one more is the first row beneath it.
    EXPECT_EQ(pos, QPoint(cell.left() - 2, cell.bottom() + 1));
}

// Each way of leaving or picking in a value list, and what it returns.
TEST(CellPicker, ValueListReturnsThePickedNumberOrTheDefault) {
    struct Case {
        const char* name;
        std::vector<std::string> items;
        std::function<void(kit::TDialog&)> act;
        double expected;
    } cases[] = {
        {"Esc", kStyle, [](kit::TDialog&) { KeyToFocus(Qt::Key_Escape); }, 7},
        {"Esc after moving", kTransp,
         [](kit::TDialog&) {
             // Moving to 140 and then leaving must still give 7: the cursor's place alone is not a
             // choice.
             KeyToFocus(Qt::Key_Down);
             KeyToFocus(Qt::Key_Escape);
         },
         7},
        {"exit button", kTransp,
         [](kit::TDialog& d) {
             auto* btn = d.findChild<kit::TBtnBmp*>("oBtnExit");
             // Its top rows lie where the list reaches into it: the button is on top there.
             const QPoint pt(10, btn->y() + 4);
             // Finds the topmost child at the point, which shows that the overlapping list does
             // not cover the button there.
             EXPECT_EQ(d.childAt(pt), btn);
             // The click position is relative to the button, hence the subtraction.
             QTest::mouseClick(btn, Qt::LeftButton, {}, pt - btn->pos());
         },
         7},
        {"click first", kStyle, [](kit::TDialog& d) { ClickCell(Lbx(d), 1, 1); }, 0},
        {"click last", kTransp, [](kit::TDialog& d) { ClickCell(Lbx(d), 5, 1); }, 255},
        {"Enter at once", kStyle, [](kit::TDialog&) { KeyToFocus(Qt::Key_Return); }, 0},
        {"Enter after Down", kTransp,
         [](kit::TDialog&) {
             // The cursor starts on the first item, so one Down reaches "140"; Enter without it
             // gives the first item.
             KeyToFocus(Qt::Key_Down);
             KeyToFocus(Qt::Key_Return);
         },
         140},
    };
    EditedGrid grid;
    for (const Case& c : cases) {
        // Starts as true, so a callback that never ran fails the check below.
        bool stillOpen = true;
        WhenPickerOpens(c.act, &stillOpen);
        const dbf::Value result = grid.Pick("N2", c.items);
        EXPECT_FALSE(stillOpen) << c.name;
        ASSERT_TRUE(result.IsNumber()) << c.name;
        EXPECT_EQ(result.AsNumber(), c.expected) << c.name;
    }
}

TEST(CellPicker, EnterInTheColourGridPicksNothing) {
    EditedGrid grid;
    // Starts as false, so it passes only if the callback ran and saw the picker open after Enter.
    bool openAfterEnter = false;
    bool stillOpen = true;
    WhenPickerOpens(
        [&](kit::TDialog& d) {
            KeyToFocus(Qt::Key_Return);
            openAfterEnter = d.isVisible();
            KeyToFocus(Qt::Key_Escape);
        },
        &stillOpen);
    EXPECT_EQ(grid.Pick("S", kColours, 1).AsNumber(), 7);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_FALSE(stillOpen);
}

// The colour grid as the picker shows it: six rows of four colours, row by row.
const long kColourGrid[6][4] = {
    {0, 8877668, 16711935, 2906754},   {2424994, 35328, 16711850, 12632256},
    {65280, 26874, 14852379, 8388863}, {16711850, 255, 16711680, 8344959},
    {1550688, 9068662, 65535, 32896},  {16776960, 697328, 8388608, 16777215}};

TEST(CellPicker, EachOfTheTwentyFourCellsShowsItsColourAndPicksIt) {
    EditedGrid grid;
    grid.Col().nWidth = 98; // the colour columns' width: a picker 82 wide
    // Filled while the picker is open and checked after it has closed, when its widgets can no
    // longer be asked.
    QImage shot;
    QPoint origin;
    std::array<std::array<std::array<int, 4>, 4>, 6> cells;
    WhenPickerOpens([&](kit::TDialog& d) {
        shot = d.grab().toImage().convertToFormat(QImage::Format_RGB32);
        kit::TXBrowse& oLbx = Lbx(d);
        // Cell coordinates count from the list's client area, so its corner is mapped into the
        // dialog whose image was grabbed.
        origin = oLbx.mapTo(&d, oLbx.ClientRect().topLeft());
        for (int r = 1; r <= 6; ++r)
            for (int c = 1; c <= 4; ++c)
                cells[r - 1][c - 1] = oLbx.aCellCoor(r, c);
    });
    grid.Pick("S", kColours, 1);
    // An image that is still null means that the callback never ran.
    ASSERT_FALSE(shot.isNull());
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c) {
            const auto& cell = cells[r - 1][c - 1];
            // Inside the cell, clear of its dividers; the fourth column is cut by the picker's
            // right edge, so its left part is taken.
            const QPoint pt = origin + QPoint(cell[1] + 5, (cell[0] + cell[2]) / 2);
            ASSERT_LT(pt.x(), shot.width()) << r << "," << c;
            EXPECT_EQ(shot.pixelColor(pt), kit::ColorFromNumber(kColourGrid[r - 1][c - 1]))
                << "row " << r << ", column " << c;
        }
    // A pick closes the picker, so each of the 24 cells needs one of its own. 16711850 stands in
    // both row 2, column 3 and row 4, column 1; the result cannot tell those two apart.
    for (int r = 1; r <= 6; ++r)
        for (int c = 1; c <= 4; ++c) {
            WhenPickerOpens([&](kit::TDialog& d) { ClickCell(Lbx(d), r, c); });
            EXPECT_EQ(grid.Pick("S", kColours, 1).AsNumber(), kColourGrid[r - 1][c - 1])
                << "row " << r << ", column " << c;
        }
}

} // namespace
