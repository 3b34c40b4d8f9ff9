/*
 * Builds one styled button from a spec: the constructor takes its place, prompt and action, and
 * the setters after it apply the look the source pages share.
 */
#include "designer/save_button.h"

#include "designer/button_look.h"
#include "kit/tbtnbmp.h"
#include "kit/tfont.h"

namespace designer {

kit::TBtnBmp* CreateSaveButton(const store::Values& v, QWidget& oPage, const SaveButtonSpec& spec,
                               std::function<void()> action) {
    auto* button = new kit::TBtnBmp(&oPage, spec.top, spec.left, spec.width, spec.height,
                                    spec.prompt, std::move(action));
    button->LoadBitmap("Save");
    // Without this font the button simply keeps the one it was built with.
    if (v.oFontNormal)
        button->SetFont(*v.oFontNormal);
    button->SetLayout(spec.layout);
    button->Set2007(true);
    button->SetRound(true);
    button->SetBorder(false);
    button->SetTransparent(false);
    button->cToolTip = ButtonToolTip(spec.tipText, spec.tipTitle);
    // The face is asked for by state through lInvert; the lambda captures nothing, so it stays
    // valid after this call.
    button->bClrGrad = [](bool lInvert) { return GradientFace(0.1, lInvert); };
    button->SetColor(0);
    return button;
}

} // namespace designer
