#pragma once
#include <QColor>

namespace kit {

// Colour numbers as the tool stores them: 0x00BBGGRR.
inline int nRGBRed(long colour) {
    return static_cast<int>(colour & 0xFF);
}
inline int nRGBGreen(long colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
inline int nRGBBlue(long colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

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
