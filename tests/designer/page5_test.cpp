#include "codegen/codegen.h"
#include "designer/page5_border.h"
#include "kit/color.h"
#include "kit/tbtnbmp.h"
#include "kit/tfont.h"
#include "kit/tmultiget.h"
#include "kit/tsay.h"
#include "tests/designer/page_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::PageOnDialog;

TEST(BorderPage, CopiesTheUneditedFunctionAndKeepsTheEdits) {
    PageOnDialog p;
    designer::BuildBorderPage(p.v, *p.oPage);
    const std::string built = codegen::PRGTEXT5(p.v);
    EXPECT_EQ(*p.v.cBorderText, built);
    EXPECT_FALSE(built.ends_with("\r\n"));

    auto& oGet = p.Child<kit::TMultiGet>("oGetBorder");
    EXPECT_EQ(oGet.geometry(), QRect(10, 10, 700, 530));
    EXPECT_EQ(oGet.GetText(), built);
    auto& oBtn = p.Child<kit::TBtnBmp>("oBtnFunction");
    EXPECT_EQ(oBtn.geometry(), QRect(730, 495, 130, 45));
    EXPECT_EQ(oBtn.text(), " &Function to clipbord ");
    ASSERT_TRUE(oBtn.cToolTip);
    EXPECT_EQ(oBtn.cToolTip->text, "Save\r\nfunction to clipboard");

    oGet.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&oGet, "// mine");
    EXPECT_EQ(*p.v.cBorderText, "// mine" + built);
    const PageOnDialog::Shown s = p.Click("oBtnFunction");
    EXPECT_EQ(s.call.text, "Function saved to clipboard");
    EXPECT_EQ(s.call.title, "CLIPBOARD");
    EXPECT_EQ(s.clipboard, built); // no line end after the last line
    EXPECT_EQ(oGet.GetText(), "// mine" + built);
}

TEST(BorderPage, LabelsStandWhereTheBoxesGo) {
    PageOnDialog p;
    designer::BuildBorderPage(p.v, *p.oPage);
    EXPECT_EQ(p.Child<kit::TSay>("oSay1").geometry(), QRect(750, 50, 100, 50));
    EXPECT_EQ(p.Child<kit::TSay>("oSay1").GetText(), "\n   Draw boxes   \n");
    EXPECT_EQ(p.Child<kit::TSay>("oSay2").geometry(), QRect(750, 120, 100, 20));
    const auto& oSay3 = p.Child<kit::TSay>("oSay3");
    const QSize text = kit::TSay::TextSize("   You like   ", p.v.oFontTitle->Font());
    EXPECT_EQ(oSay3.geometry(), QRect(750, 190, text.width(), 16));
    EXPECT_GT(text.width(), 50);
}

// The boxes are drawn from the box setting of each paint; the box setting's line type and pen
// never reach this page, the second box stays red and the free box ignores the setting.
TEST(BorderPage, BoxesFollowTheBoxSettingAtEveryPaint) {
    PageOnDialog p;
    designer::BuildBorderPage(p.v, *p.oPage);
    const QColor back(157, 206, 255);
    p.v.nBOXl = dbf::Value(2); // glow: not used here
    p.v.nBOXp = dbf::Value(5);
    p.v.nBOXr = dbf::Value(0);
    p.v.nBOXt = dbf::Value(255);
    for (long colour : {16711680L, 65535L}) {
        p.v.nBOXc = dbf::Value::Num(static_cast<double>(colour));
        const QImage img = p.Grab();
        const QColor want = kit::ColorFromNumber(colour);
        // Box 1, pen 2, round oSay1 (750, 50, 100 x 50): the rectangle x 747, y 48, 104 x 54,
        // stroked on the pixel centres, so rows 47 and 49 are half covered.
        EXPECT_EQ(img.pixelColor(800, 48), want) << colour;
        EXPECT_EQ(img.pixelColor(747, 75), want) << colour;
        EXPECT_NE(img.pixelColor(800, 47), back) << colour;
        EXPECT_EQ(img.pixelColor(800, 46), back) << "a 2-pixel pen";
        EXPECT_EQ(img.pixelColor(800, 50), back);
        EXPECT_EQ(img.pixelColor(745, 75), back);
        // Box 3, pen 6, above oSay3 at top 190: centred on y 184.
        EXPECT_EQ(img.pixelColor(770, 182), want) << colour;
        EXPECT_EQ(img.pixelColor(770, 186), want) << colour;
        // The free box's innermost glow ring, red, on its top side at y 300.
        const QColor ring = img.pixelColor(785, 300);
        EXPECT_GT(ring.red(), 200);
        EXPECT_LT(ring.green(), 120);
        // The second box's glow, red whatever the box colour, just above oSay2 (top 120).
        const QColor glow = img.pixelColor(800, 119);
        EXPECT_GT(glow.red(), glow.blue()) << colour;
    }
}

} // namespace
