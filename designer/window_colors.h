#pragma once

namespace designer {

// Colour numbers (0x00BBGGRR) of the main window.
constexpr long kWindowText = 0;
constexpr long kWindowBack = 16769990; // red 198, green 227, blue 255

} // namespace designer
