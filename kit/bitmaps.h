#pragma once
#include "kit/hdc.h"

#include <QImage>
#include <memory>
#include <string>

namespace kit {

// A 32-bit bitmap as the bitmap functions hand it round; null when nothing was loaded or once
// deleted. A loaded picture is held as ARGB, every pixel opaque (its colours over opaque black);
// a bitmap of 32-bit RGB format stands for one whose alpha bytes GDI holds as 0.
using HBITMAP = std::unique_ptr<QImage>;

// The path of an existing file: `cPath` itself, or else the same path with its folders and name
// matched without regard to case ('\' and '/' both separate folders). "" when there is none.
std::string FindFileNoCase(const std::string& cPath);

// A picture as buttons and tabs draw it, premultiplied ARGB: one with an alpha channel as it is,
// one without with its top-left colour left out (the key colour of icon bitmaps).
QImage KeyedByCorner(const QImage& source);

// Loads a JPG, PNG, BMP or any other picture Qt reads into a 32-bit bitmap, converted over opaque
// black: transparent parts of a picture become black and every alpha byte is 255. With lAlpha
// false the bitmap is 32-bit RGB (no alpha bytes at all). Null for a missing or unreadable file.
HBITMAP GDIP_IMAGEFROMFILE(const std::string& cFile, bool lAlpha = true);

int NBMPWIDTH(const HBITMAP& hBmp);
int NBMPHEIGHT(const HBITMAP& hBmp);

// Bits per pixel of the screen: 32 for a true-colour screen (X11 keeps depth 24 in 32-bit
// pixels), else its depth.
int ScreenBitsPerPixel();
// Tests only: the screen's bits per pixel as ScreenBitsPerPixel gives them; 0 for the real one.
void SetScreenBitsPerPixel(int nBits);

// True when any pixel's alpha byte is not 0; false on a screen of fewer than 32 bits per pixel.
// A loaded picture is opaque, so on a 32-bit screen this holds for every one.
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
