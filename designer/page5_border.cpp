/*
 * Shows the border function's source on page 5 beside a live demonstration of the box painters.
 * The build creates three labels and hands them to the page's paint callback, which draws a box
 * round each and one free box. The box setting is read at every paint, so a change made elsewhere
 * appears with the next one.
 */
#include "designer/page5_border.h"

#include "codegen/codegen.h"
#include "designer/pages.h"
#include "designer/source_editor.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/tsay.h"
#include "paint/draw_box.h"

namespace designer {

namespace {

constexpr int kRed = 255;

// A label as the box painter reads it: its rectangle in the page's client pixels.
struct SayArea {
    // Only a reference is kept, so the label must outlive the wrapper; position and size are read
    // when the painter asks for them.
    const kit::TSay& say;
    int nTop() const { return say.y(); }
    int nLeft() const { return say.x(); }
    int nWidth() const { return say.width(); }
    int nHeight() const { return say.height(); }
};

kit::TSay* DemoLabel(kit::TDialog& oPage, const char* name, int top, int left,
                     const std::string& text, const kit::TFont* font, int width, int height,
                     long colour) {
    auto* say = new kit::TSay(&oPage, top, left, text, font, width, height);
    say->setObjectName(name);
    say->SetColor(colour);
    say->SetTransparent(true);
    return say;
}

} // namespace

void BorderPagePaint(const store::Values& v, const kit::TDialog& oPage, kit::HDC hDC,
                     const kit::TSay& oSay1, const kit::TSay& oSay2, const kit::TSay& oSay3) {
    using dbf::Value;
    // After the area come box type (1 line, 2 glow), colour, pen size, corner size and opacity;
    // type and pen size are fixed here so that the three samples stay different.
    paint::DRAW_BOX(oPage, hDC, SayArea{oSay1}, Value(1), v.nBOXc, Value(2), v.nBOXr, v.nBOXt);
    // The glow box stays red whatever colour is chosen, while its corners and opacity still follow
    // the setting.
    paint::DRAW_BOX(oPage, hDC, SayArea{oSay2}, Value(2), Value(kRed), Value(4), v.nBOXr, v.nBOXt);
    paint::DRAW_BOX(oPage, hDC, SayArea{oSay3}, Value(1), v.nBOXc, Value(6), v.nBOXr, v.nBOXt);
    // All its values are constants, so this box does not follow the box setting.
    paint::FREE_BOX(oPage, hDC, Value(300), Value(750), Value(40), Value(70), Value(2), Value(kRed),
                    Value(6), Value(10), Value(255));
}

void BuildBorderPage(store::Values& v, kit::TDialog& oPage) {
    store::Values* values = &v;
    v.cBorderText = codegen::PRGTEXT5(v);

    CreateSourceEditor(v, oPage, &store::Values::cBorderText, 530, "oGetBorder");
    CreateCopyButton(v, oPage,
                     {"oBtnFunction", 495, 730, 130, 45, " &Function to clipbord ", "LEFT",
                      "Save\r\nfunction to clipboard", "Function saved to clipboard"},
                     [values] { return codegen::PRGTEXT5(*values); });

    // The leading line break puts the words on the second line of the 50 pixel high label.
    const kit::TSay* oSay1 = DemoLabel(oPage, "oSay1", 50, 750, "\r\n   Draw boxes   \r\n",
                                       v.oFontNormal.get(), 100, 50, kRed);
    const kit::TSay* oSay2 =
        DemoLabel(oPage, "oSay2", 120, 750, "   anywhere   ", v.oFontBold.get(), 100, 20, 0);
    // As wide as its text and as high as the font.
    const kit::TSay* oSay3 =
        DemoLabel(oPage, "oSay3", 190, 750, "   You like   ", v.oFontTitle.get(), 0, 0, kRed);

    const kit::TDialog* page = &oPage;
    // The values, the page and the labels are captured as pointers and must stay alive while the
    // page can paint.
    oPage.bPainted = [values, page, oSay1, oSay2, oSay3](kit::HDC hDC) {
        BorderPagePaint(*values, *page, hDC, *oSay1, *oSay2, *oSay3);
    };
}

void F_PAGE5(store::Values& v, kit::TFolderEx& oFld1) {
    BuildBorderPage(v, *oFld1.aDialogs.at(4));
}

} // namespace designer
