#pragma once
#include "store/values.h"

namespace designer {

// The three shared fonts, in the order oFontNormal, oFontBold, oFontTitle: face "ARIEL",
// character heights 14, 14 bold and 16 bold.
void CreateFonts(store::Values& v);

// Releases each font that is held and clears its value.
void ReleaseFonts(store::Values& v);

} // namespace designer
