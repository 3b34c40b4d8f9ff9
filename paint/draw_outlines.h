#pragma once
#include "kit/hdc.h"
#include "paint/outline.h"

namespace paint {

// Strokes the outlines in order with one graphics object and one pen: the pen takes the first
// outline's colour, alpha and width and is recoloured for each further outline; only the
// outline is stroked, the inside stays as it was. Nothing is made for an empty list.
void DRAW_OUTLINES(kit::HDC hDC, const Outlines& aOutlines);

} // namespace paint
