#pragma once
#include "store/values.h"

#include "designer/window_size.h"

#include <memory>

namespace kit {
class TWindow;
}

namespace designer {

// The main window oWnd, not yet shown: a popup with no caption and no border spanning the
// pixel coordinates 0 to the size's values, black text on light blue, the normal font,
// centred on the screen, with a drop shadow.
std::unique_ptr<kit::TWindow> CreateMainWindow(const store::Values& v, const WindowSize& size);

// The window's init callback: the rounded region, then the frame (both with corner 20).
void InstallInit(kit::TWindow& oWnd);

} // namespace designer
