#pragma once
#include "paint/outline.h"

namespace paint {

// The outlines of the selected cell's border: style 0 along the cell, 1 inside it, 2 outside
// it (one outline each, pen nPen, alpha nTransp), 3 the six-ring glow starting on the outside
// rectangle. Any other style has no outlines.
Outlines BORD_OUTLINES(const Rect& aCellCoor, double nStyle, double nPen, double nRound,
                       long nColor, double nTransp);

} // namespace paint
