#pragma once
#include "store/values.h"

#include "kit/gradientface.h"

namespace kit {
class TBtnBmp;
class TWindow;
} // namespace kit

namespace designer {

// The exit button's face: halves of blue and white, red and white while the mouse is over it
// or it is held down.
kit::Face ExitButtonFace(bool lInvert);

// The " &Exit " button below the background-mode choice; a click ends the window.
kit::TBtnBmp* CreateExitButton(const store::Values& v, kit::TWindow& oWnd);

} // namespace designer
