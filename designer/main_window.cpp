#include "designer/main_window.h"

#include "designer/window_colors.h"
#include "designer/window_frame.h"
#include "kit/tfont.h"
#include "kit/twindow.h"

namespace designer {

std::unique_ptr<kit::TWindow> CreateMainWindow(const store::Values& v, const WindowSize& size) {
    auto oWnd = std::make_unique<kit::TWindow>(0, 0, size.heightValue, size.widthValue);
    oWnd->setObjectName("oWnd");
    // The buttons' tooltips show whether or not the window is the active one; Qt asks this of
    // the top-level window, not of the button.
    oWnd->setAttribute(Qt::WA_AlwaysShowToolTips);
    oWnd->SetColor(kWindowText, kWindowBack);
    if (v.oFontNormal)
        oWnd->SetFont(*v.oFontNormal);
    oWnd->Center();
    oWnd->Shadow();
    return oWnd;
}

void InstallInit(kit::TWindow& oWnd) {
    kit::TWindow* w = &oWnd;
    oWnd.bInit = [w] {
        DRAWROUND(*w, 20);
        DRAWBORDER(*w, 20);
    };
}

} // namespace designer
