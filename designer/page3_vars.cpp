#include "designer/pages.h"

namespace designer {

// Page 3: the variable defines and their source text. The page keeps its background until its
// controls are built here.
void F_PAGE3(store::Values& v, kit::TFolderEx& oFld1) {
    (void)v;
    (void)oFld1;
}

} // namespace designer
