#pragma once
#include "kit/hdc.h"

#include <QImage>
#include <memory>
#include <string>

namespace kit {

// A 32-bit bitmap as the bitmap functions hand it round; null when nothing was loaded or once
// deleted. A picture with an alpha channel is held as premultiplied ARGB (its colours over
// opaque black, its alpha kept); one without is held as 32-bit RGB, whose alpha bytes GDI holds
// as 0.
using HBITMAP = std::unique_ptr<QImage>;

// The path of an existing file: `cPath` itself, or else the same path with its folders and name
// matched without regard to case ('\' and '/' both separate folders). "" when there is none.
std::string FindFileNoCase(const std::string& cPath);

// A picture as buttons and tabs draw it, premultiplied ARGB: one with an alpha channel as it is,
// one without with its top-left colour left out (the key colour of icon bitmaps).
QImage KeyedByCorner(const QImage& source);

// Loads a JPG, PNG, BMP or any other picture Qt reads into a 32-bit bitmap. With lAlpha false
// the alpha channel is dropped (the picture over opaque black). Null for a missing or unreadable
// file.
HBITMAP GDIP_IMAGEFROMFILE(const std::string& cFile, bool lAlpha = true);

int NBMPWIDTH(const HBITMAP& hBmp);
int NBMPHEIGHT(const HBITMAP& hBmp);

// True when any pixel's alpha byte is not 0.
bool HASALPHA(const HBITMAP& hBmp);

// A new bitmap of nWidth x nHeight, nearest neighbour; the source stays. Null for an empty size.
HBITMAP RESIZEIMG(const HBITMAP& hBmp, int nWidth, int nHeight);

// Blends the bitmap at (x, y) in its own size with its per-pixel alpha and the constant opacity
// nAlpha (0 to 255).
void ABPAINT(HDC hDC, int x, int y, const HBITMAP& hBmp, int nAlpha);

// Draws the top-left nBmpWidth x nBmpHeight pixels of the bitmap stretched into nWidth x nHeight
// at (x, y), dropping or repeating pixels (no smoothing), and leaves out the pixels whose colour
// is nKeyColor (0x00BBGGRR); a key beyond 0x00FFFFFF (CLR_INVALID) leaves none out.
void TRANSBMP(const HBITMAP& hBmp, int nBmpWidth, int nBmpHeight, long nKeyColor, HDC hDC, int x,
              int y, int nWidth, int nHeight);

void DELETEOBJECT(HBITMAP& hBmp);

} // namespace kit
