#pragma once
#include "kit/hdc.h"

#include <QColor>
#include <QRect>
#include <array>
#include <memory>
#include <string>

namespace kit {

// A rectangle of the drawing surface as GDI takes it: {top, left, bottom, right}. Operations
// that fill it or draw text into it cover the pixels from left to right - 1 and from top to
// bottom - 1.
using Rect = std::array<int, 4>;

// The same pixels as a QRect: left, top, right - left wide, bottom - top high.
inline QRect ToQRect(const Rect& r) {
    return QRect(r[1], r[0], r[3] - r[1], r[2] - r[0]);
}

// A solid GDI brush; null once deleted.
struct SolidBrush {
    QColor colour;
};
using HBRUSH = std::unique_ptr<SolidBrush>;

// The colour number a failed GETPIXEL gives (GDI's CLR_INVALID).
inline constexpr long CLR_INVALID = 0xFFFFFFFFL;

HBRUSH CREATESOLIDBRUSH(long nColor);
void DELETEOBJECT(HBRUSH& hBrush);

// Fills the rectangle, right and bottom edges excluded. A null brush fills nothing.
void FILLRECT(HDC hDC, const Rect& aRect, const HBRUSH& hBrush);

// Draws the text (UTF-8) into the rectangle with the surface's current font and pen colour,
// background left as it is. nFormat holds Qt alignment and text flags (Qt::AlignLeft,
// Qt::AlignVCenter, Qt::TextSingleLine, ...). Like DrawTextEx without DT_NOCLIP the text is
// clipped to the rectangle.
void DRAWTEXTEX(HDC hDC, const std::string& cText, const Rect& aRect, int nFormat);

// The colour number (0x00BBGGRR) of the surface's pixel at (x, y) in the painter's
// coordinates; CLR_INVALID outside the surface or on a surface that is not an image.
long GETPIXEL(HDC hDC, int x, int y);

} // namespace kit
