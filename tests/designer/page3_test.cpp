/*
 * Checks the page that BuildVarsPage lays out: an editor over generated source, labels and three
 * buttons that work on the design values in p.v. Each test builds the page on its own
 * PageOnDialog, then changes p.v and clicks, so what it compares is the moment at which a text is
 * generated. The editor keeps its text until the refresh button replaces it, the vars button
 * generates its block at the click, and the sample button hands out what was generated when the
 * page was built. Changes to p.v therefore have to come after the build to tell these apart.
 */
#include "codegen/codegen.h"
#include "designer/page3_vars.h"
#include "kit/tbtnbmp.h"
#include "kit/tmultiget.h"
#include "kit/tsay.h"
#include "tests/designer/page_fixture.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::ClipboardText;
using designertest::PageOnDialog;

// Counts CR LF pairs, resuming two characters on so that no pair is met twice. A last line without
// a line end is not counted: "a\r\nb" gives 1, an empty text 0.
int Lines(const std::string& text) {
    int n = 0;
    for (size_t at = text.find("\r\n"); at != std::string::npos; at = text.find("\r\n", at + 2))
        ++n;
    return n;
}

TEST(VarsPage, BuiltWithItsTextLabelsAndButtons) {
    PageOnDialog p;
    designer::BuildVarsPage(p.v, *p.oPage);
    const std::string text = *p.v.cVarsText;
    EXPECT_EQ(text, codegen::PRGTEXT1(p.v) + codegen::PRGTEXT2(p.v) + codegen::PRGTEXT3(p.v));
    EXPECT_EQ(Lines(text), 38);
    EXPECT_TRUE(text.ends_with("\r\n"));

    auto& oGet = p.Child<kit::TMultiGet>("oGetVars");
    EXPECT_EQ(oGet.geometry(), QRect(10, 10, 700, 475));
    EXPECT_EQ(oGet.GetText(), text);
    EXPECT_FALSE(oGet.isReadOnly());

    // The indexes below rely on findChildren returning siblings in child order; the size assertion
    // keeps says[9] within the list.
    const QList<kit::TSay*> says = p.oPage->findChildren<kit::TSay*>();
    ASSERT_EQ(says.size(), 10);
    EXPECT_EQ(says[0]->GetText(), "The button ");
    EXPECT_EQ(says[1]->GetText(), "< Refresh source >");
    EXPECT_EQ(says[9]->GetText(), "Your SAMPLE.prg.");
    EXPECT_EQ(says[9]->geometry(), QRect(720, 200, 150, 20));
    EXPECT_TRUE(says[1]->IsTransparent());
    // The second line is red, the others black.
    const QImage img = p.Grab();
    // Returns the largest excess of red over green in the rectangle. Black, white and grey all
    // give about 0 and pure red gives 255, so one threshold separates the red label from the black
    // one. Starting at 0 hides areas where green prevails.
    auto reddest = [&img](const QRect& r) {
        int best = 0;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x <= r.right(); ++x) {
                const QColor c = img.pixelColor(x, y);
                best = std::max(best, c.red() - c.green());
            }
        return best;
    };
    EXPECT_GT(reddest(says[1]->geometry()), 200);
    EXPECT_LT(reddest(says[0]->geometry()), 50);

    struct Button {
        const char* name;
        QRect place;
        std::string prompt, tip, title;
    };
    for (const Button& b : {
             Button{"oBtnRefresh",
                    {230, 495, 110, 45},
                    " &Refresh source ",
                    "New\r\narrays",
                    "CREATE"},
             Button{"oBtnVars",
                    {360, 495, 110, 45},
                    " &Vars to clipbord ",
                    "Save\r\nvars to clipboard",
                    "CLIPBOARD"},
             Button{"oBtnSample",
                    {490, 495, 160, 45},
                    " &Complete sample\r\n to clipbord ",
                    "Save\r\ncomplete sample to clipboard",
                    "CLIPBOARD"},
         }) {
        auto& btn = p.Child<kit::TBtnBmp>(b.name);
        EXPECT_EQ(btn.geometry(), b.place) << b.name;
        // The button shows "\r\n" as a line break.
        EXPECT_EQ(btn.text(), QString::fromStdString(b.prompt).replace("\r\n", "\n")) << b.name;
        ASSERT_TRUE(btn.cToolTip) << b.name;
        EXPECT_EQ(btn.cToolTip->text, b.tip);
        EXPECT_EQ(btn.cToolTip->title, b.title);
        EXPECT_EQ(btn.cToolTip->backColor, 14089979);
        EXPECT_EQ(btn.GetLayout(), kit::TBtnBmp::Layout::Left);
        EXPECT_FALSE(btn.Picture().isNull()) << b.name; // the "Save" bitmap
        ASSERT_TRUE(btn.bClrGrad);
        EXPECT_EQ(btn.bClrGrad(false)[0].split, 0.1);
        EXPECT_EQ(btn.bClrGrad(false)[0].top, 16757350);
        EXPECT_EQ(btn.bClrGrad(true)[0].top, 6711039);
    }
}

TEST(VarsPage, VarsButtonCopiesTheBlockOfTheMomentWhileTheEditorKeepsTheOld) {
    PageOnDialog p;
    designer::BuildVarsPage(p.v, *p.oPage);
    const std::string shownAtStart = *p.v.cVarsText;
    p.v.aPensize[1] = dbf::Value(6); // a change on the settings page

    const PageOnDialog::Shown s = p.Click("oBtnVars");
    // Generated after the pen size change, so it can match the clipboard only if the click reads
    // p.v afresh.
    const std::string block = codegen::PRGTEXT2(p.v);
    EXPECT_EQ(s.call.text, "Vars saved to clipboard");
    EXPECT_EQ(s.call.title, "CLIPBOARD");
    EXPECT_EQ(s.clipboard, block); // placed before the box shows, CR LF kept
    EXPECT_EQ(shownAtStart.find(block), std::string::npos); // the editor has the old values
    EXPECT_EQ(p.Child<kit::TMultiGet>("oGetVars").GetText(), shownAtStart);
}

TEST(VarsPage, TypingWritesBackAndRefreshSourceReplacesItKeepingTheCaret) {
    PageOnDialog p;
    designer::BuildVarsPage(p.v, *p.oPage);
    auto& oGet = p.Child<kit::TMultiGet>("oGetVars");
    // textCursor() returns a copy, so moving it has no effect on the editor until setTextCursor
    // hands it back.
    QTextCursor at = oGet.textCursor();
    at.setPosition(0);
    oGet.setTextCursor(at);
    QTest::keyClicks(&oGet, "xy");
    EXPECT_TRUE(p.v.cVarsText->starts_with("xy"));
    QTest::keyClick(&oGet, Qt::Key_Return);
    EXPECT_TRUE(p.v.cVarsText->starts_with("xy\r\n")) << "line breaks are written back as CR LF";

    // The editor counts a line break as one position although cVarsText holds two bytes for it, so
    // 120 is no offset into that string. The caret is kept as a number, not by its surroundings:
    // the refresh drops the three typed positions, yet 120 is still expected.
    at.setPosition(120);
    oGet.setTextCursor(at);
    p.v.aRound[3] = dbf::Value(10);
    QTest::mouseClick(&p.Child<kit::TBtnBmp>("oBtnRefresh"), Qt::LeftButton);
    EXPECT_TRUE(p.shown.empty()) << "refreshing confirms nothing";
    EXPECT_EQ(*p.v.cVarsText, designer::VarsText(p.v));
    EXPECT_EQ(oGet.GetText(), *p.v.cVarsText);
    EXPECT_EQ(oGet.textCursor().position(), 120);
}

TEST(VarsPage, CompleteSampleHoldsTheDesignOfTheBuild) {
    PageOnDialog p;
    const std::string sample = codegen::CompleteSample(p.v);
    designer::BuildVarsPage(p.v, *p.oPage);
    p.v.aPensize[2] = dbf::Value(6);
    p.v.nBOXc = dbf::Value(53504);
    // Without a difference here, the comparisons after the clicks could not tell the stored sample
    // from a newly generated one.
    ASSERT_NE(codegen::CompleteSample(p.v), sample);
    for (int click = 0; click < 2; ++click) {
        const PageOnDialog::Shown s = p.Click("oBtnSample");
        EXPECT_EQ(s.call.text, "Sample saved to clipboard");
        EXPECT_EQ(s.call.title, "CLIPBOARD");
        EXPECT_EQ(s.clipboard, sample);
    }
    EXPECT_NE(sample.find("RETURN NIL// sample :\r\n"), std::string::npos);
}

TEST(VarsPage, NonAsciiPictureFolderReachesTheClipboardAsUnicode) {
    PageOnDialog p;
    p.v.cBackImg = "C:\\BILDER\\B\xC3\xA4ume.jpg"; // well-formed UTF-8
    designer::BuildVarsPage(p.v, *p.oPage);
    p.Click("oBtnVars");
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(QString::fromUtf16(u"B\u00E4ume.jpg")));
    // The byte E4 opens a three-byte UTF-8 sequence, but the "u" after it is no continuation byte,
    // so the text is invalid as UTF-8. No rebuild is needed, because the vars button reads
    // cBackImg at the click.
    p.v.cBackImg = "C:\\BILDER\\B\xE4ume.jpg"; // not UTF-8: one character per byte
    p.Click("oBtnVars");
    EXPECT_TRUE(
        QGuiApplication::clipboard()->text().contains(QString::fromUtf16(u"B\u00E4ume.jpg")));
    // toLatin1 turns each character up to U+00FF back into one byte, so equality shows that the
    // whole block survived the byte-by-byte conversion.
    EXPECT_EQ(QGuiApplication::clipboard()->text().toLatin1().toStdString(),
              codegen::PRGTEXT2(p.v));
}

} // namespace
