#pragma once
#include "store/values.h"

namespace designer {

// The picture page 1 falls back on when the selected one is missing.
inline constexpr const char* kFallbackBackground = "BLUSTONE.bmp";

// First step of page 1: when no background picture is selected or its file is missing, tells
// the user ("Missing image-backgrund" and the path, titled "Error") and takes the image
// folder's "BLUSTONE.bmp" in its place, in memory only; the image list keeps its name. The
// fallback itself is not looked for. Names are matched without regard to case.
void CheckBackground(store::Values& v);

} // namespace designer
