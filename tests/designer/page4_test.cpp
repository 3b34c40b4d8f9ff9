/*
 * Checks that BuildDialogPage fills an editor with the generated dialog source, that typing
 * reaches cDialogText, and that the copy button still delivers the text without those edits.
 */
#include "codegen/codegen.h"
#include "designer/page4_dialog.h"
#include "kit/tbtnbmp.h"
#include "kit/tmultiget.h"
#include "tests/designer/page_fixture.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::PageOnDialog;

TEST(DialogPage, CopiesTheSampleDialogTextWhateverTheEditorHolds) {
    PageOnDialog p;
    designer::BuildDialogPage(p.v, *p.oPage);
    const std::string built = codegen::PRGTEXT4(p.v);
    EXPECT_EQ(*p.v.cDialogText, built);

    auto& oGet = p.Child<kit::TMultiGet>("oGetDialog");
    EXPECT_EQ(oGet.geometry(), QRect(10, 10, 700, 530));
    EXPECT_EQ(oGet.GetText(), built);
    auto& oBtn = p.Child<kit::TBtnBmp>("oBtnSource");
    EXPECT_EQ(oBtn.geometry(), QRect(730, 495, 130, 45));
    EXPECT_EQ(oBtn.text(), " &Source to clipboard ");
    ASSERT_TRUE(oBtn.cToolTip);
    EXPECT_EQ(oBtn.cToolTip->text, "Save\r\nSource to clipboard");
    EXPECT_EQ(oBtn.cToolTip->title, "CLIPBOARD");

    // The caret goes to the end first, so the typed word is simply appended to the built text. As
    // p.v's design values stay unchanged, the clipboard check holds whether the source is stored
    // at the build or generated at the click.
    oGet.moveCursor(QTextCursor::End);
    QTest::keyClicks(&oGet, "typed");
    EXPECT_EQ(*p.v.cDialogText, built + "typed");
    const PageOnDialog::Shown s = p.Click("oBtnSource");
    EXPECT_EQ(s.call.text, "Source saved to clipboard");
    EXPECT_EQ(s.call.title, "CLIPBOARD");
    EXPECT_EQ(s.clipboard, built);
    EXPECT_EQ(*p.v.cDialogText, built + "typed") << "the edits stay in memory";
}

} // namespace
