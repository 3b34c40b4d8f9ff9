#pragma once
#include "store/values.h"

namespace kit {
class TBtnBmp;
class TWindow;
} // namespace kit

namespace designer {

enum class CaptionButton { Minimise, Close };

// The pane colour a caption button takes on a mouse move: its hover colour while the mouse is
// over it (grey for minimise, red for close), the window's colour once the mouse has left.
// Until the first move both show the grey they are created with.
long CaptionPane(CaptionButton button, bool lMOver);
constexpr long kCaptionStartPane = 15066597; // red 229, green 229, blue 229

struct CaptionButtons {
    kit::TBtnBmp* minimise = nullptr;
    kit::TBtnBmp* close = nullptr;
};

// The minimise and close buttons at the top right of the window, placed from its right edge,
// with the pictures "min.png" and "closew.png" of the image folder (none when missing).
CaptionButtons CreateCaptionButtons(const store::Values& v, kit::TWindow& oWnd);

} // namespace designer
