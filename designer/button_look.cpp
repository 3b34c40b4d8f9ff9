#include "designer/button_look.h"

namespace designer {

namespace {

constexpr long kBlue = 16757350; // red 102, green 178, blue 255
constexpr long kRed = 6711039;   // red 255, green 102, blue 102
constexpr long kWhite = 16777215;
constexpr long kTipBack = 14089979; // red 251, green 254, blue 214

} // namespace

kit::Face GradientFace(double split, bool lInvert) {
    const long edge = lInvert ? kRed : kBlue;
    return {{split, edge, kWhite}, {split, kWhite, edge}};
}

kit::ToolTip ButtonToolTip(const std::string& text, const std::string& title) {
    return {text, title, 1, 0, kTipBack};
}

} // namespace designer
