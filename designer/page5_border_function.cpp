#include "designer/pages.h"

namespace designer {

// Page 5: the border function and its source text. The page keeps its background until its controls
// are built here.
void F_PAGE5(store::Values& v, kit::TFolderEx& oFld1) {
    (void)v;
    (void)oFld1;
}

} // namespace designer
