/*
 * Ties the mouse capture to presses near the window's edges, measuring the window anew at each
 * press.
 */
#include "designer/window_mouse.h"

#include "kit/twindow.h"

namespace designer {

bool CapturesMouse(int nRow, int nCol, int W, int H) {
    if (nRow < 25)
        return true;
    // At 800 x 600, row 300 captures from column 776 on, and row 576 captures at every column.
    return nRow > 25 && (nCol > W - 25 || nRow > H - 25);
}

void InstallMouseRules(kit::TWindow& oWnd) {
    kit::TWindow* w = &oWnd;
    oWnd.bLClicked = [w](int nRow, int nCol) {
        if (CapturesMouse(nRow, nCol, w->nWidth(), w->nHeight()))
            w->Capture();
    };
    oWnd.bLButtonUp = [w](int, int) { w->ReleaseCapture(); };
}

} // namespace designer
