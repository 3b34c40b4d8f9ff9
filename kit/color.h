#pragma once
#include "kit/color_number.h"

#include <QColor>

namespace kit {

inline QColor ColorFromNumber(long colour) {
    return QColor(nRGBRed(colour), nRGBGreen(colour), nRGBBlue(colour));
}

inline long NumberFromColor(const QColor& c) {
    return static_cast<long>(c.red()) | (static_cast<long>(c.green()) << 8) |
           (static_cast<long>(c.blue()) << 16);
}

// The colour number of red, green and blue.
inline long nRGB(int r, int g, int b) {
    return NumberFromColor(QColor(r, g, b));
}

} // namespace kit
