#pragma once
#include "store/values.h"

namespace designer {

// Asks the preview grid (oBrw1) to repaint, so its paint applies a changed background mode.
// Nothing happens while there is no grid.
void RefreshPreviewGrid(store::Values& v);

} // namespace designer
