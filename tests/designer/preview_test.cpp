#include "designer/background_check.h"
#include "designer/background_radio.h"
#include "designer/fonts.h"
#include "designer/page1_preview.h"
#include "designer/preview_refresh.h"
#include "kit/bitmaps.h"
#include "kit/color.h"
#include "kit/tbrush.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tradmenu.h"
#include "kit/txbrowse.h"
#include "kit/xbrwbackground.h"
#include "store/store.h"
#include "tests/designer/folder_fixture.h"
#include "tests/designer/tables.h"
#include "tests/support/keyboard.h"

#include <QPaintEvent>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

using designertest::FolderWindow;
using designertest::Shot;

const QColor kPageBack(157, 206, 255);
constexpr long kRed = 0x0000FF, kGreen = 0x00FF00, kMagenta = 0xFF00FF;

// Every preview column in memory: a 2-pixel cell line, opaque, square, in the given colour.
void CellLines(store::Values& v, const std::vector<long>& colours) {
    for (int k = 1; k <= 11; ++k) {
        v.aShowBord[k] = dbf::Value(true);
        v.aBordStyle[k] = dbf::Value(0);
        v.aPensize[k] = dbf::Value(2);
        v.aRound[k] = dbf::Value(0);
        v.aTranpL[k] = dbf::Value(255);
        v.aRGBColor[k] = dbf::Value::Num(
            static_cast<double>(k <= static_cast<int>(colours.size()) ? colours[k - 1] : 0x808080));
    }
}

// Whether the colour lies on the top side of the cell {top, left, bottom, right}: on one of
// the rows a 2-pixel line at its top row covers, halfway across.
bool OnTopSide(const QImage& img, const std::array<int, 4>& c, long colour) {
    const QColor want = kit::ColorFromNumber(colour);
    const int x = (c[1] + c[3]) / 2;
    for (int y = c[0] - 1; y <= c[0] + 1; ++y)
        if (img.pixelColor(x, y) == want)
            return true;
    return false;
}

int CountColour(const QImage& img, long colour) {
    const QRgb want = kit::ColorFromNumber(colour).rgb();
    int n = 0;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x)
            n += img.pixel(x, y) == want;
    return n;
}

// Records the areas the widget paints.
class PaintLog : public QObject {
public:
    std::vector<QRect> rects;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint)
            rects.push_back(static_cast<QPaintEvent*>(e)->rect());
        return false;
    }
};

TEST(PreviewBackground, MissingOrUnselectedPictureIsToldAndReplaced) {
    struct Case {
        const char* name;
        std::function<void()> change;
        bool alert;
        std::string shownPath; // after the image folder
    } cases[] = {
        {"selected and there", {}, false, ""},
        {"none selected",
         [] { designertest::WriteField("IMAGES", 2, "LSELECTED", dbf::Value(false)); }, true, ""},
        {"file removed",
         [] { designertest::WriteField("IMAGES", 2, "CIMAGE", dbf::Value("Gone.jpg")); }, true,
         "Gone.jpg"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::optional<std::string> loaded;
        FolderWindow w(
            [&] {
                if (c.change)
                    c.change();
            },
            false);
        const std::string folder = *w.v.c_path1;
        if (!c.alert) {
            EXPECT_TRUE(w.alerts.empty());
            EXPECT_EQ(w.v.cBackImg, folder + "BluStone.Bmp");
            EXPECT_TRUE(w.v.oBrw1->HasBackGround());
            continue;
        }
        ASSERT_EQ(w.alerts.size(), 1u);
        const std::string shown = c.shownPath.empty() ? "" : folder + c.shownPath;
        EXPECT_EQ(w.alerts[0].text, "Missing image-backgrund\r\n" + shown);
        EXPECT_EQ(w.alerts[0].title, "Error");
        EXPECT_EQ(w.alerts[0].kind, kit::MessageBoxCall::Kind::Alert);
        EXPECT_EQ(w.v.cBackImg, folder + "BLUSTONE.bmp");
        EXPECT_TRUE(w.v.oBrw1->HasBackGround());
        if (!c.shownPath.empty()) { // the image list keeps its name
            EXPECT_EQ(designertest::ReadField("IMAGES", 2, "CIMAGE").AsText().substr(0, 8),
                      "Gone.jpg");
        }
    }
}

// Neither the selected picture nor the fallback is in the image folder: the grid has no
// picture, and its rows show the page's colour behind their text, not black.
TEST(PreviewBackground, FallbackMissingTooLeavesTheGridWithoutPicture) {
    testsupport::TempDir dir;
    dir.Enter();
    designertest::MakeTables();
    std::filesystem::create_directory(dir / "IMAGES"); // an image folder without pictures
    std::vector<kit::MessageBoxCall> alerts;
    const kit::MessageHook previous = kit::SetMessageHook([&](const kit::MessageBoxCall& call) {
        alerts.push_back(call);
        return false;
    });
    store::Values v;
    store::StartUpLoad(v, (dir / "border_designer").string());
    designer::CreateFonts(v);
    designer::CheckBackground(v);
    kit::SetMessageHook(previous);
    ASSERT_EQ(alerts.size(), 1u);
    EXPECT_EQ(v.cBackImg, *v.c_path1 + "BLUSTONE.bmp");
    kit::TDialog page(nullptr, 0, 0, 880, 555, kit::TDialog::Style::Child);
    page.SetBrush(kit::TBrush(16764573));
    designer::BuildPreviewGrid(v, page);
    kit::TXBrowse& oBrw = *v.oBrw1;
    EXPECT_FALSE(oBrw.HasBackGround());
    page.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&page));
    Shot(page); // the first paint binds the column colours
    const QImage shot = Shot(page);
    EXPECT_EQ(oBrw.nRowsPainted(), 3);
    for (int row = 1; row <= 3; ++row) {
        for (int col = 1; col <= 3; ++col) {
            // Near the right end of the cell, where the left-aligned text does not reach.
            const auto c = oBrw.aCellCoor(row, col);
            const QPoint at = oBrw.geometry().topLeft() + QPoint(c[3] - 6, (c[0] + c[2]) / 2);
            EXPECT_EQ(shot.pixelColor(at), kPageBack) << "row " << row << " col " << col;
        }
    }
    v.oBrw1.reset();
    store::CloseAll(v);
}

class PreviewTest : public ::testing::Test {
protected:
    kit::TXBrowse& Grid() { return *w.v.oBrw1; }
    FolderWindow w;
};

TEST_F(PreviewTest, BuiltWithTheSettingsOfItsTable) {
    kit::TXBrowse& b = Grid();
    EXPECT_EQ(b.parentWidget(), w.v.oFld1->aDialogs[0]);
    EXPECT_EQ(b.geometry(), QRect(35, 40, 800, 483));
    EXPECT_EQ(b.objectName(), "oBrw1");
    ASSERT_EQ(b.aCols.size(), 3u); // every field of the fixture's CUSTOMER
    EXPECT_EQ(b.aCols[0]->cHeader, "FIRST");
    EXPECT_EQ(b.aCols[2]->cHeader, "CITY");
    EXPECT_EQ(b.aCols[0]->nWidth, 110);
    EXPECT_EQ(b.aCols[2]->nWidth, 200);
    EXPECT_EQ(b.nRowHeight, 26);
    EXPECT_EQ(b.nMarqueeStyle, kit::kMarqueeNone);
    EXPECT_FALSE(b.lContrastClr);
    EXPECT_FALSE(b.lBorder);
    EXPECT_EQ(b.nHeadStrAligns, kit::kAlignCenter);
    EXPECT_EQ(b.nRowDividerStyle, 1);
    EXPECT_EQ(b.nColDividerStyle, 1);
    EXPECT_TRUE(b.lColDividerComplete);
    EXPECT_TRUE(b.lRecordSelector);
    EXPECT_EQ(b.font().bold(), true);
}

TEST_F(PreviewTest, CursorMoveRepaintsTheWholeGridAndTheBorderFollows) {
    kit::TXBrowse& b = Grid();
    CellLines(w.v, {kRed, kGreen, kMagenta});
    QImage img = Shot(b);
    EXPECT_TRUE(OnTopSide(img, b.aCellCoor(1, 1), kRed));

    PaintLog log;
    b.installEventFilter(&log);
    b.GoDown();
    QTest::qWait(50);
    ASSERT_FALSE(log.rects.empty());
    EXPECT_EQ(log.rects.back(), b.rect()); // the whole grid, not only the two rows

    img = Shot(b);
    EXPECT_EQ(b.nRowSel, 2);
    EXPECT_TRUE(OnTopSide(img, b.aCellCoor(2, 1), kRed));
    EXPECT_FALSE(OnTopSide(img, b.aCellCoor(1, 1), kRed));

    b.GoRight();
    img = Shot(b);
    EXPECT_TRUE(OnTopSide(img, b.aCellCoor(2, 2), kGreen));
    EXPECT_EQ(CountColour(img, kRed), 0);

    // A column whose border is off gets none.
    w.v.aShowBord[2] = dbf::Value(false);
    EXPECT_EQ(CountColour(Shot(b), kGreen), 0);
}

TEST_F(PreviewTest, AfterAHeaderDragTheBorderTakesTheSettingsOfTheNewPlace) {
    kit::TXBrowse& b = Grid();
    CellLines(w.v, {kRed, kGreen, kMagenta});
    w.v.aTextCol[2] = dbf::Value::Num(kGreen);
    Shot(b);
    const auto head = [&](int place) {
        const auto c = b.aCellCoor(1, place);
        return QPoint((c[1] + c[3]) / 2, c[0] / 2) + b.ClientRect().topLeft();
    };
    QTest::mousePress(&b, Qt::LeftButton, {}, head(1));
    QTest::mouseRelease(&b, Qt::LeftButton, {}, head(2));
    ASSERT_EQ(b.aCols[1]->cHeader, "FIRST");
    ASSERT_EQ(b.nAt(), 2); // the selection went with the column

    QImage img = Shot(b);
    EXPECT_TRUE(OnTopSide(img, b.aCellCoor(1, 2), kGreen));
    EXPECT_EQ(CountColour(img, kRed), 0);
    // FIRST's text takes the colour of its new place (slot 2) from the paint after.
    const auto cell = b.aCellCoor(2, 2);
    const QRect text(cell[1] + 3, cell[0] + 3, 60, 18);
    EXPECT_EQ(CountColour(img.copy(text), kGreen), 0);
    EXPECT_GT(CountColour(Shot(b).copy(text), kGreen), 0);
}

TEST_F(PreviewTest, BoxAroundTheGridFromTheBoxSetting) {
    kit::TDialog& page = *w.v.oFld1->aDialogs[0];
    const int y = 280; // halfway down the grid's left side at x = 35
    w.v.nBOXc = dbf::Value::Num(kRed);
    w.v.nBOXp = dbf::Value(2);
    w.v.nBOXr = dbf::Value(0);
    w.v.nBOXt = dbf::Value(255);

    w.v.nBOXl = dbf::Value(1); // a line 2 wide, 2 pixels out (x = 32 for a 2-pixel pen)
    QImage img = Shot(page);
    EXPECT_TRUE(img.pixelColor(31, y) == Qt::red || img.pixelColor(32, y) == Qt::red);
    EXPECT_EQ(img.pixelColor(28, y), kPageBack);
    EXPECT_EQ(img.pixelColor(20, y), kPageBack);

    w.v.nBOXl = dbf::Value(2); // the glow: six rings of pen 1 reaching 5 pixels further out
    img = Shot(page);
    EXPECT_NE(img.pixelColor(28, y), kPageBack);
    EXPECT_GT(img.pixelColor(28, y).red(), kPageBack.red() - 60);
    EXPECT_EQ(img.pixelColor(24, y), kPageBack);

    w.v.nBOXc = dbf::Value::Num(kGreen); // read at every paint
    img = Shot(page);
    EXPECT_EQ(CountColour(img, kRed), 0);
    EXPECT_GT(CountColour(img, kGreen), 0);
}

// The picture as the grid lays it in a mode, at a few points of its free data area (right of
// the three columns and below the three rows).
std::vector<QColor> Expected(const kit::TXBrowse& b, const std::string& file, int mode) {
    const kit::HBITMAP picture = kit::GDIP_IMAGEFROMFILE(file, false);
    const QSize area = b.ClientRect().size() - QSize(25, b.nHeaderHeight);
    const QImage laid = kit::XBrwBackgroundImage(*picture, mode, area);
    std::vector<QColor> out;
    for (QPoint p : {QPoint(600, 250), QPoint(650, 300), QPoint(700, 380), QPoint(740, 420)})
        out.push_back(laid.pixelColor(p - QPoint(25, b.nHeaderHeight)));
    return out;
}

std::vector<QColor> Seen(const QImage& img) {
    std::vector<QColor> out;
    for (QPoint p : {QPoint(600, 250), QPoint(650, 300), QPoint(700, 380), QPoint(740, 420)})
        out.push_back(img.pixelColor(p));
    return out;
}

TEST(PreviewModes, TheStoredModeShowsFromTheSecondPaint) {
    for (int mode : {0, 1, 2}) {
        SCOPED_TRACE(mode);
        FolderWindow w({}, false, mode + 1);
        kit::TXBrowse& b = *w.v.oBrw1;
        const std::string file = *w.v.cBackImg;
        const auto fill = Expected(b, file, kit::kBackFill);
        const auto wanted = Expected(b, file, mode);
        if (mode != kit::kBackFill) {
            ASSERT_NE(fill, wanted); // the points tell the modes apart
        }
        EXPECT_EQ(Seen(Shot(b)), fill) << "first paint: as created";
        EXPECT_EQ(b.nBackGroundMode(), mode);
        EXPECT_EQ(Seen(Shot(b)), wanted) << "second paint";
    }
}

TEST(PreviewModes, AChangedModeTakesEffectAtTheNextPaint) {
    FolderWindow w({}, true, 3);
    kit::TXBrowse& b = *w.v.oBrw1;
    const std::string file = *w.v.cBackImg;
    store::BKMODESAVE(w.v, 1); // TILED
    designer::RefreshPreviewGrid(w.v);
    QTest::qWait(50); // the asked-for paint, then the one the mode change asks for
    EXPECT_EQ(b.nBackGroundMode(), kit::kBackTiled);
    EXPECT_EQ(Seen(Shot(b)), Expected(b, file, kit::kBackTiled));
}

// What the screen shows of the preview grid: the window's pixels as last painted, not a new
// rendering of the grid.
QImage OnScreen(kit::TWindow& oWnd, kit::TXBrowse& b) {
    const QImage window = QGuiApplication::primaryScreen()->grabWindow(oWnd.winId()).toImage();
    return window.copy(QRect(b.mapTo(&oWnd, QPoint(0, 0)), b.size()))
        .convertToFormat(QImage::Format_RGB32);
}

// A click on the main window's radio, or an arrow key on it, stores the mode and the preview
// on the screen shows its picture in that mode.
TEST(PreviewModes, TheRadioRepaintsThePreviewInTheChosenMode) {
    FolderWindow w({}, true, 3); // FILL
    kit::TRadMenu* radio = designer::CreateBackgroundRadio(w.v, *w.oWnd);
    kit::TXBrowse& b = *w.v.oBrw1;
    const std::string file = *w.v.cBackImg;
    QTest::qWait(50);
    const auto tiled = Expected(b, file, kit::kBackTiled);
    const auto stretched = Expected(b, file, kit::kBackStretch);
    const auto filled = Expected(b, file, kit::kBackFill);
    ASSERT_NE(tiled, stretched);
    ASSERT_NE(tiled, filled);
    ASSERT_NE(stretched, filled);
    ASSERT_EQ(Seen(OnScreen(*w.oWnd, b)), filled);

    struct Step {
        int item;
        std::vector<QColor> shown;
    };
    for (const Step& s : {Step{1, tiled}, Step{2, stretched}, Step{3, filled}, Step{1, tiled}}) {
        QTest::mouseClick(radio->Item(s.item), Qt::LeftButton, {}, QPoint(8, 10));
        QTest::qWait(50); // the asked-for paint, then the one the mode change asks for
        EXPECT_EQ(w.v.nBKMode.AsNumber(), s.item - 1);
        EXPECT_EQ(Seen(OnScreen(*w.oWnd, b)), s.shown) << "after a click on item " << s.item;
    }
    radio->Item(1)->setFocus();
    testsupport::KeyToFocus(Qt::Key_Down);
    QTest::qWait(50);
    EXPECT_EQ(Seen(OnScreen(*w.oWnd, b)), stretched) << "after Down";
}

} // namespace
