#pragma once
#include "paint/outline.h"

namespace paint {

// The six rings of a glow around the start rectangle: ring k (0 to 5) lies k half pens further
// out on every side, its corner k full pens larger, stroked a half pen wide with alpha
// 255 - 41k. The glow's alphas are fixed: no opacity enters.
Outlines GlowRing(double x, double y, double width, double height, double d, double nPen,
                  long nColor);

} // namespace paint
