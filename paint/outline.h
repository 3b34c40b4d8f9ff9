#pragma once
#include <array>
#include <vector>

namespace paint {

// A rectangle of the drawing surface: {top, left, bottom, right}, as the grid gives a cell's
// coordinates and its text area.
using Rect = std::array<int, 4>;

// One stroked rounded rectangle: where it lies (x and y may end in .5), its corner size d, its
// pen width (may end in .5; the stroke truncates it) and its colour with alpha (255 opaque).
struct Outline {
    double x = 0, y = 0, width = 0, height = 0, d = 0;
    double pen = 0;
    int red = 0, green = 0, blue = 0, alpha = 255;
    bool operator==(const Outline&) const = default;
};

using Outlines = std::vector<Outline>;

} // namespace paint
