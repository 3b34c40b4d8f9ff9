#include "designer/folder.h"

namespace designer {

void BuildFolder(store::Values& v, kit::TWindow& oWnd) {
    // The tabbed folder and its pages are not built yet: the window shows its legend,
    // background-mode choice and buttons beside an empty space.
    (void)v;
    (void)oWnd;
}

} // namespace designer
