#include "designer/pages.h"

namespace designer {

// Page 4: the sample dialog and its source text. The page keeps its background until its controls
// are built here.
void F_PAGE4(store::Values& v, kit::TFolderEx& oFld1) {
    (void)v;
    (void)oFld1;
}

} // namespace designer
