#pragma once
#include "kit/color.h"
#include "kit/txbrowse.h"

#include <QImage>
#include <memory>
#include <string>
#include <vector>

namespace txbrowsetest {

// A grid without window border and scroll bars, so that widget and client pixels coincide.
inline std::unique_ptr<kit::TXBrowse> PlainGrid(int width, int height) {
    auto g = std::make_unique<kit::TXBrowse>(nullptr, 0, 0, width, height);
    g->lBorder = false;
    g->lHScroll = false;
    g->lVScroll = false;
    return g;
}

// Rows of blank texts, `cols` fields each.
inline std::vector<std::vector<dbf::Value>> BlankRows(int rows, int cols) {
    return std::vector<std::vector<dbf::Value>>(rows, std::vector<dbf::Value>(cols, ""));
}

// What the grid shows, in client pixels.
inline QImage Shot(kit::TXBrowse& g) {
    return g.grab().toImage().copy(g.ClientRect());
}

inline long Pixel(const QImage& img, int x, int y) {
    return kit::NumberFromColor(img.pixelColor(x, y));
}

} // namespace txbrowsetest
