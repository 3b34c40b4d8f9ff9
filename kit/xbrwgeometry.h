#pragma once
#include <QPoint>
#include <QRect>
#include <QSize>
#include <array>
#include <vector>

namespace kit {

// {top, left, bottom, right} in pixels of the grid's client area.
using XBrwRect = std::array<int, 4>;

// The smallest record-selector width a grid uses.
inline constexpr int kRecSelMinWidth = 25;
// Width of a cell button that carries no picture.
inline constexpr int kCellButtonWidth = 10;

// The grid's settings that place its rows and columns; the rest of its geometry follows.
struct XBrwFrame {
    int nClientWidth = 0;
    int nClientHeight = 0;
    bool lHeader = true;
    int nHeaderHeight = 0;
    bool lRecordSelector = true;
    int nRecSelWidth = kRecSelMinWidth;
    bool lDrawBorder = false;
    int nRowHeight = 20;
};

// Top of the first data row: the header height, or without header 1 on a grid that draws its
// own frame, else 0.
int XBrwFirstRowTop(const XBrwFrame& f);
// Left edge of the first shown column: the record-selector width (at least 25), or without
// selector 1 on a grid with its own frame, else 0.
int XBrwFirstColX(const XBrwFrame& f);
// The record-selector width as drawn, 0 without selector.
int XBrwRecSelWidth(const XBrwFrame& f);

// Rows that fit whole below the header (at least 1), and rows that show at all (the last one
// possibly cut by the bottom edge).
int XBrwFullRows(const XBrwFrame& f);
int XBrwVisibleRows(const XBrwFrame& f);

// x and width of each column from the first shown one on; those that start at or beyond the
// client width are not shown. nStretch is the place (0-based, in `widths`) of the column that
// widens to reach the right edge (less the frame), or -1 for none.
struct XBrwColumnPlace {
    int x = 0;
    int width = 0;
};
std::vector<XBrwColumnPlace> XBrwColumnPlaces(const XBrwFrame& f, const std::vector<int>& widths,
                                              int nStretch);

// The cell of screen row nRow (1-based) in a column at x, w wide.
XBrwRect XBrwCellCoor(const XBrwFrame& f, int nRow, int x, int w);

// Height of a cell's painted back: the row height less the row divider (1 pixel, 2 for styles 5
// and above); on a grid with a background picture and no row dividers, the row height less 4.
int XBrwCellHeight(int nRowHeight, int nRowDividerStyle, bool lPicture);

// The rectangle a cell's text is drawn into: {T + 2, L + 3, T + H - 2, L + W - 3} with H the
// cell height above; the right edge cut to the client width - 4, then, with a cell button, moved
// 15 pixels further left (to the button's left edge - 5).
XBrwRect XBrwTextArea(int T, int L, int W, int nRowHeight, int nRowDividerStyle, bool lPicture,
                      int nClientWidth, bool lButton);
// The cell button: 10 pixels wide, 5 pixels right of the text area's right edge, within the
// cell's height.
XBrwRect XBrwButtonRect(const XBrwRect& aTextArea, int T, int H);

// Where a dialog of `size` goes when anchored to a cell whose screen rectangle is `cell`: just
// below the cell at its left edge - 2; when its bottom would pass 95 % of the screen height it
// goes above the cell, or ends at 95 % when it has no room there; when its right edge would pass
// 95 % of the screen width it ends there.
QPoint XBrwAnchorPoint(const QRect& cell, const QSize& size, const QRect& screen);

} // namespace kit
