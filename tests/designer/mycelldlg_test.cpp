#include "designer/mycelldlg.h"

#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/txbrowse.h"
#include "tests/designer/page2_fixture.h"

#include <QTest>
#include <gtest/gtest.h>
#include <set>

using designertest::ClickCell;
using designertest::WhenPickerOpens;

namespace {

const std::vector<std::string> kStyle = {"0", "1", "2", "3"};
const std::vector<std::string> kTransp = {"100", "140", "180", "220", "255"};
const std::vector<std::string> kColours = {"65535", "16777215"};

// A shown grid of three rows whose one column, 65 pixels wide, is edited; its cursor stands
// on row 2.
struct EditedGrid {
    kit::TXBrowse oBrw{nullptr, 100, 100, 300, 200};
    EditedGrid() {
        oBrw.SetArray(std::vector<dbf::Value>{dbf::Value(1), dbf::Value(2), dbf::Value(3)});
        oBrw.aCols[0]->nWidth = 65;
        oBrw.CreateFromCode();
        oBrw.show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&oBrw));
        oBrw.GoDown();
    }
    kit::TXBrwColumn& Col() { return *oBrw.aCols[0]; }
    dbf::Value Pick(const std::string& cType, const std::vector<std::string>& aItems,
                    int nMode = 0) {
        return designer::MYCELLDLG(oBrw, 0, 0, Col(), 0, cType, dbf::Value(7), aItems, {}, nMode,
                                   nullptr, 16769217, nullptr);
    }
};

kit::TXBrowse& Lbx(kit::TDialog& oDlg) {
    return *oDlg.findChild<kit::TXBrowse*>("oLbx");
}

TEST(CellPicker, SizeFollowsColumnWidthAndItems) {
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

TEST(CellPicker, ColourTableHasTwentyThreeColours) {
    const auto table = designer::PickerColours();
    std::set<long> distinct;
    for (const auto& row : table)
        distinct.insert(row.begin(), row.end());
    EXPECT_EQ(distinct.size(), 23u);
    EXPECT_EQ(table[3][0], 16711850);
    EXPECT_EQ(table[1][2], 16711850);
}

TEST(CellPicker, OpensBelowTheCursorCellAtItsSize) {
    EditedGrid grid;
    QRect cell = grid.oBrw.CellScreenRect(grid.Col());
    QPoint pos;
    QSize size;
    WhenPickerOpens([&](kit::TDialog& oDlg) {
        pos = oDlg.pos();
        size = oDlg.size();
    });
    grid.Pick("N2", kTransp);
    EXPECT_EQ(size, QSize(49, 130));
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
        {"Esc", kStyle, [](kit::TDialog& d) { QTest::keyClick(&Lbx(d), Qt::Key_Escape); }, 7},
        {"Esc after moving", kTransp,
         [](kit::TDialog& d) {
             QTest::keyClick(&Lbx(d), Qt::Key_Down);
             QTest::keyClick(&Lbx(d), Qt::Key_Escape);
         },
         7},
        {"exit button", kTransp,
         [](kit::TDialog& d) {
             auto* btn = d.findChild<kit::TBtnBmp*>("oBtnExit");
             // Its top rows lie where the list reaches into it: the button is on top there.
             const QPoint pt(10, btn->y() + 4);
             EXPECT_EQ(d.childAt(pt), btn);
             QTest::mouseClick(btn, Qt::LeftButton, {}, pt - btn->pos());
         },
         7},
        {"click first", kStyle, [](kit::TDialog& d) { ClickCell(Lbx(d), 1, 1); }, 0},
        {"click last", kTransp, [](kit::TDialog& d) { ClickCell(Lbx(d), 5, 1); }, 255},
        {"Enter at once", kStyle, [](kit::TDialog& d) { QTest::keyClick(&Lbx(d), Qt::Key_Return); },
         0},
        {"Enter after Down", kTransp,
         [](kit::TDialog& d) {
             QTest::keyClick(&Lbx(d), Qt::Key_Down);
             QTest::keyClick(&Lbx(d), Qt::Key_Return);
         },
         140},
    };
    EditedGrid grid;
    for (const Case& c : cases) {
        bool stillOpen = true;
        WhenPickerOpens(c.act, &stillOpen);
        const dbf::Value result = grid.Pick("N2", c.items);
        EXPECT_FALSE(stillOpen) << c.name;
        ASSERT_TRUE(result.IsNumber()) << c.name;
        EXPECT_EQ(result.AsNumber(), c.expected) << c.name;
    }
}

TEST(CellPicker, ColourGridReturnsTheClickedCellsColour) {
    struct Case {
        int row, col;
        long colour;
    } cases[] = {{4, 1, 16711850}, {2, 3, 16711850}, {6, 4, 16777215}, {1, 1, 0}};
    EditedGrid grid;
    for (const Case& c : cases) {
        bool stillOpen = true;
        WhenPickerOpens([&](kit::TDialog& d) { ClickCell(Lbx(d), c.row, c.col); }, &stillOpen);
        const dbf::Value result = grid.Pick("S", kColours, 1);
        EXPECT_FALSE(stillOpen);
        EXPECT_EQ(result.AsNumber(), c.colour) << c.row << "," << c.col;
    }
}

TEST(CellPicker, EnterInTheColourGridPicksNothing) {
    EditedGrid grid;
    bool openAfterEnter = false;
    bool stillOpen = true;
    WhenPickerOpens(
        [&](kit::TDialog& d) {
            QTest::keyClick(&Lbx(d), Qt::Key_Return);
            openAfterEnter = d.isVisible();
            QTest::keyClick(&Lbx(d), Qt::Key_Escape);
        },
        &stillOpen);
    EXPECT_EQ(grid.Pick("S", kColours, 1).AsNumber(), 7);
    EXPECT_TRUE(openAfterEnter);
    EXPECT_FALSE(stillOpen);
}

TEST(CellPicker, ColourCellsShowTheirColour) {
    EditedGrid grid;
    QImage shot;
    WhenPickerOpens([&](kit::TDialog& d) { shot = d.grab().toImage(); });
    grid.Pick("S", kColours, 1);
    ASSERT_FALSE(shot.isNull());
    // Row 4, column 2 is red; the grid stands at (0, 1) of the picker, inside its border.
    const QPoint pt(0 + 1 + 22 + 9, 1 + 1 + 1 + 3 * 19 + 9);
    EXPECT_EQ(shot.pixelColor(pt), QColor(255, 0, 0));
}

} // namespace
