/*
 * Computes where rows, columns, cell texts, buttons and dialogs lie, from numbers alone and
 * without stored state. The frame settings give the first row and column, from which the cell
 * rectangles follow; the text area is cut out of a cell, and the button is placed from the text
 * area's right edge. Drawing and mouse handling agree only if both take their places from the same
 * settings.
 */
#include "kit/xbrwgeometry.h"

#include <algorithm>

namespace kit {

int XBrwFirstRowTop(const XBrwFrame& f) {
    if (f.lHeader)
        return f.nHeaderHeight;
    return f.lDrawBorder ? 1 : 0;
}

int XBrwRecSelWidth(const XBrwFrame& f) {
    return f.lRecordSelector ? std::max(kRecSelMinWidth, f.nRecSelWidth) : 0;
}

int XBrwFirstColX(const XBrwFrame& f) {
    if (f.lRecordSelector)
        return XBrwRecSelWidth(f);
    return f.lDrawBorder ? 1 : 0;
}

int XBrwFullRows(const XBrwFrame& f) {
    // Guards the division below against a row height of 0.
    if (f.nRowHeight <= 0)
        return 1;
    return std::max(1, (f.nClientHeight - XBrwFirstRowTop(f)) / f.nRowHeight);
}

int XBrwVisibleRows(const XBrwFrame& f) {
    if (f.nRowHeight <= 0)
        return 1;
    const int space = f.nClientHeight - XBrwFirstRowTop(f);
    // Rounds up so that a cut row counts: with 85 pixels of space and rows of 20, 104 / 20 gives 5
    // visible rows, while XBrwFullRows gives 4.
    return std::max(1, (space + f.nRowHeight - 1) / f.nRowHeight);
}

std::vector<XBrwColumnPlace> XBrwColumnPlaces(const XBrwFrame& f, const std::vector<int>& widths,
                                              int nStretch) {
    std::vector<XBrwColumnPlace> places;
    int x = XBrwFirstColX(f);
    for (size_t i = 0; i < widths.size(); ++i) {
        int w = widths[i];
        // Stretching can widen a column but not narrow it below its own width.
        if (static_cast<int>(i) == nStretch)
            w = std::max(w, f.nClientWidth - x - (f.lDrawBorder ? 1 : 0));
        places.push_back({x, w});
        // Two pixels separate neighbours: a column at 25, 100 wide, puts the next at 127.
        x += w + 2;
    }
    return places;
}

XBrwRect XBrwCellCoor(const XBrwFrame& f, int nRow, int x, int w) {
    const int top = (nRow - 1) * f.nRowHeight + XBrwFirstRowTop(f);
    // Bottom and right are the last pixels inside: with a header of 20 and rows of 20, row 2 runs
    // from 40 to 59.
    return {top, x, top + f.nRowHeight - 1, x + w - 1};
}

int XBrwCellHeight(int nRowHeight, int nRowDividerStyle, bool lPicture) {
    if (nRowDividerStyle > 0)
        return nRowHeight - (nRowDividerStyle >= 5 ? 2 : 1);
    return lPicture ? nRowHeight - 4 : nRowHeight;
}

XBrwRect XBrwTextArea(int T, int L, int W, int nRowHeight, int nRowDividerStyle, bool lPicture,
                      int nClientWidth, bool lButton) {
    const int H = XBrwCellHeight(nRowHeight, nRowDividerStyle, lPicture);
    int right = std::min(L + W - 3, nClientWidth - 4);
    // With L = 25, W = 100 and a wide client area, right is 122, or 107 with a button;
    // XBrwButtonRect then spans 112 to 122.
    if (lButton)
        right -= kCellButtonWidth + 5;
    return {T + 2, L + 3, T + H - 2, right};
}

XBrwRect XBrwButtonRect(const XBrwRect& aTextArea, int T, int H) {
    const int left = aTextArea[3] + 5;
    return {T + 1, left, T + H - 1, left + kCellButtonWidth};
}

QPoint XBrwAnchorPoint(const QRect& cell, const QSize& size, const QRect& screen) {
    // Multiplying before dividing keeps the whole-number result exact to the pixel: a height of
    // 1080 gives 1026.
    const int limitY = screen.top() + screen.height() * 95 / 100;
    const int limitX = screen.left() + screen.width() * 95 / 100;
    int y = cell.bottom() + 1;
    if (y + size.height() > limitY) {
        y = cell.top() - size.height();
        // With no room above either, the dialog ends at the limit and may cover the cell.
        if (y < screen.top())
            y = limitY - size.height();
    }
    int x = cell.left() - 2;
    if (x + size.width() > limitX)
        x = limitX - size.width();
    return {x, y};
}

} // namespace kit
