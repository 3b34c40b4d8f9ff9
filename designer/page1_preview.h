#pragma once
#include "kit/hdc.h"
#include "store/values.h"

namespace kit {
class TDialog;
class TXBrowse;
} // namespace kit

namespace designer {

// Column widths of the preview grid's first eleven columns; further columns keep their own.
inline constexpr int kPreviewWidths[] = {110, 110, 200, 150, 70, 100, 100, 100, 50, 90, 140};

// The preview grid oBrw1 on the page: the sample table over the background picture in mode
// FILL, every field a column, no cursor marking but the border its after-paint draws.
void BuildPreviewGrid(store::Values& v, kit::TDialog& oPage);

// The grid's after-paint: the selected cell's border with its column's settings, the text
// colour callbacks bound by the columns' present order, then the background brought into the
// present mode (which, when it changed, asks for one more paint).
void PreviewAfterPaint(store::Values& v, kit::HDC hDC, kit::TXBrowse& oBrw);

// The page's paint: the box round the grid with the box setting, then the grid paints anew.
void PreviewPagePaint(store::Values& v, kit::TDialog& oPage, kit::HDC hDC);

} // namespace designer
