#include "designer/preview_refresh.h"

namespace designer {

void RefreshPreviewGrid(store::Values& v) {
    // The preview grid is built with page 1 of the folder; until then there is nothing to
    // repaint. Once kit::TXBrowse exists this becomes: if (v.oBrw1) v.oBrw1->Refresh();
    (void)v;
}

} // namespace designer
