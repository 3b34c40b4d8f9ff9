#pragma once
#include "kit/hdc.h"
#include "paint/bord_outlines.h"
#include "paint/border_set.h"
#include "paint/draw_outlines.h"

namespace paint {

// The 1-based place in the grid's column list of the first column created in the same order as
// the selected column; 0 when the grid has no selected column. The border settings are read at
// this slot: it follows the column, not its display position.
template <class Grid> int BordSlot(Grid& oBrw1) {
    const auto* selected = oBrw1.SelectedCol();
    if (selected == nullptr)
        return 0;
    for (size_t i = 0; i < oBrw1.aCols.size(); ++i) {
        if (oBrw1.aCols[i] != nullptr && oBrw1.aCols[i]->nCreationOrder == selected->nCreationOrder)
            return static_cast<int>(i) + 1;
    }
    return 0;
}

// Draws the border of the grid's selected cell (screen row nRowPos, display place nColPos) on
// hDC with the settings of the selected column's slot of the border set. A column whose border
// is off, whose slot is empty, or that lies beyond the set's 13 slots gets no border; then no
// graphics object or pen is made.
//
// Grid: anything with aCellCoor(row, col) -> {top, left, bottom, right}, aCols (column
// pointers in current order), SelectedCol() and the columns' nCreationOrder.
template <class Grid>
void DRAW_BORD(Grid& oBrw1, kit::HDC hDC, int nRowPos, int nColPos, const BorderArray& aBordStyle,
               const BorderArray& aShowBord, const BorderArray& aRGBColor,
               const BorderArray& aPensize, const BorderArray& aRound, const BorderArray& aTranpL) {
    const auto c = oBrw1.aCellCoor(nRowPos, nColPos);
    const int k = BordSlot(oBrw1);
    if (k < 1 || k > kBorderSlots)
        return;
    if (!aShowBord[k].AsLogical())
        return;
    const Rect cell{c[0], c[1], c[2], c[3]};
    DRAW_OUTLINES(hDC,
                  BORD_OUTLINES(cell, aBordStyle[k].AsNumber(), aPensize[k].AsNumber(),
                                aRound[k].AsNumber(), static_cast<long>(aRGBColor[k].AsNumber()),
                                aTranpL[k].AsNumber()));
}

} // namespace paint
