/*
 * Turns a list of colour bands into one colour per pixel row, then paints each as a strip one
 * pixel high. PaintFace leaves all sizing and blending to FaceRows, which gives no rows, and so no
 * painting, for an empty face or a height of zero or less.
 */
#include "kit/gradientface.h"

#include "kit/color.h"

#include <QPainter>
#include <QRect>
#include <algorithm>
#include <cmath>

namespace kit {

namespace {

int Mix(int from, int to, double t) {
    return static_cast<int>(std::lround(from + (to - from) * t));
}

} // namespace

std::vector<QColor> FaceRows(const Face& face, int height) {
    std::vector<QColor> rows;
    if (height <= 0 || face.empty())
        return rows;
    rows.reserve(static_cast<size_t>(height));
    for (size_t i = 0; i < face.size() && static_cast<int>(rows.size()) < height; ++i) {
        const int left = height - static_cast<int>(rows.size());
        const bool last = i + 1 == face.size();
        // With height 10 and splits 0.25 and 0.75, the first band gets 2 rows and the last the
        // other 8. The clamp stops splits that add up to more than 1 from overrunning the height.
        const int band =
            last ? left : std::clamp(static_cast<int>(face[i].split * height), 0, left);
        const QColor top = ColorFromNumber(face[i].top);
        const QColor bottom = ColorFromNumber(face[i].bottom);
        for (int r = 0; r < band; ++r) {
            // A band of 5 rows steps through 0, 0.25, 0.5, 0.75 and 1; a single row takes the top
            // colour, which avoids dividing by zero.
            const double t = band > 1 ? static_cast<double>(r) / (band - 1) : 0.0;
            rows.emplace_back(Mix(top.red(), bottom.red(), t), Mix(top.green(), bottom.green(), t),
                              Mix(top.blue(), bottom.blue(), t));
        }
    }
    return rows;
}

void PaintFace(QPainter& painter, const QRect& area, const Face& face) {
    const std::vector<QColor> rows = FaceRows(face, area.height());
    for (int r = 0; r < static_cast<int>(rows.size()); ++r)
        painter.fillRect(QRect(area.left(), area.top() + r, area.width(), 1), rows[r]);
}

} // namespace kit
