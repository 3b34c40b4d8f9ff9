/*
 * Lets the user choose the box setting on page 6 through five radio groups beside the generated
 * function text. A choice goes into the group's bound member, is passed on to BOXSAVE by its case
 * number, and then the memo and the preview grid are refreshed. The memo has to exist before the
 * groups, whose actions use it.
 */
#include "designer/page6_box.h"

#include "codegen/codegen.h"
#include "designer/pages.h"
#include "designer/preview_refresh.h"
#include "designer/source_editor.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/tmultiget.h"
#include "kit/tradmenu.h"
#include "kit/tsay.h"
#include "store/store.h"

#include <vector>

namespace designer {

namespace {

constexpr long kTitleColour = 255; // red

// The platform sets each radio item this far right of its group's left edge.
constexpr int kItemIndent = 4;

// Describes one radio group. The bound member receives the number of the chosen item, not the
// number written in its prompt.
struct BoxGroup {
    const char* name;
    int nWhat; // the BOXSAVE case
    dbf::Value store::Values::*bound;
    int top, left, itemWidth, itemHeight;
    std::vector<std::string> prompts;
};

void Heading(store::Values& v, kit::TDialog& oPage, int top, int left, int width,
             const std::string& text) {
    auto* say = new kit::TSay(&oPage, top, left, text, v.oFontTitle.get(), width, 20);
    say->SetColor(kTitleColour);
    say->SetTransparent(true);
}

void Group(store::Values& v, kit::TDialog& oPage, kit::TMultiGet* oGet, const BoxGroup& g) {
    store::Values* values = &v;
    // Copied out of g because the callers pass a temporary, while the callbacks live on with the
    // radio group.
    dbf::Value store::Values::*bound = g.bound;
    const int nWhat = g.nWhat;
    // The item indent is added here, so callers give the group's own left edge: the colour group's
    // 715 puts its items at 719, and at 30 wide they end at 749, short of the swatches at 755.
    auto* radio = new kit::TRadMenu(
        &oPage, [values, bound] { return values->*bound; },
        [values, bound](int n) { values->*bound = dbf::Value(n); }, g.prompts,
        kit::TRadMenu::Column(g.top, g.left + kItemIndent, g.itemWidth, g.itemHeight,
                              static_cast<int>(g.prompts.size())),
        [values, oGet, nWhat] {
            // The save comes first, so that the memo and the preview grid are refreshed only after
            // the new choice has been handled.
            store::BOXSAVE(*values, nWhat);
            oGet->Refresh();
            RefreshPreviewGrid(*values);
        },
        oPage.nClrText(), oPage.nClrPane());
    radio->setObjectName(g.name);
    radio->SetTransparent(true);
    if (v.oFontBold)
        radio->SetFont(*v.oFontBold);
}

} // namespace

void BuildBoxPage(store::Values& v, kit::TDialog& oPage) {
    store::Values* values = &v;
    // Set before the memo is created, which shows this member.
    v.cBoxText = codegen::PRGTEXT6(v);

    // The memo comes first: a radio group may store its first item while it is created, and
    // its change action refreshes the memo.
    kit::TMultiGet* oGet = CreateSourceEditor(v, oPage, &store::Values::cBoxText, 520, "oGetBox");

    using V = store::Values;
    // Headings and groups are placed by hand, so an added prompt needs the positions below it
    // moved: five opacity items of 18 from 315 end at 405, and a sixth would reach 423, past the
    // heading at 415.
    Heading(v, oPage, 10, 730, 150, "BOX - Selections");
    Group(v, oPage, oGet, {"oRadBoxLine", 1, &V::nBOXl, 30, 750, 80, 18, {"Line", "Glow"}});
    Heading(v, oPage, 75, 730, 150, "Pensize");
    Group(v, oPage, oGet, {"oRadBoxPen", 2, &V::nBOXpItem, 95, 750, 120, 18, {"2", "3", "4", "5"}});
    Heading(v, oPage, 180, 730, 150, "Round corners");
    Group(v, oPage, oGet,
          {"oRadBoxRound", 3, &V::nBOXrItem, 200, 750, 120, 18, {"0", "2", "4", "6", "8"}});
    Heading(v, oPage, 295, 730, 150, "Transparent");
    Group(
        v, oPage, oGet,
        {"oRadBoxTransp", 4, &V::nBOXtItem, 315, 750, 120, 18, {"50", "100", "150", "200", "255"}});
    Heading(v, oPage, 415, 730, 150, "Colors");
    Group(v, oPage, oGet,
          {"oRadBoxColor", 5, &V::nBOXcItem, 440, 715, 30, 19, {"1", "2", "3", "4", "5"}});

    // Plain coloured rectangles, 20 pixels apart while the colour items are 19 apart.
    for (int k = 1; k <= 5; ++k) {
        // The rows drift apart slightly: the fifth swatch starts at 520, the fifth item at 516.
        // The colour is the label's background, behind a text of blanks.
        auto* swatch = new kit::TSay(&oPage, 440 + (k - 1) * 20, 755, "    ", nullptr, 20, 15);
        swatch->setObjectName("oSayColor" + QString::number(k));
        swatch->SetColor(0, kBoxSwatches[k - 1]);
    }

    // The text is generated at the click, so edits made in the memo are not copied.
    CreateCopyButton(v, oPage,
                     {"oBtnBox", 440, 785, 75, 95, " &Save\r\nto\r\n to clipbord ", "TOP",
                      "Save\r\nfunction to clipboard", "Function saved to clipboard"},
                     [values] { return codegen::PRGTEXT6(*values); });

    Heading(v, oPage, 535, 50, 620,
            "Watch the functioncall on top. Any value-changes will generate the parameters !!!");
}

void F_PAGE6(store::Values& v, kit::TFolderEx& oFld1) {
    // Counted from 0, index 5 is the sixth page.
    BuildBoxPage(v, *oFld1.aDialogs.at(5));
}

} // namespace designer
