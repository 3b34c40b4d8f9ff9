#pragma once
#include "store/values.h"

namespace kit {
class TWindow;
}

namespace designer {

// The labels right of the folder that explain the seven border-set arrays and head the
// background-mode choice. Their texts are fixed; they do not follow the settings.
void CreateLegend(const store::Values& v, kit::TWindow& oWnd);

} // namespace designer
