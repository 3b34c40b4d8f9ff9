/*
 * Ties the background-mode radio to the shared values: the first two blocks read and write
 * nBKItem, and the change block stores the choice before it asks the preview grid to repaint.
 */
#include "designer/background_radio.h"

#include "designer/preview_refresh.h"
#include "designer/window_colors.h"
#include "kit/tfont.h"
#include "kit/tradmenu.h"
#include "kit/twindow.h"
#include "store/store.h"

namespace designer {

kit::TRadMenu* CreateBackgroundRadio(store::Values& v, kit::TWindow& oWnd) {
    // The blocks run after this call has returned, so they hold a pointer to v, which has to
    // outlive the radio.
    store::Values* values = &v;
    auto* radio = new kit::TRadMenu(
        &oWnd, [values] { return values->nBKItem; },
        [values](int n) { values->nBKItem = dbf::Value(n); },
        {std::begin(kBackgroundPrompts), std::end(kBackgroundPrompts)},
        kit::TRadMenu::Column(505, 920, 120, 20, 3),
        [values] {
            store::BKMODESAVE(*values, static_cast<int>(values->nBKItem.AsNumber()));
            RefreshPreviewGrid(*values);
        },
        kWindowText, kWindowBack);
    radio->setObjectName("oRadBkMode");
    radio->SetTransparent(true);
    if (v.oFontBold)
        radio->SetFont(*v.oFontBold);
    return radio;
}

} // namespace designer
