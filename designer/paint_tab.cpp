/*
 * Sets the tab picture's opacity as a side effect, then returns the brush for its face.
 */
#include "designer/paint_tab.h"

#include "kit/tfolderex.h"

namespace designer {

QBrush PAINTTAB(kit::TFolderEx& oFld, int nTab) {
    oFld.SetAlphaLevel(nTab, nTab == oFld.nOver || nTab == oFld.nOption ? 255 : 50);
    return oFld.SetFldColors(nTab);
}

} // namespace designer
