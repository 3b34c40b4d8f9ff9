#pragma once
#include "paint/outline.h"

namespace kit {
class TWindow;
}

namespace designer {

// The outline of the main window's frame for a W x H window and corner size nRound: inset 2
// pixels, pen 5, colour red 0, green 128, blue 255 at alpha 200.
paint::Outline BorderOutline(int W, int H, int nRound);

// Gives the window its rounded region: the whole client area with the four corners cut by
// ellipses nRound wide and high. The window keeps it for the whole run.
void DRAWROUND(kit::TWindow& oWnd, int nRound);

// Draws the window's frame, and keeps drawing it at every later paint of the window, so a
// repaint of any part of the window never loses the frame there.
void DRAWBORDER(kit::TWindow& oWnd, int nRound);

} // namespace designer
