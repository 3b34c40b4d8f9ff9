#pragma once

namespace kit {
class TWindow;
}

namespace designer {

// Whether a left-button press at row y, column x of a W x H main window takes the mouse
// capture: above row 25, or below it within 25 pixels of the right or bottom edge. Row 25
// itself never does.
bool CapturesMouse(int nRow, int nCol, int W, int H);

// The window's press and release callbacks: a press under the rule above captures the mouse,
// a release lets it go. Nothing moves or resizes the window.
void InstallMouseRules(kit::TWindow& oWnd);

} // namespace designer
