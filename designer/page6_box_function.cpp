#include "designer/pages.h"

namespace designer {

// Page 6: the box setting and the box functions. The page keeps its background until its controls
// are built here.
void F_PAGE6(store::Values& v, kit::TFolderEx& oFld1) {
    (void)v;
    (void)oFld1;
}

} // namespace designer
