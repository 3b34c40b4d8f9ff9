#pragma once
#include "paint/border_set.h"

#include <array>

namespace paint {

// A grid cell's colours: {text colour, back colour}, colour numbers 0x00BBGGRR.
using ClrPair = std::array<long, 2>;

inline constexpr long CLR_WHITE = 16777215;
inline constexpr long CLR_GREY = 11776947; // red, green and blue 179

// The colour callback of one preview column: whatever it is called with, it gives the text
// colour that aTextCol holds for its slot at that moment, on black.
struct TextColorBlock {
    const BorderArray* aTextCol = nullptr;
    int nSlot = 1;

    template <class... Args> ClrPair operator()(Args&&...) const {
        return {static_cast<long>((*aTextCol)[nSlot].AsNumber()), 0};
    }
};

// The colour callback of the I-th preview column; columns beyond the eleventh take slot 1.
// The callback keeps a reference to aTextCol, which must outlive it.
inline TextColorBlock CLRSTDBLOCK(const BorderArray& aTextCol, int I) {
    return TextColorBlock{&aTextCol, I > 11 ? 1 : I};
}

// The colours of the settings grid's Text-Color cell in the row being painted: the text colour
// of preview column KeyNo on grey, black on white for a record outside 1 to 11.
//
// Grid: anything with KeyNo().
template <class Grid> ClrPair PAINT_CELL(const Grid& oBrw, const BorderArray& aTextCol) {
    ClrPair result{0, CLR_WHITE};
    for (int k = 1; k <= 11; ++k) {
        if (oBrw.KeyNo() == k)
            result = {static_cast<long>(aTextCol[k].AsNumber()), CLR_GREY};
    }
    return result;
}

} // namespace paint
