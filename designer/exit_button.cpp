/*
 * Sets up the button that ends the main window: the click block calls End, which lets MAIN go on
 * to its shutdown, and bClrGrad takes its gradient from ExitButtonFace.
 */
#include "designer/exit_button.h"

#include "designer/button_look.h"
#include "kit/tbtnbmp.h"
#include "kit/tfont.h"
#include "kit/twindow.h"

namespace designer {

kit::Face ExitButtonFace(bool lInvert) {
    return GradientFace(0.5, lInvert);
}

kit::TBtnBmp* CreateExitButton(const store::Values& v, kit::TWindow& oWnd) {
    kit::TWindow* w = &oWnd;
    auto* button = new kit::TBtnBmp(&oWnd, 580, 920, 90, 30, " &Exit ", [w] { w->End(); });
    button->setObjectName("oBtnExit");
    button->LoadBitmap("Exit");
    // CreateFonts has to run first; without a held font the button keeps its own.
    if (v.oFontNormal)
        button->SetFont(*v.oFontNormal);
    button->SetLayout("LEFT");
    button->Set2007(true);
    button->SetRound(true);
    button->SetBorder(false);
    button->SetTransparent(false);
    button->SetFlat(false);
    button->cToolTip = ButtonToolTip("Exit\r\nTessaly", "EXIT");
    button->bClrGrad = ExitButtonFace;
    button->SetColor(0);
    return button;
}

} // namespace designer
