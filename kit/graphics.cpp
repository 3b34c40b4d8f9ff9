/*
 * Draws GDI+ style outlined and filled round rectangles on a borrowed QPainter. Graphics::New
 * saves the painter's state and shifts its coordinates, DrawRoundRect fills and strokes the path
 * built by RoundRectPath with a Pen, and Destroy puts the state back. The painter must therefore
 * stay active until Destroy or the destructor has run. PaintSerially stands apart: it moves a
 * piece of painting to a pool thread and blocks until it is finished.
 */
#include "kit/graphics.h"

#include <QPainter>
#include <QSemaphore>
#include <QThread>
#include <QThreadPool>
#include <cmath>
#include <exception>

namespace kit {

namespace {

QColor ColorOf(int nTransp, int nRed, int nGreen, int nBlue) {
    // The mask wraps out-of-range values instead of clamping them: 256 becomes 0 and -1 becomes
    // 255.
    return QColor(nRed & 0xFF, nGreen & 0xFF, nBlue & 0xFF, nTransp & 0xFF);
}

double Whole(double v) {
    return std::trunc(v);
}

// An arc of the d-by-d square at (x, y), in GDI+ angles: 0 degrees points right and the sweep
// runs clockwise on screen. Qt counts angles the other way round.
void ArcTo(QPainterPath& path, double x, double y, double d, double startAngle) {
    // A start of 270 degrees becomes -270, which Qt reads as 90, the top of the circle; the sweep
    // of -90 then runs clockwise to the right-hand point.
    path.arcTo(QRectF(Whole(x), Whole(y), Whole(d), Whole(d)), -startAngle, -90.0);
}

} // namespace

Pen& Pen::New(int nTransp, int nRed, int nGreen, int nBlue, double nWidth, bool lRoundCaps) {
    pen_ = QPen(ColorOf(nTransp, nRed, nGreen, nBlue));
    pen_.setWidth(static_cast<int>(std::trunc(nWidth)));
    pen_.setCapStyle(lRoundCaps ? Qt::RoundCap : Qt::FlatCap);
    pen_.setJoinStyle(Qt::MiterJoin);
    valid_ = true;
    return *this;
}

void Pen::SetColor(int nTransp, int nRed, int nGreen, int nBlue) {
    pen_.setColor(ColorOf(nTransp, nRed, nGreen, nBlue));
}

void Pen::Destroy() {
    pen_ = QPen();
    valid_ = false;
}

Graphics& Graphics::New(HDC hDC) {
    // Releases a painter held from an earlier call, so that each save keeps its matching restore.
    Destroy();
    if (hDC == nullptr || !hDC->isActive())
        return *this;
    painter_ = hDC;
    painter_->save();
    painter_->setRenderHint(QPainter::Antialiasing, true);
    // GDI+ puts pixel centres on whole coordinates, Qt on halves: a stroke at GDI+ x = 10 must
    // cover the pixels a Qt stroke at 10.5 covers.
    painter_->translate(0.5, 0.5);
    return *this;
}

void Graphics::Destroy() {
    if (painter_ == nullptr)
        return;
    painter_->restore();
    // Clearing the pointer makes a second Destroy, such as the destructor's after an explicit
    // call, do nothing instead of restoring twice.
    painter_ = nullptr;
}

QPainterPath Graphics::RoundRectPath(double x, double y, double w, double h, double d) {
    QPainterPath path;
    if (d == 0) {
        const double l = Whole(x), t = Whole(y), r = Whole(x + w), b = Whole(y + h);
        path.moveTo(l, t);
        path.lineTo(r, t);
        path.lineTo(r, b);
        path.lineTo(l, b);
        path.closeSubpath();
        return path;
    }
    // The sides stop d short of the corners, but the arcs have a radius of only d / 2. With x = 0,
    // w = 20 and d = 4 the top side runs from 4 to 16 and the arc starts at 18; arcTo adds the
    // line between them.
    path.moveTo(Whole(x + d), Whole(y));
    path.lineTo(Whole(x + w - d), Whole(y));
    ArcTo(path, x + w - d, y, d, 270);
    path.lineTo(Whole(x + w), Whole(y + d));
    path.lineTo(Whole(x + w), Whole(y + h - d));
    ArcTo(path, x + w - d, y + h - d, d, 0);
    path.lineTo(Whole(x + w - d), Whole(y + h));
    path.lineTo(Whole(x + d), Whole(y + h));
    ArcTo(path, x, y + h - d, d, 90);
    path.lineTo(Whole(x), Whole(y + h - d));
    path.lineTo(Whole(x), Whole(y + d));
    ArcTo(path, x, y, d, 180);
    path.closeSubpath();
    return path;
}

void Graphics::DrawRoundRect(const Pen& oPen, const QBrush* oBrush, double nLeft, double nTop,
                             double nWidth, double nHeight, double nRound) {
    if (painter_ == nullptr || !oPen.IsValid())
        return;
    const QPainterPath path = RoundRectPath(nLeft, nTop, nWidth, nHeight, nRound);
    // The fill goes first so that the inner half of the stroke stays visible on top of it.
    if (oBrush != nullptr)
        painter_->fillPath(path, *oBrush);
    painter_->strokePath(path, oPen.qpen());
}

void PaintSerially(const std::function<void()>& work) {
    QThreadPool* pool = QThreadPool::globalInstance();
    if (pool == nullptr || pool->contains(QThread::currentThread())) {
        work();
        return;
    }
    QSemaphore done;
    std::exception_ptr failure;
    // The lambda holds references to this function's locals, so the caller must not leave before
    // done is released.
    const bool started = pool->tryStart([&] {
        try {
            work();
        } catch (...) {
            // An exception must not escape into the pool's thread; it is kept here and thrown
            // again in the caller. Storing it before the release makes it visible after the
            // acquire.
            failure = std::current_exception();
        }
        done.release();
    });
    // A refused tryStart has queued nothing, so running the work here does not run it twice.
    if (!started) {
        work();
        return;
    }
    done.acquire();
    if (failure)
        std::rethrow_exception(failure);
}

} // namespace kit
