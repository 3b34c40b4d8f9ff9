#include "designer/clipboard_copy.h"
#include "designer/page3_vars.h"
#include "designer/page4_dialog.h"
#include "designer/page5_border.h"
#include "designer/page6_box.h"
#include "kit/tclipboard.h"
#include "tests/designer/page_fixture.h"

#include <gtest/gtest.h>

namespace {

using designertest::PageOnDialog;

// A clipboard that takes no change for the life of the object.
struct RefusedClipboard {
    RefusedClipboard() { kit::SetClipboardRefused(true); }
    ~RefusedClipboard() { kit::SetClipboardRefused(false); }
};

struct CopyButton {
    void (*build)(store::Values&, kit::TDialog&);
    const char* button;
};

const CopyButton kButtons[] = {
    {designer::BuildVarsPage, "oBtnVars"},     {designer::BuildVarsPage, "oBtnSample"},
    {designer::BuildDialogPage, "oBtnSource"}, {designer::BuildBorderPage, "oBtnFunction"},
    {designer::BuildBoxPage, "oBtnBox"},
};

// Every clipboard button: a copy the clipboard refuses is not confirmed; the alert says the
// copy failed, and the clipboard keeps what it held.
TEST(ClipboardCopy, RefusedCopyIsReportedNotConfirmed) {
    for (const CopyButton& b : kButtons) {
        PageOnDialog p;
        b.build(p.v, *p.oPage);
        RefusedClipboard refused;
        const PageOnDialog::Shown s = p.Click(b.button);
        EXPECT_EQ(s.call.text, designer::kCopyFailedText) << b.button;
        EXPECT_EQ(s.call.title, "CLIPBOARD") << b.button;
        EXPECT_EQ(s.clipboard, "before") << b.button;
    }
}

// With the clipboard taking the text, the confirmation follows once the text is there.
TEST(ClipboardCopy, ConfirmsOnlyWhatTheClipboardHolds) {
    PageOnDialog p;
    designer::CopyToClipboard(p.v, "A\r\nB", "Done");
    ASSERT_EQ(p.shown.size(), 1u);
    EXPECT_EQ(p.shown[0].call.text, "Done");
    EXPECT_EQ(p.shown[0].clipboard, "A\r\nB");
}

} // namespace
