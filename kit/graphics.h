#pragma once
#include "kit/hdc.h"

#include <QBrush>
#include <QPainterPath>
#include <QPen>
#include <functional>

namespace kit {

// A GDI+ style pen: colour with alpha, a whole-pixel width, flat caps (round when asked) and
// mitred joins. The width is truncated toward zero when the pen is made and stays when the pen
// is recoloured.
class Pen {
public:
    Pen& New(int nTransp, int nRed, int nGreen, int nBlue, double nWidth = 1,
             bool lRoundCaps = false);
    // Alpha, red, green and blue each take their lowest 8 bits.
    void SetColor(int nTransp, int nRed, int nGreen, int nBlue);
    void Destroy();

    bool IsValid() const { return valid_; }
    int nWidth() const { return static_cast<int>(pen_.width()); }
    QColor Color() const { return pen_.color(); }
    const QPen& qpen() const { return pen_; }

private:
    QPen pen_;
    bool valid_ = false;
};

// A GDI+ style graphics object on the surface being painted: anti-aliased, pixel unit. It saves
// the painter's state when made and restores it when destroyed, so nothing it sets leaks into
// the rest of the paint.
class Graphics {
public:
    Graphics() = default;
    ~Graphics() { Destroy(); }
    Graphics(const Graphics&) = delete;
    Graphics& operator=(const Graphics&) = delete;

    Graphics& New(HDC hDC);
    void Destroy();
    bool IsValid() const { return painter_ != nullptr; }

    // Strokes (and fills, when a brush is given) the closed rounded figure of RoundRectPath.
    void DrawRoundRect(const Pen& oPen, const QBrush* oBrush, double nLeft, double nTop,
                       double nWidth, double nHeight, double nRound = 8);

    // The figure DrawRoundRect draws, in GDI+ coordinates (pixel centres on whole numbers): with
    // nRound 0 the rectangle, otherwise the four sides and four quarter arcs of a nRound square,
    // side by side and arc by arc clockwise from the top side, each joined to the next by a
    // straight line and closed. Every side end point and every arc square's x, y, width and
    // height is truncated toward zero.
    static QPainterPath RoundRectPath(double nLeft, double nTop, double nWidth, double nHeight,
                                      double nRound);

private:
    HDC painter_ = nullptr;
};

// Runs a piece of painting so that Qt fills all of it in one thread. Qt's raster engine hands a
// fill of more than about 96 spans to the global thread pool in pieces of 64 spans and waits for
// them; for thin outlines round a large rectangle that hand-over costs ten times the painting.
// A fill started on a pool thread is done in place, so the work runs on one pool thread while
// the caller waits (or in place when no pool thread is free). The work must not paint on any
// other painter at the same time.
void PaintSerially(const std::function<void()>& work);

} // namespace kit
