/*
 * Fills the font fields the window and its controls read, and clears them through pointers, so a
 * second release finds nothing left to end.
 */
#include "designer/fonts.h"

#include "kit/tfont.h"

namespace designer {

void CreateFonts(store::Values& v) {
    v.oFontNormal = std::make_shared<kit::TFont>("ARIEL", -14, false);
    v.oFontBold = std::make_shared<kit::TFont>("ARIEL", -14, true);
    v.oFontTitle = std::make_shared<kit::TFont>("ARIEL", -16, true);
}

void ReleaseFonts(store::Values& v) {
    for (auto* font : {&v.oFontNormal, &v.oFontBold, &v.oFontTitle}) {
        if (*font)
            (*font)->End();
        font->reset();
    }
}

} // namespace designer
