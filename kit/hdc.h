#pragma once

class QPainter;

namespace kit {

// The drawing surface a paint hands to its painters: the active painter of the surface being
// painted (always an off-screen QImage, so its pixels can be read back).
using HDC = QPainter*;

} // namespace kit
