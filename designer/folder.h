#pragma once
#include "store/values.h"

namespace kit {
class TWindow;
}

namespace designer {

// Builds the page folder oFld1 on the main window with its six pages (start-up step 11).
// oFld1 and oBrw1 are released before the window at shutdown, so a folder or grid held there
// may be a child widget of the window.
void BuildFolder(store::Values& v, kit::TWindow& oWnd);

} // namespace designer
