#include "designer/page2_settings.h"

#include "kit/tbtnbmp.h"
#include "kit/tfont.h"
#include "kit/tsay.h"
#include "kit/txbrowse.h"
#include "store/store.h"
#include "tests/designer/page2_fixture.h"
#include "tests/designer/tables.h"
#include "tests/support/keyboard.h"

#include <QTest>
#include <gtest/gtest.h>

using designertest::CellPoint;
using designertest::ClickCell;
using designertest::FileBytes;
using designertest::Page2;
using designertest::ReadField;
using designertest::WhenPickerOpens;
using designertest::WriteField;

namespace {

QColor Grey(int level) {
    return QColor(level, level, level);
}

// The grid's image as the screen shows it, in client pixels.
QImage ClientShot(kit::TXBrowse& oBrw) {
    return oBrw.grab(oBrw.ClientRect()).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST(SettingsGrid, ShowsElevenRecordsWithTheirColours) {
    Page2 page([] { WriteField("SYSTEM", 4, "NCOLOR", dbf::Value(65280)); });
    kit::TXBrowse& oBrw2 = page.Brw2();
    EXPECT_EQ(QRect(oBrw2.nLeft(), oBrw2.nTop(), oBrw2.nWidth(), oBrw2.nHeight()),
              QRect(20, 35, 620, 362));
    const std::pair<const char*, int> columns[] = {
        {"Field", 70},        {"Border", 70}, {"Style", 60}, {"Pensize", 60},
        {"Border-Color", 98}, {"Transp", 65}, {"Round", 65}, {"Text-Color", 98}};
    ASSERT_EQ(oBrw2.aCols.size(), std::size(columns));
    for (size_t i = 0; i < std::size(columns); ++i) {
        EXPECT_EQ(oBrw2.aCols[i]->cHeader, columns[i].first);
        EXPECT_EQ(oBrw2.aCols[i]->nWidth, columns[i].second) << columns[i].first;
    }
    EXPECT_EQ(oBrw2.font(), page.v.oFontBold->Font());
    EXPECT_EQ(oBrw2.nHeadStrAligns, kit::kAlignCenter);
    EXPECT_FALSE(oBrw2.lContrastClr);
    EXPECT_EQ(oBrw2.KeyCount(), 11);
    EXPECT_TRUE(oBrw2.aCols[1]->IsCheck());
    EXPECT_FALSE(oBrw2.aCols[1]->CheckPicture(true).isNull());
    EXPECT_FALSE(oBrw2.aCols[1]->CheckPicture(false).isNull());
    // Rows of 29 under a header of 38: the eleventh row ends at 357 of the 362 pixels.
    EXPECT_EQ(oBrw2.aCellCoor(1, 1)[0], 38);
    EXPECT_EQ(oBrw2.aCellCoor(2, 1)[0], 38 + 29);
    EXPECT_EQ(oBrw2.aCellCoor(11, 1)[2], 38 + 11 * 29 - 1);
    // No scroll bars: the client area is the whole grid less its frame.
    EXPECT_GE(oBrw2.ClientRect().width(), 618);
    EXPECT_GE(oBrw2.ClientRect().height(), 360);

    oBrw2.setFocus();
    oBrw2.GoToKey(3);
    const QImage shot = ClientShot(oBrw2);
    EXPECT_EQ(oBrw2.nRowsPainted(), 11); // all rows at once, no scrolling
    auto at = [&](int row, int place, int dx, int dy) {
        const auto c = oBrw2.aCellCoor(row, place);
        return shot.pixelColor(c[1] + dx, c[0] + dy);
    };
    // The divider lines: black, one pixel, the last of each row of 29.
    for (int row : {1, 5, 11}) {
        const auto c = oBrw2.aCellCoor(row, 3);
        EXPECT_EQ(shot.pixelColor(c[1] + 5, c[2]), QColor(Qt::black)) << row;
        EXPECT_EQ(shot.pixelColor(c[1] + 5, c[2] - 1), Grey(224)) << row;
        EXPECT_EQ(shot.pixelColor(c[1] + 5, c[0]), Grey(224)) << row;
    }
    // No marquee: the cursor row (3) has the colours of every other row.
    for (int row : {3, 4}) {
        EXPECT_EQ(at(row, 3, 5, 5), Grey(224)) << row;   // Style
        EXPECT_EQ(at(row, 8, 5, 5), Grey(179)) << row;   // Text-Color
        EXPECT_EQ(at(row, 5, 30, 16), Qt::white) << row; // the swatch's inside
    }
    EXPECT_EQ(at(3, 5, 1, 14), QColor(255, 0, 0)); // the swatch's frame in NCOLOR
    EXPECT_EQ(at(4, 5, 1, 14), QColor(0, 255, 0));
}

TEST(SettingsGrid, BorderToggleStoresSlotAndRecord) {
    Page2 page;
    kit::TXBrowse& oBrw2 = page.Brw2();
    oBrw2.GoToKey(3);
    oBrw2.SelectCol(oBrw2.aCols[1]);
    oBrw2.setFocus();
    for (bool expected : {false, true}) {
        QTest::keyClick(&oBrw2, Qt::Key_Space);
        EXPECT_EQ(page.v.aShowBord[3].AsLogical(), expected);
        EXPECT_EQ(ReadField("SYSTEM", 3, "LBORDER").AsLogical(), expected);
    }
    EXPECT_FALSE(page.v.aShowBord[2].AsLogical());
    EXPECT_TRUE(page.v.aShowBord[5].AsLogical());
}

struct PickerColumn {
    int place;
    const char* field;
    store::BorderArray store::Values::*array;
};
const PickerColumn kPickerColumns[] = {
    {3, "NSTYLE", &store::Values::aBordStyle}, {4, "NPENSIZE", &store::Values::aPensize},
    {5, "NCOLOR", &store::Values::aRGBColor},  {6, "NTRANSP", &store::Values::aTranpL},
    {7, "NROUND", &store::Values::aRound},     {8, "NTEXTCOL", &store::Values::aTextCol}};

// Starts the picker edit of a column on row k with Enter; `answer` acts in the picker.
void EditWithPicker(kit::TXBrowse& oBrw2, int k, int place,
                    std::function<void(kit::TDialog&)> answer) {
    oBrw2.GoToKey(k);
    oBrw2.SelectCol(oBrw2.aCols[place - 1]);
    bool stillOpen = true;
    WhenPickerOpens(std::move(answer), &stillOpen);
    QTest::keyClick(&oBrw2, Qt::Key_Return);
    EXPECT_FALSE(stillOpen);
}

kit::TXBrowse& Lbx(kit::TDialog& d) {
    return *d.findChild<kit::TXBrowse*>("oLbx");
}

TEST(SettingsGrid, PickStoresIntoSlotAndRecordOfTheEditedRowOnly) {
    struct Case {
        PickerColumn col;
        int k;
        int pickRow, pickCol;
        double expected;
    } cases[] = {{kPickerColumns[0], 2, 3, 1, 2},        {kPickerColumns[1], 3, 3, 1, 6},
                 {kPickerColumns[2], 4, 4, 1, 16711850}, {kPickerColumns[3], 5, 1, 1, 100},
                 {kPickerColumns[4], 6, 3, 1, 10},       {kPickerColumns[5], 7, 6, 4, 16777215}};
    Page2 page;
    kit::TXBrowse& oBrw2 = page.Brw2();
    // A write to record 1 does not change which record a later edit writes.
    store::BKMODESAVE(page.v, 3);
    for (const Case& c : cases) {
        const dbf::Value before = ReadField("SYSTEM", c.k + 1, c.col.field);
        EditWithPicker(oBrw2, c.k, c.col.place,
                       [&](kit::TDialog& d) { ClickCell(Lbx(d), c.pickRow, c.pickCol); });
        EXPECT_EQ((page.v.*c.col.array)[c.k].AsNumber(), c.expected) << c.col.field;
        EXPECT_EQ(ReadField("SYSTEM", c.k, c.col.field).AsNumber(), c.expected) << c.col.field;
        EXPECT_EQ(ReadField("SYSTEM", c.k + 1, c.col.field).AsNumber(), before.AsNumber());
        EXPECT_EQ((page.v.*c.col.array)[c.k + 1].AsNumber(), before.AsNumber());
        EXPECT_EQ(ReadField("SYSTEM", c.k, "LBORDER").AsLogical(), c.k % 2 == 1);
        EXPECT_EQ(ReadField("SYSTEM", 1, c.col.field).AsNumber(),
                  (page.v.*c.col.array)[1].AsNumber());
    }
    // The picked text colour shows on grey in row 7, the picked border colour in row 4's swatch.
    oBrw2.GoToKey(7);
    EXPECT_EQ(oBrw2.aCols[7]->bClrStd(), (kit::TXBrwColumn::ClrPair{16777215, 11776947}));
    // The last column does not fit whole: selecting it scrolled the first one out of view.
    oBrw2.SelectCol(oBrw2.aCols[0]);
    const QImage shot = ClientShot(oBrw2);
    const auto c = oBrw2.aCellCoor(4, 5);
    EXPECT_EQ(shot.pixelColor(c[1] + 1, c[0] + 14), QColor(170, 0, 255));
}

// Leaving without a pick stores the cancel value, the row's value as the edit started: a value
// another program writes while the picker is open is overwritten with it.
TEST(SettingsGrid, LeavingThePickerStoresTheUnchangedValue) {
    // Row 6 holds a pen width the picker does not offer.
    Page2 page([] { WriteField("SYSTEM", 6, "NPENSIZE", dbf::Value(3)); });
    kit::TXBrowse& oBrw2 = page.Brw2();
    const std::string bytes = FileBytes("SYSTEM.dbf");
    bool viaExitButton = false;
    for (const PickerColumn& col : kPickerColumns) {
        const double before = (page.v.*col.array)[6].AsNumber();
        EditWithPicker(oBrw2, 6, col.place, [&](kit::TDialog& d) {
            WriteField("SYSTEM", 6, col.field, dbf::Value::Num(before + 1));
            if (viaExitButton)
                d.findChild<kit::TBtnBmp*>("oBtnExit")->click();
            else
                testsupport::KeyToFocus(Qt::Key_Escape);
        });
        viaExitButton = !viaExitButton;
        EXPECT_EQ((page.v.*col.array)[6].AsNumber(), before) << col.field;
        EXPECT_EQ(ReadField("SYSTEM", 6, col.field).AsNumber(), before) << col.field;
    }
    EXPECT_EQ(page.v.aPensize[6].AsNumber(), 3);
    EXPECT_EQ(FileBytes("SYSTEM.dbf"), bytes); // every field back as it was, no other change

    // The cancel value is the record's as the edit starts, not what the grid showed before.
    ASSERT_EQ(page.v.aRound[6].AsNumber(), 5);
    WriteField("SYSTEM", 6, "NROUND", dbf::Value(10));
    EditWithPicker(oBrw2, 6, 7, [](kit::TDialog&) { testsupport::KeyToFocus(Qt::Key_Escape); });
    EXPECT_EQ(page.v.aRound[6].AsNumber(), 10);
    EXPECT_EQ(ReadField("SYSTEM", 6, "NROUND").AsNumber(), 10);
}

TEST(SettingsGrid, PickerOpensBelowTheEditedCell) {
    Page2 page;
    kit::TXBrowse& oBrw2 = page.Brw2();
    QPoint pos;
    QRect cell;
    oBrw2.GoToKey(5);
    cell = oBrw2.CellScreenRect(*oBrw2.aCols[5]);
    EditWithPicker(oBrw2, 5, 6, [&](kit::TDialog& d) {
        pos = d.pos();
        QTest::keyClick(&Lbx(d), Qt::Key_Escape);
    });
    EXPECT_EQ(pos, QPoint(cell.left() - 2, cell.bottom() + 1));
}

TEST(SettingsPage, HelpLabelsAndBoxRoundTheGrid) {
    Page2 page;
    const char* const help[] = {"From inside the browser You can define the different ",
                                "styles and colors. All values are directly saved and ",
                                "You can check the result at runtime moving to the",
                                "folderpage 1. To export values move to folderpage 3",
                                "and select < refresh source >, Next select the source",
                                "for the clipboard You want to use."};
    std::vector<const kit::TSay*> labels;
    for (const kit::TSay* say :
         page.Page().findChildren<kit::TSay*>(QString(), Qt::FindDirectChildrenOnly))
        if (say->x() == 20)
            labels.push_back(say);
    ASSERT_EQ(labels.size(), std::size(help));
    const QImage shot = page.Page().grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QColor pageColour = shot.pixelColor(5, 430); // left of the labels
    for (size_t i = 0; i < std::size(help); ++i) {
        const kit::TSay& say = *labels[i];
        EXPECT_EQ(say.GetText(), help[i]);
        const QRect place(20, 420 + 20 * static_cast<int>(i), 430, 20);
        EXPECT_EQ(say.geometry(), place) << help[i];
        EXPECT_EQ(say.font(), page.v.oFontBold->Font()) << help[i];
        EXPECT_TRUE(say.IsTransparent()) << help[i];
        // Black text, with the page's own colour around it.
        int darkest = 255, pageColoured = 0;
        for (int y = place.top(); y <= place.bottom(); ++y)
            for (int x = place.left(); x < place.left() + 60; ++x) {
                const QColor c = shot.pixelColor(x, y);
                darkest = std::min(darkest, c.lightness());
                pageColoured += c == pageColour;
                if (c != pageColour) { // black blended into the page colour, no other hue
                    EXPECT_LT(std::abs(c.red() - c.green()), 60) << help[i] << " " << x << "," << y;
                }
            }
        EXPECT_LT(darkest, 40) << help[i];
        EXPECT_GT(pageColoured, 300) << help[i];
    }
    // The box setting's red line lies just outside the grid's window.
    kit::TXBrowse& oBrw2 = page.Brw2();
    bool red = false;
    for (int x = oBrw2.x() - 8; x < oBrw2.x(); ++x) {
        const QColor c = shot.pixelColor(x, oBrw2.y() + 100);
        red = red || (c.red() > 150 && c.green() < 140 && c.blue() < 140);
    }
    EXPECT_TRUE(red);
}

} // namespace
