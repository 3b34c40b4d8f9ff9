#include "designer/page2_images.h"

#include "kit/bitmaps.h"
#include "kit/cgetfile.h"
#include "kit/tbtnbmp.h"
#include "kit/tfolderex.h"
#include "kit/tsay.h"
#include "kit/txbrowse.h"
#include "kit/tximage.h"
#include "kit/xbrwbackground.h"
#include "tests/designer/folder_fixture.h"
#include "tests/designer/page2_fixture.h"
#include "tests/designer/tables.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

using designertest::Page2;
using designertest::ReadField;

namespace {

// The fixture's image table: record 1 "Marble.jpg" (not in the image folder), record 2
// "BluStone.Bmp" (the folder's "BLUSTONE.bmp"), selected.

void PressSave(Page2& page) {
    auto& btn = page.Child<kit::TBtnBmp>("oBtnSave");
    QTest::mouseClick(&btn, Qt::LeftButton, {}, QPoint(30, 45));
}

// Which records of the image table are selected, and their styles, as on disk.
std::vector<std::pair<bool, double>> Marks() {
    std::vector<std::pair<bool, double>> marks;
    for (long r = 1; r <= 2; ++r)
        marks.emplace_back(ReadField("IMAGES", r, "LSELECTED").AsLogical(),
                           ReadField("IMAGES", r, "NSTYLE").AsNumber());
    return marks;
}

TEST(ImageList, SaveButtonMakesTheCurrentRowTheOnlySelectedBackground) {
    Page2 page;
    auto& oSay1 = page.Child<kit::TSay>("oSay1");
    auto& oImage = page.Child<kit::TXImage>("oImage");
    kit::TXBrowse& oBrw3 = page.Brw3();
    const std::string folder = page.v.c_path1.value();

    // The label names the selected picture; the list stands on its first row.
    EXPECT_EQ(oSay1.GetText(), "BluStone.Bmp");
    EXPECT_FALSE(oImage.Picture().isNull());
    EXPECT_EQ(oBrw3.KeyNo(), 1);
    EXPECT_EQ(page.v.cImgName, "Marble.jpg");

    // Pressing at once takes the first row, whose picture is missing.
    PressSave(page);
    EXPECT_EQ(page.v.cBackImg, folder + "Marble.jpg");
    EXPECT_EQ(oSay1.GetText(), "Marble.jpg");
    EXPECT_TRUE(oImage.Picture().isNull());
    EXPECT_FALSE(page.v.oBrw1->HasBackGround());
    EXPECT_EQ(Marks(), (std::vector<std::pair<bool, double>>{{true, 1}, {false, 0}}));

    // Moving the cursor names the row's picture; only the button shows it.
    oBrw3.GoDown();
    EXPECT_EQ(page.v.cImgName, "BluStone.Bmp");
    EXPECT_EQ(oSay1.GetText(), "Marble.jpg");
    PressSave(page);
    EXPECT_EQ(page.v.cBackImg, folder + "BluStone.Bmp");
    EXPECT_EQ(oSay1.GetText(), "BluStone.Bmp");
    EXPECT_FALSE(oImage.Picture().isNull());
    EXPECT_TRUE(page.v.oBrw1->HasBackGround());
    EXPECT_EQ(page.v.oBrw1->nBackGroundMode(), 1);
    EXPECT_EQ(Marks(), (std::vector<std::pair<bool, double>>{{false, 0}, {true, 1}}));
    EXPECT_EQ(oBrw3.KeyNo(), 2);
}

TEST(ImageList, EditButtonStoresTheChosenFilesBareName) {
    Page2 page;
    kit::TXBrowse& oBrw3 = page.Brw3();
    std::vector<kit::FileDialogCall> calls;
    std::string answer = "/somewhere/else/Dawn.jpg";
    const auto previous = kit::SetFileDialogHook([&](const kit::FileDialogCall& call) {
        calls.push_back(call);
        return answer;
    });
    oBrw3.PressCellButton();
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].filter, "JPG (*.jpg)|*.jpg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|");
    EXPECT_EQ(calls[0].title, "Image");
    EXPECT_EQ(calls[0].preset, 0);
    EXPECT_TRUE(std::filesystem::is_directory(calls[0].startFolder)) << calls[0].startFolder;
    EXPECT_EQ(ReadField("IMAGES", 1, "CIMAGE").AsText().substr(0, 9), "Dawn.jpg ");
    EXPECT_EQ(page.v.cImgName, "Dawn.jpg");
    EXPECT_TRUE(page.alerts.empty());

    // Cancelled: reported, nothing changes.
    answer = "";
    oBrw3.PressCellButton();
    ASSERT_EQ(page.alerts.size(), 1u);
    EXPECT_EQ(page.alerts[0].text, "No file selected !");
    EXPECT_EQ(page.alerts[0].title, "ATTENTION");
    EXPECT_EQ(ReadField("IMAGES", 1, "CIMAGE").AsText().substr(0, 9), "Dawn.jpg ");
    EXPECT_EQ(page.v.cImgName, "Dawn.jpg");
    kit::SetFileDialogHook(previous);
}

TEST(ImageList, TypedNameBecomesTheBackgroundOnSave) {
    Page2 page;
    kit::TXBrowse& oBrw3 = page.Brw3();
    oBrw3.setFocus();
    QTest::keyClick(&oBrw3, 'M');
    auto* editor = oBrw3.findChild<QLineEdit*>();
    ASSERT_NE(editor, nullptr);
    QTest::keyClicks(editor, "eadow.png");
    QTest::keyClick(editor, Qt::Key_Return);
    EXPECT_EQ(ReadField("IMAGES", 1, "CIMAGE").AsText().substr(0, 11), "Meadow.png ");
    EXPECT_EQ(page.v.cImgName, "Meadow.png");
    PressSave(page);
    EXPECT_EQ(page.v.cBackImg, page.v.c_path1.value() + "Meadow.png");
    EXPECT_TRUE(page.v.oBrw1->HasBackGround());
}

// Row 2's picture is drawn over the background; row 1 names a missing file and shows only
// what the grid paints itself, and the paint goes on to the end.
TEST(ImageList, ThumbnailsDrawnAndAMissingPictureLeftOut) {
    Page2 page;
    kit::TXBrowse& oBrw3 = page.Brw3();
    oBrw3.clearFocus();
    kit::TXBrwColumn& col = *oBrw3.aCols[0];
    const QImage drawn = oBrw3.grab().toImage();
    EXPECT_EQ(oBrw3.nRowsPainted(), 2);
    const auto painter = col.bPaintText;
    col.bPaintText = [](kit::TXBrwColumn&, kit::HDC, const std::string&,
                        const kit::TXBrwColumn::Rect&, const kit::TXBrwColumn::ClrPair&, bool,
                        bool) {};
    const QImage bare = oBrw3.grab().toImage();
    col.bPaintText = painter;
    auto differing = [&](int row) {
        const auto c = oBrw3.aCellCoor(row, 1);
        int n = 0;
        for (int y = c[0]; y <= c[2]; ++y)
            for (int x = c[1]; x <= c[3]; ++x)
                n += drawn.pixel(x + 1, y + 1) != bare.pixel(x + 1, y + 1);
        return n;
    };
    EXPECT_EQ(differing(1), 0);
    EXPECT_GT(differing(2), 1000);
}

// The whole folder, the design table holding TILED: the button on page 2 makes the list's first
// row, "Dawn.jpg", the background, and page 1 then shows it tiled, as the main window's mode
// says, not stretched as the button hands it over.
TEST(ImageList, SavedBackgroundShowsOnPage1InTheMainWindowsMode) {
    designertest::FolderWindow w(
        [] { designertest::WriteField("IMAGES", 1, "CIMAGE", dbf::Value("Dawn.jpg")); }, true, 1);
    kit::TFolderEx& f = *w.v.oFld1;
    kit::TXBrowse& b = *w.v.oBrw1;
    const std::string dawn = w.v.c_path1.value() + "Dawn.jpg";
    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[1].center());
    ASSERT_EQ(f.nOption, 2);
    auto* save = f.aDialogs[1]->findChild<kit::TBtnBmp*>("oBtnSave");
    ASSERT_NE(save, nullptr);
    QTest::mouseClick(save, Qt::LeftButton, {}, QPoint(30, 45));
    ASSERT_EQ(w.v.cBackImg, dawn);

    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[0].center());
    QTest::qWait(50); // the page's paint, then the one the mode change asks for
    // The free data area right of the columns and below the rows, as the screen shows it.
    const QImage window = QGuiApplication::primaryScreen()
                              ->grabWindow(w.oWnd->winId())
                              .toImage()
                              .convertToFormat(QImage::Format_RGB32);
    const QPoint grid = b.mapTo(w.oWnd.get(), QPoint(0, 0));
    const QSize area = b.ClientRect().size() - QSize(25, b.nHeaderHeight);
    const kit::HBITMAP picture = kit::GDIP_IMAGEFROMFILE(dawn, false);
    ASSERT_TRUE(picture);
    const QImage tiled = kit::XBrwBackgroundImage(*picture, kit::kBackTiled, area);
    const QImage stretched = kit::XBrwBackgroundImage(*picture, kit::kBackStretch, area);
    int asTiled = 0, asStretched = 0, points = 0;
    for (int y = 200; y < 440; y += 20)
        for (int x = 560; x < 780; x += 20) {
            const QPoint inArea(x - 25, y - b.nHeaderHeight);
            const QRgb seen = window.pixel(grid + QPoint(x, y));
            asTiled += seen == tiled.pixel(inArea);
            asStretched += seen == stretched.pixel(inArea);
            ++points;
        }
    EXPECT_EQ(asTiled, points);
    EXPECT_LT(asStretched, points / 2);
}

} // namespace
