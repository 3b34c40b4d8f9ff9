/*
 * Shows the generated dialog source on page 4 and offers it for copying; editor and button each
 * obtain it from PRGTEXT4, at the build and at the click.
 */
#include "designer/page4_dialog.h"

#include "codegen/codegen.h"
#include "designer/pages.h"
#include "designer/source_editor.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"

namespace designer {

void BuildDialogPage(store::Values& v, kit::TDialog& oPage) {
    store::Values* values = &v;
    // Filled first, as the editor created next shows this member.
    v.cDialogText = codegen::PRGTEXT4(v);

    CreateSourceEditor(v, oPage, &store::Values::cDialogText, 530, "oGetDialog");
    CreateCopyButton(v, oPage,
                     {"oBtnSource", 495, 730, 130, 45, " &Source to clipboard ", "LEFT",
                      "Save\r\nSource to clipboard", "Source saved to clipboard"},
                     [values] { return codegen::PRGTEXT4(*values); });
}

void F_PAGE4(store::Values& v, kit::TFolderEx& oFld1) {
    BuildDialogPage(v, *oFld1.aDialogs.at(3));
}

} // namespace designer
