/*
 * Builds a new image of exactly the area's size from a picture, by stretching, filling or tiling.
 * A mode other than stretch or fill ends in tiling.
 */
#include "kit/xbrwbackground.h"

#include <QPainter>
#include <algorithm>

namespace kit {

QImage XBrwBackgroundImage(const QImage& picture, int nMode, const QSize& area) {
    if (picture.isNull() || area.isEmpty())
        return {};
    const QImage pic = picture.convertToFormat(QImage::Format_RGB32);
    if (nMode == kBackStretch)
        return pic.scaled(area, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    if (nMode == kBackFill) {
        // A 100 x 50 picture on a 200 x 200 area has the factors 2 and 4; 4 wins, giving 400 x
        // 200, of which the left 200 columns are kept.
        const double f = std::max(static_cast<double>(area.width()) / pic.width(),
                                  static_cast<double>(area.height()) / pic.height());
        // The factor's own side reaches the area exactly; rounding must never leave a gap.
        const int w = std::max(area.width(), static_cast<int>(pic.width() * f));
        const int h = std::max(area.height(), static_cast<int>(pic.height() * f));
        return pic.scaled(w, h, Qt::IgnoreAspectRatio, Qt::FastTransformation)
            .copy(0, 0, area.width(), area.height());
    }
    QImage tiled(area, QImage::Format_RGB32);
    QPainter p(&tiled);
    // A picture brush repeats from the painter's origin, here the image's top-left corner.
    p.fillRect(tiled.rect(), QBrush(pic));
    return tiled;
}

} // namespace kit
