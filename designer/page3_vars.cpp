/*
 * Fills page 3 with generated source text, its help labels and three buttons. The editor is bound
 * to cVarsText, which is written once at the build and again by the refresh button. The copy
 * buttons do not read the editor: one generates its text at the click, the other hands out a text
 * fixed at the build.
 */
#include "designer/page3_vars.h"

#include "codegen/codegen.h"
#include "designer/pages.h"
#include "designer/save_button.h"
#include "designer/source_editor.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/tmultiget.h"
#include "kit/tsay.h"

namespace designer {

namespace {

struct HelpLine {
    int top;
    const char* text;
    long colour;
};

// The lines stand 20 pixels apart; 255 is red and marks the button's name, 0 is black.
constexpr HelpLine kHelp[] = {
    {20, "The button ", 0},         {40, "< Refresh source >", 255},
    {60, "is needed to update", 0}, {80, "the values between", 0},
    {100, "the dotted lines.", 0},  {120, "After the < refresh >", 0},
    {140, "You can use the", 0},    {160, "clipboard to replace", 0},
    {180, "the values inside", 0},  {200, "Your SAMPLE.prg.", 0},
};

} // namespace

std::string VarsText(const store::Values& v) {
    return codegen::PRGTEXT1(v) + codegen::PRGTEXT2(v) + codegen::PRGTEXT3(v);
}

void BuildVarsPage(store::Values& v, kit::TDialog& oPage) {
    store::Values* values = &v;
    // Set before the editor is created, so that the editor has its text from the start.
    v.cVarsText = VarsText(v);
    // The sample of the design as it stands now; the button below holds it for the whole run.
    const std::string cSampleText = codegen::CompleteSample(v);

    kit::TMultiGet* oGet = CreateSourceEditor(v, oPage, &store::Values::cVarsText, 475, "oGetVars");

    for (const HelpLine& line : kHelp) {
        auto* say = new kit::TSay(&oPage, line.top, 720, line.text, v.oFontBold.get(), 150, 20);
        say->SetColor(line.colour);
        say->SetTransparent(true);
    }

    CreateSaveButton(v, oPage,
                     {495, 230, 110, 45, " &Refresh source ", "LEFT", "New\r\narrays", "CREATE"},
                     [values, oGet] {
                         // Replaces whatever cVarsText held; the editor is refreshed afterwards
                         // because it shows that member.
                         values->cVarsText = VarsText(*values);
                         oGet->Refresh();
                     })
        ->setObjectName("oBtnRefresh");
    // Copies the variable block alone, from the present design, so it can be newer than the text
    // on screen.
    CreateCopyButton(v, oPage,
                     {"oBtnVars", 495, 360, 110, 45, " &Vars to clipbord ", "LEFT",
                      "Save\r\nvars to clipboard", "Vars saved to clipboard"},
                     [values] { return codegen::PRGTEXT2(*values); });
    // The text is captured by value: design changes made after the build do not reach this button.
    CreateCopyButton(v, oPage,
                     {"oBtnSample", 495, 490, 160, 45, " &Complete sample\r\n to clipbord ", "LEFT",
                      "Save\r\ncomplete sample to clipboard", "Sample saved to clipboard"},
                     [cSampleText] { return cSampleText; });
}

void F_PAGE3(store::Values& v, kit::TFolderEx& oFld1) {
    // The dialogs are counted from 0, so 2 is page 3.
    BuildVarsPage(v, *oFld1.aDialogs.at(2));
}

} // namespace designer
