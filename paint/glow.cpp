/*
 * Builds the rings from the start rectangle outwards, the opaque one first.
 */
#include "paint/glow.h"

#include "kit/color_number.h"

namespace paint {

Outlines GlowRing(double x, double y, double width, double height, double d, double nPen,
                  long nColor) {
    const double q = nPen * 0.5;
    Outlines rings;
    rings.reserve(6);
    for (int k = 0; k < 6; ++k) {
        // With pen 4 (q = 2), ring 5 starts 10 further up and left, adds 20 to width, height and
        // d, and has alpha 50.
        rings.push_back(Outline{x - k * q, y - k * q, width + 2 * k * q, height + 2 * k * q,
                                d + 2 * k * q, q, kit::nRGBRed(nColor), kit::nRGBGreen(nColor),
                                kit::nRGBBlue(nColor), 255 - 41 * k});
    }
    return rings;
}

} // namespace paint
