/*
 * Loads a picture and paints it, scaled at paint time, inside a black border. The loaded picture
 * keeps its full size and FitRect is worked out anew in each paint, so resizing the view loses no
 * detail.
 */
#include "kit/tximage.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

namespace kit {

TXImage::TXImage(QWidget* parent, int top, int left, int width, int height) : QWidget(parent) {
    // The constructor takes top before left, while setGeometry wants left first.
    setGeometry(left, top, width, height);
}

void TXImage::SetSource(const std::string& path) {
    picture_ = QImage(QString::fromStdString(path));
    update();
}

QRect TXImage::FitRect(const QSize& picture, const QRect& area) {
    if (picture.isEmpty() || area.isEmpty())
        return QRect();
    // The 1.0 prevents enlarging. A 400 x 200 picture in a 100 x 100 area gets 0.25, so it becomes
    // 100 x 50, placed 25 pixels down.
    const double scale = std::min({1.0, static_cast<double>(area.width()) / picture.width(),
                                   static_cast<double>(area.height()) / picture.height()});
    // A very thin picture could round to 0 pixels; at least one is kept.
    const int w = std::max(1, static_cast<int>(std::lround(picture.width() * scale)));
    const int h = std::max(1, static_cast<int>(std::lround(picture.height() * scale)));
    return QRect(area.left() + (area.width() - w) / 2, area.top() + (area.height() - h) / 2, w, h);
}

void TXImage::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    // A one-pixel outline reaches one pixel past the rectangle's width and height, hence the -1.
    p.drawRect(rect().adjusted(0, 0, -1, -1));
    const QRect inner = rect().adjusted(1, 1, -1, -1);
    if (!picture_.isNull()) {
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        p.drawImage(FitRect(picture_.size(), inner), picture_);
    }
}

} // namespace kit
