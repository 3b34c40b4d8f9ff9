#pragma once
#include <QImage>
#include <QSize>

namespace kit {

// Background-picture modes of a data grid.
enum XBrwBackMode { kBackTiled = 0, kBackStretch = 1, kBackFill = 2 };

// The picture as it lies behind the grid's data area of `area`: 0 tiled from the area's top-left
// corner, 1 stretched to the area, 2 scaled by the larger of the two factors (keeping its aspect)
// and cut at the right and bottom. Scaling takes the nearest pixel, in whole pixels. Null for a
// null picture or an empty area.
QImage XBrwBackgroundImage(const QImage& picture, int nMode, const QSize& area);

} // namespace kit
