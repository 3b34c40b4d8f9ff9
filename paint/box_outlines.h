#pragma once
#include "paint/outline.h"

namespace paint {

// Which painter asks for a box: DRAW_BOX boxes a control just outside its outer rectangle,
// FREE_BOX draws at the rectangle it is given.
enum class BoxPainter { Control, Free };

// The reference rectangle of a box: the control's outer rectangle or the free box's numbers.
struct BoxArea {
    double nTop = 0, nLeft = 0, nWidth = 0, nHeight = 0;
};

// The outlines of a box: line type 1 gives one line (pen nPensize, alpha nTransp); any other
// line type gives the six-ring glow.
Outlines BOX_OUTLINES(const BoxArea& aArea, BoxPainter ePainter, double nLineType, double nPensize,
                      double nRound, long nColor, double nTransp);

} // namespace paint
