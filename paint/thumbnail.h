#pragma once
#include "dbf/value.h"
#include "kit/hdc.h"
#include "paint/outline.h"

#include <string>

namespace paint {

// Where a picture's thumbnail lies in a cell's text area, fractions kept.
struct ThumbFit {
    double x = 0, y = 0, width = 0, height = 0;
};

// Scales a bw x bh picture by the smaller of the two factors that fit it into the area widened
// 5 pixels to the left (the width factor on a tie), centred vertically, kept at the left. An
// empty picture gets an empty fit.
ThumbFit THUMB_FIT(const Rect& aArea, double bw, double bh);

// Draws the picture file cFile (found without regard to case) as a thumbnail in the area. The
// picture is loaded over opaque black, so on a 32-bit screen it has alpha: it is resized and
// blended at nAlphaLevel, which is set to 255 (transparent parts show black). On a screen of
// fewer bits it is stretched over the surface with the colour of the surface's pixel (0, 0) left
// out. A missing file or one that is not a readable picture draws nothing.
void DrawThumbnail(const std::string& cFile, kit::HDC hDC, const Rect& aArea, int& nAlphaLevel);

// The file name a cell holds, trimmed of blanks on both sides.
std::string TrimmedName(const std::string& cText);
inline std::string TrimmedName(const dbf::Value& value) {
    return TrimmedName(value.AsText());
}

// The text painter of the image list's column: the picture named in the cell, from the image
// folder cPath (ending in a separator), drawn as a thumbnail in place of the name. A picture
// with alpha is blended at the column's alpha level, which is set to 255 for it.
//
// Column: anything with Value() (the cell's value: text or dbf::Value) and nAlphaLevel.
template <class Column>
void DRAWIMG(const std::string& cPath, Column& oCol, kit::HDC hDC, const Rect& aArea) {
    const std::string name = TrimmedName(oCol.Value());
    if (name.empty())
        return;
    int nAlphaLevel = static_cast<int>(oCol.nAlphaLevel);
    DrawThumbnail(cPath + name, hDC, aArea, nAlphaLevel);
    oCol.nAlphaLevel = nAlphaLevel;
}

} // namespace paint
