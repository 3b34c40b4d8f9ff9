#pragma once
#include "dbf/value.h"
#include "kit/hdc.h"
#include "paint/box_outlines.h"
#include "paint/draw_outlines.h"

namespace paint {

// Boxes the control just outside its outer rectangle on hDC (the surface of its parent): a line
// for nLinestyle 1, otherwise the glow. The control is read at each call, so the box follows it.
// Object (the window being painted) is not used.
//
// Control: anything with nTop(), nLeft(), nWidth(), nHeight() in its parent's client pixels.
template <class Window, class Control>
void DRAW_BOX(const Window& /*Object*/, kit::HDC hDC, const Control& oSection,
              const dbf::Value& nLinestyle, const dbf::Value& nColor, const dbf::Value& nPensize,
              const dbf::Value& nRound, const dbf::Value& nTransp) {
    const BoxArea area{static_cast<double>(oSection.nTop()), static_cast<double>(oSection.nLeft()),
                       static_cast<double>(oSection.nWidth()),
                       static_cast<double>(oSection.nHeight())};
    DRAW_OUTLINES(hDC, BOX_OUTLINES(area, BoxPainter::Control, nLinestyle.AsNumber(),
                                    nPensize.AsNumber(), nRound.AsNumber(),
                                    static_cast<long>(nColor.AsNumber()), nTransp.AsNumber()));
}

// Draws a box at x = nLeft, y = nTop, nWidth x nHeight on hDC (the height comes before the
// width): a line for nLineType 1, otherwise the glow. Object is not used.
template <class Window>
void FREE_BOX(const Window& /*Object*/, kit::HDC hDC, const dbf::Value& nTop,
              const dbf::Value& nLeft, const dbf::Value& nHeight, const dbf::Value& nWidth,
              const dbf::Value& nLineType, const dbf::Value& nColor, const dbf::Value& nPensize,
              const dbf::Value& nRound, const dbf::Value& nTransp) {
    const BoxArea area{nTop.AsNumber(), nLeft.AsNumber(), nWidth.AsNumber(), nHeight.AsNumber()};
    DRAW_OUTLINES(hDC, BOX_OUTLINES(area, BoxPainter::Free, nLineType.AsNumber(),
                                    nPensize.AsNumber(), nRound.AsNumber(),
                                    static_cast<long>(nColor.AsNumber()), nTransp.AsNumber()));
}

} // namespace paint
