#pragma once
#include "store/values.h"

namespace kit {
class TRadMenu;
class TWindow;
} // namespace kit

namespace designer {

// The prompts of the background-mode items, in mode order (index 1 is mode 0).
inline constexpr const char* kBackgroundPrompts[] = {"0  TILED", "1  STRETCH", "2  FILL"};

// The radio that chooses how the preview grid lays its background picture: bound to the
// stored index (nBKItem, 1 to 3); picking another item stores it through BKMODESAVE and
// repaints the preview grid.
kit::TRadMenu* CreateBackgroundRadio(store::Values& v, kit::TWindow& oWnd);

} // namespace designer
