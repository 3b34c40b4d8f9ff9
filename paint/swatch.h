#pragma once
#include "dbf/value.h"
#include "kit/hdc.h"
#include "paint/outline.h"

#include <string>

namespace paint {

// The rectangles of a colour swatch drawn over a cell's text area.
struct SwatchRects {
    Rect outer; // filled with the colour
    Rect inner; // filled white when the swatch has a frame
    Rect text;  // where the colour number is written
};

SwatchRects SWATCH_RECTS(const Rect& aArea, int m);

// Draws the swatch: the outer rectangle in nColor, the inner one white when lFrame is set, and
// cText followed by two blanks in the text box with the surface's font and text colour,
// formatted by nTextFormat (Qt alignment and text flags).
void DrawSwatch(kit::HDC hDC, const std::string& cText, const Rect& aArea, long nColor, int m,
                bool lFrame, int nTextFormat);

// The text painter of the settings grid's Border-Color column: the swatch in place of the
// cell's text, written in the column's data text format.
//
// Column: anything with nDataStyle (Qt alignment and text flags).
template <class Column>
void DRAW_RECT(const Column& oCol, kit::HDC hDC, const std::string& cText, const Rect& aArea,
               const dbf::Value& nColor, int m, bool lFrame) {
    DrawSwatch(hDC, cText, aArea, static_cast<long>(nColor.AsNumber()), m, lFrame,
               static_cast<int>(oCol.nDataStyle));
}

} // namespace paint
