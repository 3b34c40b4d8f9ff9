/*
 * Paints a scroll bar in flat colours while QScrollBar keeps handling the mouse, range and value.
 * Each paint asks the style where the arrow buttons and thumb lie, fills the trough first and then
 * draws those parts over it. The order matters, since each fill covers what lies beneath.
 */
#include "kit/xbrwscrollbar.h"

#include <QPainter>
#include <QStyleOptionSlider>

namespace kit {

namespace {

const QColor kTrough(240, 240, 240);
const QColor kButton(225, 225, 225);
const QColor kThumb(192, 192, 192);
const QColor kEdge(160, 160, 160);
const QColor kArrow(96, 96, 96);

// A small solid triangle in the middle of `r`, pointing the given way.
void Arrow(QPainter& p, const QRect& r, Qt::ArrowType way) {
    const QPoint c = r.center();
    // A quarter of the shorter side, at least 2 so that the triangle stays visible: a 16 x 16
    // button gives 4.
    const int s = std::max(2, std::min(r.width(), r.height()) / 4);
    QPolygon tri;
    switch (way) {
    case Qt::UpArrow:
        // With s = 4 the base is 8 pixels across and lies 2 below the centre, and the tip lies 3
        // above it.
        tri << QPoint(c.x() - s, c.y() + s / 2) << QPoint(c.x() + s, c.y() + s / 2)
            << QPoint(c.x(), c.y() - s / 2 - 1);
        break;
    case Qt::DownArrow:
        tri << QPoint(c.x() - s, c.y() - s / 2) << QPoint(c.x() + s, c.y() - s / 2)
            << QPoint(c.x(), c.y() + s / 2 + 1);
        break;
    case Qt::LeftArrow:
        tri << QPoint(c.x() + s / 2, c.y() - s) << QPoint(c.x() + s / 2, c.y() + s)
            << QPoint(c.x() - s / 2 - 1, c.y());
        break;
    // Any other way is drawn as a right arrow.
    default:
        tri << QPoint(c.x() - s / 2, c.y() - s) << QPoint(c.x() - s / 2, c.y() + s)
            << QPoint(c.x() + s / 2 + 1, c.y());
        break;
    }
    p.setPen(Qt::NoPen);
    p.setBrush(kArrow);
    p.drawPolygon(tri);
}

} // namespace

XBrwScrollBar::XBrwScrollBar(Qt::Orientation orientation, QWidget* parent)
    : QScrollBar(orientation, parent) {
    // Qt then does not clear the background before a paint, so paintEvent must cover the whole
    // widget; the trough fill does.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void XBrwScrollBar::paintEvent(QPaintEvent*) {
    QStyleOptionSlider opt;
    // Copies the current range, position and orientation into the option, from which the style
    // works out the parts.
    initStyleOption(&opt);
    QPainter p(this);
    p.fillRect(rect(), kTrough);
    const bool vertical = orientation() == Qt::Vertical;
    // QScrollBar also relies on the style's layout for mouse presses, so the drawn parts match the
    // ones that react.
    auto part = [&](QStyle::SubControl sc) {
        return style()->subControlRect(QStyle::CC_ScrollBar, &opt, sc, this);
    };
    const QRect sub = part(QStyle::SC_ScrollBarSubLine);
    const QRect add = part(QStyle::SC_ScrollBarAddLine);
    for (const QRect& r : {sub, add}) {
        p.fillRect(r, kButton);
        // Pulling the bottom up by height - 1 leaves a single line along the button's top.
        p.fillRect(r.adjusted(0, 0, 0, -(r.height() - 1)), kEdge);
    }
    Arrow(p, sub, vertical ? Qt::UpArrow : Qt::LeftArrow);
    Arrow(p, add, vertical ? Qt::DownArrow : Qt::RightArrow);
    // With nothing to scroll, the thumb is left out.
    if (maximum() > minimum()) {
        const QRect thumb = part(QStyle::SC_ScrollBarSlider).adjusted(1, 1, -1, -1);
        p.fillRect(thumb, kEdge);
        // The inset fill leaves one pixel of the edge colour showing as the thumb's outline.
        p.fillRect(thumb.adjusted(1, 1, -1, -1), kThumb);
    }
}

} // namespace kit
