/*
 * Builds the two controls of a source page, a text editor and a copy button. Both reach the design
 * values through a pointer held in their lambdas, so the values must outlive the controls.
 */
#include "designer/source_editor.h"

#include "designer/clipboard_copy.h"
#include "designer/save_button.h"
#include "kit/tbtnbmp.h"
#include "kit/tdialog.h"
#include "kit/tfont.h"
#include "kit/tmultiget.h"

namespace designer {

kit::TMultiGet* CreateSourceEditor(store::Values& v, kit::TDialog& oPage, SourceText text,
                                   int height, const char* name) {
    store::Values* values = &v;
    // A text that is unset reads as an empty string; the first edit written back gives it a value.
    auto* oGet = new kit::TMultiGet(
        &oPage, 10, 10, 700, height, [values, text] { return (values->*text).value_or(""); },
        [values, text](const std::string& edited) { values->*text = edited; });
    oGet->setObjectName(name);
    if (v.oFontNormal)
        oGet->SetFont(*v.oFontNormal);
    return oGet;
}

kit::TBtnBmp* CreateCopyButton(const store::Values& v, kit::TDialog& oPage,
                               const CopyButtonSpec& spec, std::function<std::string()> text) {
    const store::Values* values = &v;
    // The message and the text function are stored in the lambda itself, because the spec may be
    // gone by the time of a click.
    kit::TBtnBmp* button =
        CreateSaveButton(v, oPage,
                         {spec.top, spec.left, spec.width, spec.height, spec.prompt, spec.layout,
                          spec.tipText, "CLIPBOARD"},
                         [values, text = std::move(text), message = spec.message] {
                             CopyToClipboard(*values, text(), message);
                         });
    button->setObjectName(spec.name);
    return button;
}

} // namespace designer
