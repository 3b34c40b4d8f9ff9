#pragma once

namespace kit {

// Colour numbers as the tool stores them: 0x00BBGGRR. Kept free of Qt so that geometry code
// can split a colour without a drawing surface.
inline int nRGBRed(long colour) {
    return static_cast<int>(colour & 0xFF);
}
inline int nRGBGreen(long colour) {
    return static_cast<int>((colour >> 8) & 0xFF);
}
inline int nRGBBlue(long colour) {
    return static_cast<int>((colour >> 16) & 0xFF);
}

} // namespace kit
