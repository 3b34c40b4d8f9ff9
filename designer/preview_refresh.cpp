/*
 * Forwards a repaint request to the grid, so callers need no null check of their own.
 */
#include "designer/preview_refresh.h"

#include "kit/txbrowse.h"

namespace designer {

void RefreshPreviewGrid(store::Values& v) {
    if (v.oBrw1)
        v.oBrw1->Refresh();
}

} // namespace designer
