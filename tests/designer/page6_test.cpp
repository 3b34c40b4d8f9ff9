/*
 * Drives the box page through its radio groups, by mouse and by keyboard, and follows choices to
 * the places they must reach: the SYSTEM table, the values in memory, the generated text in
 * cBoxText and the memo, and the preview grid. Tests create a PageOnDialog, which loads the
 * fixture tables, and then call BuildBoxPage on its dialog; the controls are looked up by name
 * afterwards. Where a preview grid is needed, it is put in place before the page is built.
 */
#include "codegen/codegen.h"
#include "designer/page6_box.h"
#include "kit/color.h"
#include "kit/tbtnbmp.h"
#include "kit/tfont.h"
#include "kit/tmultiget.h"
#include "kit/tradmenu.h"
#include "kit/tsay.h"
#include "kit/txbrowse.h"
#include "tests/designer/page_fixture.h"
#include "tests/designer/tables.h"
#include "tests/support/keyboard.h"

#include <QApplication>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

using designertest::PageOnDialog;
using designertest::ReadField;

// Reads the table rather than p.v, so a choice kept only in memory does not pass for a stored one.
double Stored(const char* field) {
    return ReadField("SYSTEM", 1, field).AsNumber();
}

void Choose(PageOnDialog& p, const char* radio, int item) {
    // On the circle: a click beside a short prompt is outside the button.
    QTest::mouseClick(p.Child<kit::TRadMenu>(radio).Item(item), Qt::LeftButton, {}, QPoint(7, 9));
}

// The first line of the text that carries values: the sample call.
std::string SampleCall(const std::string& text) {
    const size_t at = text.find("DRAW_BOX(oFld");
    // Without a line end, npos - at is still a huge count and substr stops at the end of the text.
    // A missing call gives an empty string, which fails the comparison instead of throwing.
    return at == std::string::npos ? "" : text.substr(at, text.find("\r\n", at) - at);
}

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        // False hands the event on, so the watched widget still paints.
        return false;
    }
};

// A preview grid of its own, shown, for the box page to refresh.
void ShowStandInPreview(PageOnDialog& p) {
    p.v.oBrw1 = std::make_shared<kit::TXBrowse>(nullptr, 0, 0, 300, 200);
    p.v.oBrw1->show();
    // A window that is not exposed yet gets no paint events, and a later count would stay at 0.
    EXPECT_TRUE(QTest::qWaitForWindowExposed(p.v.oBrw1.get()));
}

// The fixture's record 1 holds corner size 5 (not offered: index unset), opacity 180 (a number
// matching no item) and colour 255 (item 2).
TEST(BoxPage, BuildingStoresTheFirstItemOfAnUnsetIndexOnly) {
    PageOnDialog p;
    // The unset index is what makes the build store item 1, so the test means nothing without it.
    ASSERT_TRUE(p.v.nBOXrItem.IsNil());
    designer::BuildBoxPage(p.v, *p.oPage);
    EXPECT_EQ(Stored("NBOXROUND"), 0);
    EXPECT_EQ(p.v.nBOXr.AsNumber(), 0);
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxRound").nOption(), 1);
    // Opacity 180 matches no item either, but its value is kept: the group just has nothing
    // marked, which nOption reports as 0.
    EXPECT_EQ(Stored("NBOXTRANSP"), 180);
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxTransp").nOption(), 0);
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxColor").nOption(), 2);
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxLine").nOption(), 1);
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxPen").nOption(), 1);
    EXPECT_EQ(*p.v.cBoxText, codegen::PRGTEXT6(p.v));
    EXPECT_EQ(p.Child<kit::TMultiGet>("oGetBox").GetText(), *p.v.cBoxText);
    // After the column the arguments are line, colour, pen, corner and opacity, so the corner
    // shows the newly stored 0 and not 5.
    EXPECT_EQ(SampleCall(*p.v.cBoxText),
              "DRAW_BOX(oFld:aDialogs[ 2 ], hDC, oBrw, 1, 255, 2, 0, 180)");
}

TEST(BoxPage, EveryChoiceIsStoredAndShownAtOnce) {
    PageOnDialog p;
    designer::BuildBoxPage(p.v, *p.oPage);
    auto& oGet = p.Child<kit::TMultiGet>("oGetBox");
    struct Case {
        const char* radio;
        int item;
        const char* field;
        double stored;
        const char* call;
    };
    // The rows build on each other: each expected call still carries the choices of the rows
    // before it. The item is a position, not the value: pen item 4 stores 5, and corner item 5
    // stores 8.
    const Case cases[] = {
        {"oRadBoxLine", 2, "NBOXLINE", 2, "2, 255, 2, 0, 180)"},
        {"oRadBoxPen", 4, "NBOXPEN", 5, "2, 255, 5, 0, 180)"},
        {"oRadBoxRound", 5, "NBOXROUND", 8, "2, 255, 5, 8, 180)"},
        {"oRadBoxTransp", 5, "NBOXTRANSP", 250, "2, 255, 5, 8, 250)"}, // the item "255"
        {"oRadBoxColor", 4, "NBOXCOLOR", 16711680, "2, 16711680, 5, 8, 250)"},
        {"oRadBoxColor", 1, "NBOXCOLOR", 0, "2, 0, 5, 8, 250)"},
    };
    for (const Case& c : cases) {
        Choose(p, c.radio, c.item);
        EXPECT_EQ(p.Child<kit::TRadMenu>(c.radio).nOption(), c.item) << c.radio;
        EXPECT_EQ(Stored(c.field), c.stored) << c.radio;
        EXPECT_EQ(oGet.GetText(), *p.v.cBoxText) << c.radio;
        EXPECT_EQ(*p.v.cBoxText, codegen::PRGTEXT6(p.v)) << c.radio;
        EXPECT_TRUE(SampleCall(oGet.GetText()).ends_with(c.call)) << SampleCall(oGet.GetText());
    }
    // The value in memory must agree with the table: 250, not the 255 of the item's caption.
    EXPECT_EQ(p.v.nBOXt.AsNumber(), 250);
}

TEST(BoxPage, TypedTextStaysUntilTheNextChoiceAndIsNeverCopied) {
    PageOnDialog p;
    designer::BuildBoxPage(p.v, *p.oPage);
    auto& oGet = p.Child<kit::TMultiGet>("oGetBox");
    // Typed keys go in at the cursor, so it has to stand at the start for the starts_with checks
    // to hold.
    oGet.moveCursor(QTextCursor::Start);
    QTest::keyClicks(&oGet, "mine ");
    ASSERT_TRUE(p.v.cBoxText->starts_with("mine "));

    Choose(p, "oRadBoxColor", 2); // the item already chosen
    EXPECT_TRUE(oGet.GetText().starts_with("mine "));
    // The button copies freshly generated text, so "mine " is in the memo but not on the
    // clipboard.
    const PageOnDialog::Shown s = p.Click("oBtnBox");
    EXPECT_EQ(s.call.text, "Function saved to clipboard");
    EXPECT_EQ(s.call.title, "CLIPBOARD");
    EXPECT_EQ(s.clipboard, codegen::PRGTEXT6(p.v));

    // Pen item 1 was marked, so this is a real change and the regenerated text replaces the typed
    // one.
    Choose(p, "oRadBoxPen", 2);
    EXPECT_EQ(oGet.GetText(), codegen::PRGTEXT6(p.v));
}

TEST(BoxPage, AChoiceRepaintsThePreviewGrid) {
    PageOnDialog p;
    ShowStandInPreview(p);
    designer::BuildBoxPage(p.v, *p.oPage);
    // Lets the paints left over from showing the grid run out before counting starts.
    QTest::qWait(20);
    PaintCount count;
    p.v.oBrw1->installEventFilter(&count);
    Choose(p, "oRadBoxLine", 2);
    // A requested repaint arrives only when the event loop runs.
    QTest::qWait(20);
    EXPECT_GT(count.paints, 0);
}

TEST(BoxPage, LayoutAndColourSwatches) {
    PageOnDialog p;
    designer::BuildBoxPage(p.v, *p.oPage);
    EXPECT_EQ(p.Child<kit::TMultiGet>("oGetBox").geometry(), QRect(10, 10, 700, 520));
    const auto& colours = p.Child<kit::TRadMenu>("oRadBoxColor");
    EXPECT_EQ(colours.Item(1)->geometry(), QRect(719, 440, 30, 19));
    // The items lie 19 pixels apart, 440 + 4 * 19 = 516, while the swatches beside them step by
    // 20.
    EXPECT_EQ(colours.Item(5)->geometry(), QRect(719, 516, 30, 19));
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxTransp").Item(5)->text(), "255");
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxRound").Item(1)->geometry(), QRect(754, 200, 120, 18));
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxLine").Item(2)->geometry(), QRect(754, 48, 80, 18));
    auto& oBtn = p.Child<kit::TBtnBmp>("oBtnBox");
    EXPECT_EQ(oBtn.geometry(), QRect(785, 440, 75, 95));
    EXPECT_EQ(oBtn.text(), " &Save\nto\n to clipbord ");
    EXPECT_EQ(oBtn.GetLayout(), kit::TBtnBmp::Layout::Top);

    // Swatch k shows the colour that colour item k stores.
    const QColor swatches[] = {{0, 0, 0}, {255, 0, 0}, {255, 255, 0}, {0, 0, 255}, {0, 209, 0}};
    const QImage img = p.Grab();
    for (int k = 1; k <= 5; ++k) {
        const auto& swatch = p.Child<kit::TSay>(("oSayColor" + std::to_string(k)).c_str());
        EXPECT_EQ(swatch.geometry(), QRect(755, 440 + (k - 1) * 20, 20, 15));
        const QColor want = swatches[k - 1];
        // Both probes lie one pixel inside opposite corners. Swatch 1 covers x 755 to 774 and y
        // 440 to 454, so they are (756, 441) and (773, 453).
        EXPECT_EQ(img.pixelColor(756, 441 + (k - 1) * 20), want) << k;
        EXPECT_EQ(img.pixelColor(773, 453 + (k - 1) * 20), want) << k;
    }
    EXPECT_EQ(img.pixelColor(765, 456), QColor(157, 206, 255)) << "between two swatches";
    for (int k : {1, 3, 5, 4, 2}) { // ends where the fixture began
        Choose(p, "oRadBoxColor", k);
        // The low byte of the stored number is red: 255 is red, 65535 yellow, 16711680 blue, and
        // 53504 = 209 * 256 the green.
        EXPECT_EQ(kit::ColorFromNumber(static_cast<long>(p.v.nBOXc.AsNumber())), swatches[k - 1])
            << k;
    }

    // A swatch is a plain rectangle: clicking it chooses nothing.
    QTest::mouseClick(&p.Child<kit::TSay>("oSayColor4"), Qt::LeftButton);
    EXPECT_EQ(p.v.nBOXc.AsNumber(), 255);
    EXPECT_EQ(colours.nOption(), 2);
}

// The five headings and the hint: red, oFontTitle, transparent, in the order they are made.
TEST(BoxPage, HeadingsAndHint) {
    PageOnDialog p;
    designer::BuildBoxPage(p.v, *p.oPage);
    struct Label {
        QRect place;
        const char* text;
    };
    const Label want[] = {
        {{730, 10, 150, 20}, "BOX - Selections"},
        {{730, 75, 150, 20}, "Pensize"},
        {{730, 180, 150, 20}, "Round corners"},
        {{730, 295, 150, 20}, "Transparent"},
        {{730, 415, 150, 20}, "Colors"},
        {{50, 535, 620, 20},
         "Watch the functioncall on top. Any value-changes will generate the parameters !!!"},
    };
    std::vector<const kit::TSay*> labels;
    // The swatches are TSay controls too; transparency tells the headings and the hint from them.
    for (const kit::TSay* say : p.oPage->findChildren<kit::TSay*>())
        if (say->IsTransparent())
            labels.push_back(say);
    // Stops here on a different count, since the loop below uses the same index for both lists.
    ASSERT_EQ(labels.size(), std::size(want));
    const QImage img = p.Grab();
    for (size_t i = 0; i < labels.size(); ++i) {
        EXPECT_EQ(labels[i]->GetText(), want[i].text);
        EXPECT_EQ(labels[i]->geometry(), want[i].place) << want[i].text;
        EXPECT_EQ(labels[i]->font(), p.v.oFontTitle->Font()) << want[i].text;
        // Red minus blue finds the text colour despite smoothed edges: pure red gives 255, any
        // grey 0, and the page colour 157 - 255 = -98. The first 40 columns are enough, as the
        // text starts at the left.
        int reddest = 0;
        const QRect r = want[i].place;
        for (int y = r.top(); y <= r.bottom(); ++y)
            for (int x = r.left(); x < r.left() + 40; ++x)
                reddest =
                    std::max(reddest, img.pixelColor(x, y).red() - img.pixelColor(x, y).blue());
        EXPECT_GT(reddest, 150) << want[i].text;
    }
}

// Tab goes from the memo into the first group at its marked item and on from group to group;
// the arrows store, regenerate the memo and repaint the preview grid as a click does.
TEST(BoxPage, KeyboardMovesFromGroupToGroupAndArrowsStore) {
    PageOnDialog p;
    ShowStandInPreview(p);
    designer::BuildBoxPage(p.v, *p.oPage);
    p.oPage->show();
    p.oPage->activateWindow();
    // Widgets get the keyboard focus only in the active window, and the preview grid was shown as
    // a window before this one.
    ASSERT_TRUE(QTest::qWaitForWindowActive(p.oPage.get()));
    auto& oGet = p.Child<kit::TMultiGet>("oGetBox");
    oGet.setFocus(Qt::TabFocusReason);
    // The marked items: Line, pen 2, corner 0 (stored at building), none for opacity 180, colour 2.
    const std::pair<const char*, int> stops[] = {{"oRadBoxLine", 1},
                                                 {"oRadBoxPen", 1},
                                                 {"oRadBoxRound", 1},
                                                 {"oRadBoxTransp", 1},
                                                 {"oRadBoxColor", 2}};
    // A group with no marked item, as for opacity 180, is entered at its first item.
    for (const auto& [name, item] : stops) {
        testsupport::KeyToFocus(Qt::Key_Tab);
        EXPECT_EQ(QApplication::focusWidget(), p.Child<kit::TRadMenu>(name).Item(item)) << name;
    }
    EXPECT_EQ(Stored("NBOXTRANSP"), 180); // entering a group chooses nothing

    PaintCount count;
    p.v.oBrw1->installEventFilter(&count);
    // The loop above left the focus on colour item 2, so Down reaches item 3, yellow.
    testsupport::KeyToFocus(Qt::Key_Down); // colour item 3
    EXPECT_EQ(Stored("NBOXCOLOR"), 65535);
    EXPECT_EQ(p.v.nBOXc.AsNumber(), 65535);
    EXPECT_TRUE(SampleCall(oGet.GetText()).ends_with("1, 65535, 2, 0, 180)"));
    testsupport::KeyToFocus(Qt::Key_Up);
    testsupport::KeyToFocus(Qt::Key_Up); // colour item 1, black
    EXPECT_EQ(Stored("NBOXCOLOR"), 0);
    testsupport::KeyToFocus(Qt::Key_Up); // round to item 5
    EXPECT_EQ(Stored("NBOXCOLOR"), 53504);
    EXPECT_EQ(p.Child<kit::TRadMenu>("oRadBoxColor").nOption(), 5);
    QTest::qWait(20);
    EXPECT_GT(count.paints, 0);

    testsupport::KeyToFocus(Qt::Key_Backtab); // back to the opacity group, at its first item
    // Arriving by Backtab marks nothing; Space chooses the focused item 1, which stores 50.
    testsupport::KeyToFocus(Qt::Key_Space);
    EXPECT_EQ(Stored("NBOXTRANSP"), 50);
    EXPECT_EQ(*p.v.cBoxText, codegen::PRGTEXT6(p.v));
}

} // namespace
