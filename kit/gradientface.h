#pragma once
#include <QColor>
#include <vector>

class QPainter;
class QRect;

namespace kit {

// One band of a gradient face: the fraction of the face height it covers and its top and
// bottom colours (colour numbers 0x00BBGGRR).
struct Band {
    double split;
    long top;
    long bottom;
};
using Face = std::vector<Band>;

// The colour of each row of a face `height` rows high. The bands run from top to bottom; every
// band but the last covers the fraction `split` of the height (truncated to whole rows), the
// last covers the rest; each is a vertical gradient from its top colour at its first row to its
// bottom colour at its last row.
std::vector<QColor> FaceRows(const Face& face, int height);

// Fills `area` with the face, row by row.
void PaintFace(QPainter& painter, const QRect& area, const Face& face);

} // namespace kit
