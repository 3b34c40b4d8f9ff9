#include "paint/draw_outlines.h"

#include "kit/graphics.h"

namespace paint {

void DRAW_OUTLINES(kit::HDC hDC, const Outlines& aOutlines) {
    if (aOutlines.empty())
        return;
    // Thin outlines round a large control are many short spans: fill them in one thread.
    kit::PaintSerially([&] {
        kit::Graphics oGraphics;
        oGraphics.New(hDC);
        const Outline& first = aOutlines.front();
        kit::Pen oPen;
        oPen.New(first.alpha, first.red, first.green, first.blue, first.pen);
        for (size_t i = 0; i < aOutlines.size(); ++i) {
            const Outline& o = aOutlines[i];
            if (i > 0)
                oPen.SetColor(o.alpha, o.red, o.green, o.blue);
            oGraphics.DrawRoundRect(oPen, nullptr, o.x, o.y, o.width, o.height, o.d);
        }
        oPen.Destroy();
        oGraphics.Destroy();
    });
}

} // namespace paint
