/*
 * Turns a cell's edges into the outline list that DRAW_OUTLINES strokes. Styles 2 and 3 share one
 * rectangle, which style 3 passes to GlowRing without nTransp.
 */
#include "paint/bord_outlines.h"

#include "kit/color_number.h"
#include "paint/glow.h"

namespace paint {

Outlines BORD_OUTLINES(const Rect& aCellCoor, double nStyle, double nPen, double nRound,
                       long nColor, double nTransp) {
    const double top = aCellCoor[0], left = aCellCoor[1];
    const double bottom = aCellCoor[2], right = aCellCoor[3];
    const double p = nPen;
    double x = 0, y = 0, w = 0, h = 0;
    if (nStyle == 0) {
        x = left, y = top, w = right - left, h = bottom - top - 1;
    } else if (nStyle == 1) {
        // Starting 2 in and taking 5 off the size leaves the right and bottom edges 3 inside the
        // cell: left 20, right 60 gives x 22, width 35, edge 57.
        x = left + 2, y = top + 2, w = right - left - 5, h = bottom - top - 5;
    } else if (nStyle == 2 || nStyle == 3) {
        // Not symmetric: p + 1 left of the cell, p right of it, p above, p - 1 below.
        x = left - p - 1, y = top - p, w = right - left + 2 * p + 1, h = bottom - top + 2 * p - 1;
    } else {
        return {};
    }
    if (nStyle == 3)
        return GlowRing(x, y, w, h, nRound, p, nColor);
    return {Outline{x, y, w, h, nRound, p, kit::nRGBRed(nColor), kit::nRGBGreen(nColor),
                    kit::nRGBBlue(nColor), static_cast<int>(nTransp)}};
}

} // namespace paint
