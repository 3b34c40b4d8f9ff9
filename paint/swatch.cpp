/*
 * Paints a swatch in layers, each over the last: colour, optional white, then text.
 */
#include "paint/swatch.h"

#include "kit/gdi.h"

namespace paint {

SwatchRects SWATCH_RECTS(const Rect& aArea, int m) {
    const auto [t, l, b, r] = aArea;
    // With m = 3, the area {10, 20, 30, 120} gives the inner rectangle {13, 21, 27, 119}; the text
    // box is 80 by 19 whatever the cell's size.
    return SwatchRects{Rect{t - 2, l - 4, b + 2, r + 4}, Rect{t + m, l + m - 2, b - m, r - m + 2},
                       Rect{t + 1, l, t + 20, l + 80}};
}

void DrawSwatch(kit::HDC hDC, const std::string& cText, const Rect& aArea, long nColor, int m,
                bool lFrame, int nTextFormat) {
    const SwatchRects rects = SWATCH_RECTS(aArea, m);
    kit::HBRUSH hBrush = kit::CREATESOLIDBRUSH(nColor);
    kit::FILLRECT(hDC, rects.outer, hBrush);
    kit::DELETEOBJECT(hBrush);
    if (lFrame) {
        kit::HBRUSH hWhite = kit::CREATESOLIDBRUSH(16777215);
        kit::FILLRECT(hDC, rects.inner, hWhite);
        kit::DELETEOBJECT(hWhite);
    }
    kit::DRAWTEXTEX(hDC, cText + "  ", rects.text, nTextFormat);
}

} // namespace paint
