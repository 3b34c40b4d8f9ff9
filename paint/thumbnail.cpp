/*
 * Fits a picture into a cell and paints it by one of two routes, chosen by whether the loaded
 * bitmap has alpha. THUMB_FIT keeps fractions, which DrawThumbnail cuts to whole pixels.
 */
#include "paint/thumbnail.h"

#include "kit/bitmaps.h"
#include "kit/gdi.h"

namespace paint {

ThumbFit THUMB_FIT(const Rect& aArea, double bw, double bh) {
    // Keeps the divisions below from dividing by zero.
    if (bw <= 0 || bh <= 0)
        return {};
    const auto [t, l, b, r] = aArea;
    const double top = t, left = l - 5;
    const double h = b - top, w = r - left;
    const double zx = w / bw, zy = h / bh;
    // A 200 x 100 picture in {0, 5, 50, 80} has factors 0.4 and 0.5; 0.4 gives 80 x 40 at y 5.
    const double z = zx <= zy ? zx : zy;
    const double nw = bw * z, nh = bh * z;
    return ThumbFit{left, top + (h - nh) / 2, nw, nh};
}

std::string TrimmedName(const std::string& cText) {
    const auto first = cText.find_first_not_of(' ');
    // A cell of blanks only gives an empty name, for which DRAWIMG draws nothing.
    if (first == std::string::npos)
        return "";
    return cText.substr(first, cText.find_last_not_of(' ') - first + 1);
}

void DrawThumbnail(const std::string& cFile, kit::HDC hDC, const Rect& aArea, int& nAlphaLevel) {
    if (kit::FindFileNoCase(cFile).empty())
        return;
    kit::HBITMAP hBmp = kit::GDIP_IMAGEFROMFILE(cFile, true);
    const int bw = kit::NBMPWIDTH(hBmp), bh = kit::NBMPHEIGHT(hBmp);
    if (bw <= 0 || bh <= 0)
        return; // exists but is no readable picture
    const ThumbFit fit = THUMB_FIT(aArea, bw, bh);
    const int x = static_cast<int>(fit.x), y = static_cast<int>(fit.y);
    const int nw = static_cast<int>(fit.width), nh = static_cast<int>(fit.height);
    if (kit::HASALPHA(hBmp)) {
        // Set through the reference, so DRAWIMG can store it back in the column.
        nAlphaLevel = 255;
        kit::HBITMAP hResized = kit::RESIZEIMG(hBmp, nw, nh);
        kit::DELETEOBJECT(hBmp);
        kit::ABPAINT(hDC, x, y, hResized, nAlphaLevel);
        kit::DELETEOBJECT(hResized);
    } else {
        // Read before painting, since the picture may cover that pixel.
        const long nKey = kit::GETPIXEL(hDC, 0, 0);
        kit::TRANSBMP(hBmp, bw, bh, nKey, hDC, x, y, nw, nh);
        kit::DELETEOBJECT(hBmp);
    }
}

} // namespace paint
