#pragma once
#include "store/values.h"

namespace codegen_test {

// A design as the tool holds it after start-up with whole-number fields: slots 1 to 11 set,
// 12 and 13 empty; box setting line 1, colour 255, pen 2, corner 4, opacity 150.
inline void FillDesign(store::Values& v) {
    for (int k = 1; k <= 11; ++k) {
        v.aShowBord[k] = k != 2;
        v.aBordStyle[k] = k % 4;
        v.aPensize[k] = 2;
        v.aRGBColor[k] = 16777215;
        v.aTranpL[k] = 255;
        v.aRound[k] = 10;
        v.aTextCol[k] = 0;
    }
    v.cBackImg = "C:\\BD\\IMAGES\\BLUSTONE.bmp";
    v.nBKMode = 2;
    v.nBOXl = 1;
    v.nBOXc = 255;
    v.nBOXp = 2;
    v.nBOXr = 4;
    v.nBOXt = 150;
}

} // namespace codegen_test
