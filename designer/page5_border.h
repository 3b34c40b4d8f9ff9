#pragma once
#include "kit/hdc.h"
#include "store/values.h"

namespace kit {
class TDialog;
class TSay;
} // namespace kit

namespace designer {

// Page 5 ("Border-function") on oPage: cBorderText is set to the border function text and shown
// in the editor; " &Function to clipbord " copies the border function text made at the click;
// three labels and a free box show the box painters, drawn at every paint of the page.
void BuildBorderPage(store::Values& v, kit::TDialog& oPage);

// The page's paint: line, glow and line boxes round the three labels, taking colour (line boxes
// only), corner size and opacity from the box setting of the moment, then a free red glow box.
void BorderPagePaint(const store::Values& v, const kit::TDialog& oPage, kit::HDC hDC,
                     const kit::TSay& oSay1, const kit::TSay& oSay2, const kit::TSay& oSay3);

} // namespace designer
