/*
 * Puts fixed labels on the window from one table: CreateLegend walks kLegend and makes a
 * transparent label per row, with the row's title flag choosing both font and colour. The window
 * is the parent of each label, so no pointer is kept here. The fonts should exist by then, since a
 * label gets a raw pointer to a font that v still owns.
 */
#include "designer/legend.h"

#include "kit/tfont.h"
#include "kit/tsay.h"
#include "kit/twindow.h"

#include <memory>

namespace designer {

namespace {

constexpr long kTitleColour = 255; // red
constexpr long kTextColour = 0;

struct LegendLine {
    int top, left;
    const char* text;
    bool title;                // oFontTitle in red, else oFontBold in black
    // Rows that leave these out get 0; a new field belongs after them with a default, or the
    // positional rows below would shift.
    int width = 0, height = 0; // 0: the size of the text in its font
};

constexpr LegendLine kLegend[] = {
    {50, 910, "aShowBord[11]", true},
    {75, 910, "Border Yes / No", false},
    {100, 910, "aBordStyle[11]", true, 120, 20},
    {125, 910, "0 = cellines", false},
    {145, 910, "1 = inside cell", false},
    {165, 910, "2 = outside cell", false},
    {185, 910, "3 = glow", false, 120, 20},
    {210, 910, "aPensize[11]", true},
    {235, 910, "2, 4, 6", false},
    {260, 910, "aRGBColor[11]", true},
    {285, 910, "Color - selection", false},
    {310, 910, "aTranpL[11]", true},
    {335, 910, "100, 140, 180", false},
    {355, 910, "220, 255", false},
    {380, 910, "aRound[11]", true},
    {405, 910, "0, 5, 10", false},
    {430, 910, "aTextCol[11]", true},
    {455, 910, "Color - selection", false},
    {480, 920, "Background", true, 120, 25},
};

} // namespace

void CreateLegend(const store::Values& v, kit::TWindow& oWnd) {
    for (const LegendLine& line : kLegend) {
        const kit::TFont* font = (line.title ? v.oFontTitle : v.oFontBold).get();
        auto* say =
            new kit::TSay(&oWnd, line.top, line.left, line.text, font, line.width, line.height);
        say->SetColor(line.title ? kTitleColour : kTextColour);
        say->SetTransparent(true);
    }
}

} // namespace designer
