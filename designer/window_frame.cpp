/*
 * Shapes the window and paints its frame. DRAWROUND cuts the region from the size at the moment of
 * the call, while DRAWBORDER leaves a callback that measures the window again at each paint.
 */
#include "designer/window_frame.h"

#include "kit/graphics.h"
#include "kit/roundregion.h"
#include "kit/twindow.h"

namespace designer {

// For a window of 800 x 600 this gives a rectangle at (2, 2) of 794 x 595, so its far edges lie at
// 796 and 597.
paint::Outline BorderOutline(int W, int H, int nRound) {
    paint::Outline o;
    o.x = 2;
    o.y = 2;
    o.width = W - 6;
    o.height = H - 5;
    o.d = nRound;
    o.pen = 5;
    o.red = 0;
    o.green = 128;
    o.blue = 255;
    o.alpha = 200;
    return o;
}

void DRAWROUND(kit::TWindow& oWnd, int nRound) {
    const int W = oWnd.nWidth();
    const int H = oWnd.nHeight();
    // Right and bottom edges of the region are exclusive: (W, H + 1) covers the whole window.
    oWnd.SetRegion(kit::CreateRoundRectRgn(0, 0, W, H + 1, nRound, nRound));
}

void DRAWBORDER(kit::TWindow& oWnd, int nRound) {
    kit::TWindow* w = &oWnd;
    oWnd.bPainted = [w, nRound](kit::HDC hDC) {
        const paint::Outline o = BorderOutline(w->nWidth(), w->nHeight(), nRound);
        kit::Graphics graphics;
        graphics.New(hDC);
        kit::Pen pen;
        pen.New(o.alpha, o.red, o.green, o.blue, o.pen, true);
        graphics.DrawRoundRect(pen, nullptr, o.x, o.y, o.width, o.height, o.d);
        pen.Destroy();
        graphics.Destroy();
    };
    // Setting the callback draws nothing by itself; this asks for the first paint that uses it.
    oWnd.update();
}

} // namespace designer
