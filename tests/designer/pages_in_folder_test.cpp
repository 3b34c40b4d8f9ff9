#include "codegen/codegen.h"
#include "designer/page3_vars.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tmultiget.h"
#include "tests/designer/folder_fixture.h"
#include "tests/designer/tables.h"

#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::FolderWindow;

// Start-up step 11 builds the source, border-function and box pages on their own tabs.
TEST(PagesInFolder, EachPageOnItsTabWithItsText) {
    FolderWindow w;
    kit::TFolderEx& f = *w.v.oFld1;
    struct Page {
        int tab;
        const char* editor;
        std::string text;
    };
    Page pages[] = {
        // Page 3 is built before page 6 stores the corner size 0 in place of the 5 it cannot
        // show, so its text still holds 5.
        {3, "oGetVars", std::string()},
        {4, "oGetDialog", codegen::PRGTEXT4(w.v)},
        {5, "oGetBorder", codegen::PRGTEXT5(w.v)},
        {6, "oGetBox", codegen::PRGTEXT6(w.v)},
    };
    const std::string vars = designer::VarsText(w.v);
    ASSERT_NE(vars.find("LOCAL nBOXr := 0\r\n"), std::string::npos);
    std::string varsAtBuild = vars;
    varsAtBuild.replace(vars.find("LOCAL nBOXr := 0"), 16, "LOCAL nBOXr := 5");
    pages[0].text = varsAtBuild;
    for (const Page& p : pages) {
        auto* oGet = f.aDialogs.at(p.tab - 1)->findChild<kit::TMultiGet*>(p.editor);
        ASSERT_NE(oGet, nullptr) << p.editor;
        EXPECT_EQ(oGet->GetText(), p.text) << p.editor;
    }
    EXPECT_EQ(*w.v.cVarsText, pages[0].text);
    EXPECT_EQ(*w.v.cDialogText, pages[1].text);
    EXPECT_EQ(*w.v.cBorderText, pages[2].text);
    EXPECT_EQ(*w.v.cBoxText, pages[3].text);
    // The box page stored the corner size its radio could not show.
    EXPECT_EQ(designertest::ReadField("SYSTEM", 1, "NBOXROUND").AsNumber(), 0);

    // The box page's swatches on the shown page.
    QTest::mouseClick(&f, Qt::LeftButton, {}, f.TabRects()[5].center());
    ASSERT_EQ(f.nOption, 6);
    const QImage img = designertest::Shot(*f.aDialogs[5]);
    EXPECT_EQ(img.pixelColor(765, 467), QColor(255, 0, 0));
    EXPECT_EQ(img.pixelColor(765, 527), QColor(0, 209, 0));
    EXPECT_TRUE(w.alerts.empty());
}

} // namespace
