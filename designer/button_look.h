#pragma once
#include "kit/gradientface.h"
#include "kit/ttooltip.h"

#include <string>

namespace designer {

// The tool's gradient button face: blue to white to blue, red to white to red while the mouse
// is over the button or it is held down. The exit button splits its face in halves (0.5); the
// other buttons give the first band 0.1 of the height.
kit::Face GradientFace(double split, bool lInvert);

// A button's tooltip in the tool's colours: information icon, black text on pale yellow.
kit::ToolTip ButtonToolTip(const std::string& text, const std::string& title);

} // namespace designer
