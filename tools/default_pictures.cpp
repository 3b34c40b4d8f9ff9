/*
 * Paints the default pictures in memory with QPainter or pixel by pixel, then saves them under
 * fixed names. The drawing functions each return a finished image and share no state; the two
 * textures that need randomness start their own Noise from a constant seed. WriteDefaultPictures
 * gathers the images in one table with their names and formats and stops at the first that cannot
 * be saved.
 */
#include "tools/default_pictures.h"

#include <QColor>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

// A small generator of our own, so every build draws the same pictures.
class Noise {
public:
    explicit Noise(uint32_t seed) : state_(seed) {}
    double Next() { // 0 to 1
        // The product wraps modulo 2^32, which unsigned arithmetic defines. The low bits of such a
        // generator repeat quickly, so the result uses the top 24 only; the largest is (2^24 - 1)
        // / 2^24, just under 1.
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / double(1 << 24);
    }

private:
    uint32_t state_;
};

// Blue stones set in darker mortar: cells around scattered centres, measured with wrap-around
// so the texture tiles without seams.
QImage BlueStone() {
    const int size = 128;
    Noise rng(7);
    struct Stone {
        double x, y, shade;
    };
    std::vector<Stone> stones;
    for (int i = 0; i < 28; ++i)
        stones.push_back({rng.Next() * size, rng.Next() * size, 0.75 + 0.35 * rng.Next()});
    QImage img(size, size, QImage::Format_RGB32);
    for (int y = 0; y < size; ++y) {
        for (int x = 0; x < size; ++x) {
            double d1 = 1e9, d2 = 1e9;
            const Stone* nearest = nullptr;
            for (const Stone& s : stones) {
                double dx = std::abs(x - s.x), dy = std::abs(y - s.y);
                // The shorter way round the tile counts: a pixel at x = 4 and a centre at x = 120
                // are 116 apart directly but 12 across the edge. This makes opposite edges match.
                dx = std::min(dx, size - dx);
                dy = std::min(dy, size - dy);
                double d = std::sqrt(dx * dx + dy * dy);
                // Keeps the two smallest distances; a new nearest stone pushes the old one into
                // second place.
                if (d < d1) {
                    d2 = d1;
                    d1 = d;
                    nearest = &s;
                } else if (d < d2) {
                    d2 = d;
                }
            }
            // On the border between two cells both distances are equal, which gives 0. With d1 =
            // 10 and d2 = 12 the result is 0.5, and from a difference of 4 pixels on the stone has
            // its full colour.
            double edge = std::clamp((d2 - d1) / 4.0, 0.0, 1.0); // 0 in the mortar
            double grain = 0.85 + 0.3 * rng.Next();
            // Mortar keeps 35% of the light, and a stone darkens by up to a quarter at 22 pixels
            // from its centre. Shade stays below 1.1 and grain below 1.15, so light stays under
            // 1.27 and blue under 216.
            double light = nearest->shade * grain * (0.35 + 0.65 * edge) *
                           (1.0 - 0.25 * std::clamp(d1 / 22.0, 0.0, 1.0));
            int r = std::clamp(int(40 * light), 0, 255);
            int g = std::clamp(int(85 * light), 0, 255);
            int b = std::clamp(int(170 * light), 0, 255);
            img.setPixel(x, y, qRgb(r, g, b));
        }
    }
    return img;
}

QImage Transparent(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32);
    // A new QImage has undefined pixels, so it must be cleared before anything is painted on it.
    img.fill(Qt::transparent);
    return img;
}

// The minimise caption button: a light rounded face with a bar.
QImage MinimiseButton() {
    QImage img = Transparent(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(255, 255, 255, 200), 1));
    p.setBrush(QColor(90, 110, 140, 170));
    // The half-pixel offsets centre the one-pixel pen on whole pixels: the left edge at 1.5 covers
    // 1 to 2. On whole coordinates the smoothing would spread it over two columns.
    p.drawRoundedRect(QRectF(1.5, 1.5, 17, 17), 4, 4);
    p.fillRect(QRectF(5, 12, 10, 3), QColor(255, 255, 255, 240));
    return img;
}

// The close caption button: a red round face with a white cross.
QImage CloseButton() {
    QImage img = Transparent(20, 20);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    // The gradient's centre lies up and left of the button's middle at (10, 10), so the face looks
    // lit from that side.
    QRadialGradient face(QPointF(8, 7), 11);
    face.setColorAt(0, QColor(240, 110, 100));
    face.setColorAt(1, QColor(170, 30, 30));
    p.setPen(QPen(QColor(255, 255, 255, 180), 1));
    p.setBrush(face);
    p.drawEllipse(QRectF(1.5, 1.5, 17, 17));
    p.setPen(QPen(Qt::white, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6.5, 6.5), QPointF(13.5, 13.5));
    p.drawLine(QPointF(13.5, 6.5), QPointF(6.5, 13.5));
    return img;
}

// A 16 x 16 check box, ticked or empty, on white (24-bit bitmaps have no alpha).
QImage CheckBox(bool on) {
    QImage img(16, 16, QImage::Format_RGB32);
    img.fill(Qt::white);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 100, 120), 1));
    p.setBrush(QColor(250, 250, 252));
    p.drawRoundedRect(QRectF(1.5, 1.5, 13, 13), 2, 2);
    if (on) {
        QPainterPath tick;
        tick.moveTo(4, 8.5);
        tick.lineTo(7, 11.5);
        tick.lineTo(12, 4.5);
        p.setPen(QPen(QColor(20, 130, 50), 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        // Without this the path would also be filled, with the brush left from the box, since
        // drawPath closes an open shape for filling.
        p.setBrush(Qt::NoBrush);
        p.drawPath(tick);
    }
    return img;
}

// A sky from warm horizon to deep blue with a low sun.
QImage Sky(QColor top, QColor middle, QColor horizon, QPointF sun) {
    QImage img(800, 600, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 600);
    // Stops are fractions of the 600-pixel height, so the middle colour sits at y = 360.
    sky.setColorAt(0, top);
    sky.setColorAt(0.6, middle);
    sky.setColorAt(1, horizon);
    p.fillRect(img.rect(), sky);
    // The glow is laid over the sky and fades to alpha 0 at 260 pixels from the sun; beyond that
    // the last stop continues, leaving the sky unchanged. The bright core ends at 0.15, or 39
    // pixels.
    QRadialGradient glow(sun, 260);
    glow.setColorAt(0, QColor(255, 250, 220, 230));
    glow.setColorAt(0.15, QColor(255, 220, 160, 140));
    glow.setColorAt(1, QColor(255, 200, 150, 0));
    p.fillRect(img.rect(), glow);
    // A line of distant hills.
    QPainterPath hills;
    // The outline starts and ends in the bottom corners, so filling it covers everything below the
    // ridge. The two waves add up to at most 27, keeping the ridge between y = 493 and 547. Drawn
    // after the glow, the hills cover the sun's lower part.
    hills.moveTo(0, 600);
    for (int x = 0; x <= 800; x += 10)
        hills.lineTo(x, 520 + 18 * std::sin(x / 70.0) + 9 * std::sin(x / 23.0));
    hills.lineTo(800, 600);
    p.fillPath(hills, QColor(40, 40, 70, 200));
    return img;
}

// Rolling green hills under a pale sky.
QImage Meadow() {
    QImage img(640, 480, QImage::Format_RGB32);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QLinearGradient sky(0, 0, 0, 300);
    sky.setColorAt(0, QColor(150, 200, 240));
    sky.setColorAt(1, QColor(225, 240, 250));
    p.fillRect(img.rect(), sky);
    const QColor greens[] = {QColor(120, 180, 90), QColor(90, 160, 70), QColor(60, 130, 55)};
    // Painted from back to front: the bases lie at 250, 320 and 390, so each layer covers the
    // lower part of the one before. The layer number also stretches and shifts the wave, so the
    // ridges do not run parallel.
    for (int layer = 0; layer < 3; ++layer) {
        QPainterPath hill;
        double base = 250 + layer * 70;
        hill.moveTo(0, 480);
        for (int x = 0; x <= 640; x += 8)
            hill.lineTo(x, base + 30 * std::sin(x / (90.0 + 30 * layer) + layer * 1.7));
        hill.lineTo(640, 480);
        p.fillPath(hill, greens[layer]);
    }
    return img;
}

// Warm paper with fibres; tiles well.
QImage Paper() {
    const int size = 256;
    QImage img(size, size, QImage::Format_RGB32);
    Noise rng(11);
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            // One value from 0 to 11 is taken from all three channels, so the grain changes the
            // brightness and hardly the tint.
            int v = int(12 * rng.Next());
            img.setPixel(x, y, qRgb(236 - v, 226 - v, 200 - v));
        }
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    for (int i = 0; i < 140; ++i) {
        QPointF a(rng.Next() * size, rng.Next() * size);
        // 6.283 is about a full turn in radians, so fibres point in all directions; they are 4 to
        // 14 pixels long.
        double angle = rng.Next() * 6.283, length = 4 + 10 * rng.Next();
        p.setPen(QPen(QColor(170, 150, 120, 60), 0.8));
        p.drawLine(a, a + QPointF(std::cos(angle) * length, std::sin(angle) * length));
    }
    return img;
}

} // namespace

std::string WriteDefaultPictures(const std::string& folder) {
    struct Picture {
        const char* name;
        QImage image;
        const char* format;
    };
    // All pictures are drawn before the first is saved. The folder must already exist, as saving
    // does not create it.
    const Picture pictures[] = {
        {"BLUSTONE.bmp", BlueStone(), "BMP"},
        {"min.png", MinimiseButton(), "PNG"},
        {"closew.png", CloseButton(), "PNG"},
        {"Checkon.bmp", CheckBox(true), "BMP"},
        {"Checkoff.bmp", CheckBox(false), "BMP"},
        {"Dawn.jpg",
         Sky(QColor(40, 60, 130), QColor(230, 130, 120), QColor(255, 200, 130), QPointF(560, 470)),
         "JPG"},
        {"Dusk.jpg",
         Sky(QColor(15, 20, 60), QColor(110, 60, 120), QColor(230, 120, 70), QPointF(220, 500)),
         "JPG"},
        {"Meadow.png", Meadow(), "PNG"},
        {"Paper.bmp", Paper(), "BMP"},
    };
    for (const Picture& pic : pictures) {
        std::string path = folder + "/" + pic.name;
        // Comparing through std::string compares the text, not the pointers. Quality -1 asks Qt
        // for the format's default.
        int quality = std::string(pic.format) == "JPG" ? 92 : -1;
        if (!pic.image.save(QString::fromStdString(path), pic.format, quality))
            return path;
    }
    return "";
}
