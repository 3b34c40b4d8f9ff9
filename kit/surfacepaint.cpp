/*
 * Composes a widget's whole picture off screen, then copies only the region the paint event asks
 * for.
 */
#include "kit/surfacepaint.h"

#include <QImage>
#include <QPaintEvent>
#include <QPainter>
#include <QWidget>

namespace kit {

void PaintThroughImage(QWidget& widget, const QPaintEvent& event, std::optional<QColor> back,
                       const std::function<void(HDC)>& painted) {
    QImage surface(widget.size(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels, so it is cleared even when no background follows.
    surface.fill(Qt::transparent);
    {
        // This painter's scope ends before the image is drawn to the widget, so its painting is
        // complete by then.
        QPainter p(&surface);
        if (back)
            p.fillRect(surface.rect(), *back);
        if (painted)
            painted(&p);
    }
    QPainter screen(&widget);
    screen.setClipRegion(event.region());
    screen.drawImage(0, 0, surface);
}

} // namespace kit
