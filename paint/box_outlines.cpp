/*
 * Places a box relative to its reference area, then makes one line or a glow from it; a free box
 * keeps its numbers, while a control's grow with the pen.
 */
#include "paint/box_outlines.h"

#include "kit/color_number.h"
#include "paint/glow.h"

namespace paint {

Outlines BOX_OUTLINES(const BoxArea& aArea, BoxPainter ePainter, double nLineType, double nPensize,
                      double nRound, long nColor, double nTransp) {
    const double p = nPensize, q = p * 0.5;
    const bool line = nLineType == 1;
    double x = aArea.nLeft, y = aArea.nTop, w = aArea.nWidth, h = aArea.nHeight;
    if (ePainter == BoxPainter::Control) {
        if (line) {
            // With pen 4, a control at left 100 and width 50 gives x 95, width 58: 5 out on the
            // left, 3 on the right.
            x -= p + 1, y -= p, w += 2 * p, h += 2 * p;
        } else {
            // The glow starts only half a pen outside the control.
            x -= q + 1, y -= q, w += 2 * q + 1, h += 2 * q - 1;
        }
    }
    if (!line)
        return GlowRing(x, y, w, h, nRound, p, nColor);
    return {Outline{x, y, w, h, nRound, p, kit::nRGBRed(nColor), kit::nRGBGreen(nColor),
                    kit::nRGBBlue(nColor), static_cast<int>(nTransp)}};
}

} // namespace paint
