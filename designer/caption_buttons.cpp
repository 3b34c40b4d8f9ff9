/*
 * Builds the two picture buttons that stand in for a title bar on the caption-less main window.
 * CreateCaptionButtons places both through CaptionButtonAt, which gives them the same flat look
 * and a mouse-move block. That block asks CaptionPane for the colour to show, so the hover rule
 * sits in one function.
 */
#include "designer/caption_buttons.h"

#include "designer/window_colors.h"
#include "kit/tbtnbmp.h"
#include "kit/twindow.h"
#include "store/store.h"

namespace designer {

namespace {

constexpr long kCloseHover = 2298344; // red 232, green 17, blue 35

kit::TBtnBmp* CaptionButtonAt(const store::Values& v, kit::TWindow& oWnd, int left,
                              const std::string& picture, CaptionButton which,
                              std::function<void()> action) {
    auto* button = new kit::TBtnBmp(&oWnd, 15, left, 32, 20, "", std::move(action));
    const std::string file = store::FindInImageFolder(v, v.c_path1.value_or("") + picture);
    if (!file.empty())
        button->LoadFile(file);
    button->SetFlat(true);
    button->SetBorder(false);
    button->Set2007(false);
    button->SetRound(false);
    button->SetTransparent(false);
    button->SetColor(kWindowText, kCaptionStartPane);
    button->bMMoved = [button, which](int, int) {
        // lMOver is read at the time of the move, so the same block both sets and clears the hover
        // colour.
        button->SetColor(kWindowText, CaptionPane(which, button->lMOver));
    };
    return button;
}

} // namespace

long CaptionPane(CaptionButton button, bool lMOver) {
    if (!lMOver)
        return kWindowBack;
    return button == CaptionButton::Close ? kCloseHover : kCaptionStartPane;
}

CaptionButtons CreateCaptionButtons(const store::Values& v, kit::TWindow& oWnd) {
    kit::TWindow* w = &oWnd;
    const int W = oWnd.nWidth();
    CaptionButtons buttons;
    // With W at 1000 this button covers 920 to 952 and the close button starts at 954, ending 14
    // pixels from the right edge.
    buttons.minimise = CaptionButtonAt(v, oWnd, W - 80, "min.png", CaptionButton::Minimise, [w] {
        if (w->IsIconic())
            w->Restore();
        else
            w->Minimize();
    });
    buttons.minimise->setObjectName("oBtnMin");
    buttons.close =
        CaptionButtonAt(v, oWnd, W - 46, "closew.png", CaptionButton::Close, [w] { w->End(); });
    buttons.close->setObjectName("oBtnClose");
    return buttons;
}

} // namespace designer
