/*
 * Builds a rounded rectangle row by row: each pixel row is cut back at both ends by the corner
 * ellipse, and the remaining spans become the region. An empty or reversed rectangle gives an
 * empty region.
 */
#include "kit/roundregion.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace kit {

QRegion CreateRoundRectRgn(int x1, int y1, int x2, int y2, int w, int h) {
    if (x2 <= x1 || y2 <= y1)
        return QRegion();
    // Corners wider or higher than the rectangle shrink to fit it; the sign of w and h is ignored.
    const double rx = std::min(std::abs(w), x2 - x1) / 2.0;
    const double ry = std::min(std::abs(h), y2 - y1) / 2.0;
    std::vector<QRect> rows;
    for (int y = y1; y < y2; ++y) {
        const double yc = y + 0.5;
        double dy = 0;
        if (yc < y1 + ry)
            dy = y1 + ry - yc;
        else if (yc > y2 - ry)
            dy = yc - (y2 - ry);
        double inset = 0;
        if (dy > 0 && ry > 0 && rx > 0) {
            const double t = dy / ry;
            if (t >= 1)
                continue;
            // For a 20 by 20 rectangle at 0 with corners of 6, row 0 has dy = 2.5 and t = 0.83, so
            // the inset is about 1.34 and pixels 1 to 18 remain.
            inset = rx - rx * std::sqrt(1 - t * t);
        }
        const int first = static_cast<int>(std::ceil(x1 + inset - 0.5));
        const int last = static_cast<int>(std::floor(x2 - inset - 0.5));
        if (last < first)
            continue;
        // Runs of equal rows become one rectangle.
        if (!rows.empty() && rows.back().left() == first && rows.back().right() == last &&
            rows.back().bottom() == y - 1)
            rows.back().setBottom(y);
        else
            rows.emplace_back(QPoint(first, y), QPoint(last, y));
    }
    QRegion region;
    // setRects needs rectangles that do not overlap, sorted from top to bottom, which is the order
    // the loop makes them in.
    region.setRects(rows.data(), static_cast<int>(rows.size()));
    return region;
}

} // namespace kit
