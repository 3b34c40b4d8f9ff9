#pragma once
#include <QRegion>

namespace kit {

// A rounded-rectangle region from (x1, y1) to (x2, y2), right and bottom edges excluded, with
// corner ellipses w wide and h high: a pixel belongs to it when its centre lies inside the
// rounded shape.
QRegion CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h);

} // namespace kit
