#include "designer/pages.h"

namespace designer {

// Page 2: the settings grid and the image list. The page keeps its background until its controls
// are built here.
void F_PAGE2(store::Values& v, kit::TFolderEx& oFld1) {
    (void)v;
    (void)oFld1;
}

} // namespace designer
