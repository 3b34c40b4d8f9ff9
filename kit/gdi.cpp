/*
 * Gives GDI-style calls a Qt body: brushes are heap objects owned by their handles, while fills,
 * text and pixel reads go through the painter passed in. A null or inactive painter, or an empty
 * or reversed rectangle, draws nothing.
 */
#include "kit/gdi.h"

#include "kit/color.h"

#include <QImage>
#include <QPainter>

namespace kit {

HBRUSH CREATESOLIDBRUSH(long nColor) {
    return std::make_unique<SolidBrush>(SolidBrush{ColorFromNumber(nColor)});
}

void DELETEOBJECT(HBRUSH& hBrush) {
    hBrush.reset();
}

void FILLRECT(HDC hDC, const Rect& aRect, const HBRUSH& hBrush) {
    if (hDC == nullptr || !hDC->isActive() || !hBrush)
        return;
    const QRect r = ToQRect(aRect);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    hDC->fillRect(r, hBrush->colour);
}

void DRAWTEXTEX(HDC hDC, const std::string& cText, const Rect& aRect, int nFormat) {
    if (hDC == nullptr || !hDC->isActive())
        return;
    const QRect r = ToQRect(aRect);
    if (r.width() <= 0 || r.height() <= 0)
        return;
    // The saved state undoes the narrowed clip afterwards; intersecting it keeps a clip the caller
    // has set in force.
    hDC->save();
    hDC->setClipRect(r, Qt::IntersectClip);
    hDC->drawText(r, nFormat, QString::fromStdString(cText));
    hDC->restore();
}

long GETPIXEL(HDC hDC, int x, int y) {
    if (hDC == nullptr || !hDC->isActive())
        return CLR_INVALID;
    const auto* image = dynamic_cast<const QImage*>(hDC->device());
    if (image == nullptr)
        return CLR_INVALID;
    // The image is indexed in device pixels: under a translation of (10, 5), the point (2, 3)
    // reads pixel (12, 8).
    const QPoint p = hDC->deviceTransform().map(QPoint(x, y));
    if (!image->valid(p))
        return CLR_INVALID;
    return NumberFromColor(image->pixelColor(p));
}

} // namespace kit
