#include "designer/page4_dialog.h"

#include "codegen/codegen.h"
#include "designer/clipboard_copy.h"
#include "designer/pages.h"
#include "designer/save_button.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/tfont.h"
#include "kit/tmultiget.h"

namespace designer {

void BuildDialogPage(store::Values& v, kit::TDialog& oPage) {
    store::Values* values = &v;
    v.cDialogText = codegen::PRGTEXT4(v);

    auto* oGet = new kit::TMultiGet(
        &oPage, 10, 10, 700, 530, [values] { return values->cDialogText.value_or(""); },
        [values](const std::string& text) { values->cDialogText = text; });
    oGet->setObjectName("oGetDialog");
    if (v.oFontNormal)
        oGet->SetFont(*v.oFontNormal);

    CreateSaveButton(v, oPage,
                     {495, 730, 130, 45, " &Source to clipboard ", "LEFT",
                      "Save\r\nSource to clipboard", "CLIPBOARD"},
                     [values] {
                         CopyToClipboard(*values, codegen::PRGTEXT4(*values),
                                         "Source saved to clipboard");
                     })
        ->setObjectName("oBtnSource");
}

void F_PAGE4(store::Values& v, kit::TFolderEx& oFld1) {
    BuildDialogPage(v, *oFld1.aDialogs.at(3));
}

} // namespace designer
