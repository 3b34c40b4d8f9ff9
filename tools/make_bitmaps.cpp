// Draws the three bitmaps built into the executable and writes them into argv[1] (the
// resources folder): EXIT.bmp and SAVE.bmp 32 x 32 with alpha (32-bit BMP with an alpha mask),
// MAGIC.bmp 32 x 32 in 24 bits without alpha. Run by hand; the files are committed.
#include <QColor>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <string>

namespace {

void PutLe(QByteArray& out, uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i)
        out.append(static_cast<char>((v >> (8 * i)) & 0xFF));
}

// Qt writes BMP files in 24 bits only; this writes a 32-bit one with a BITMAPV5HEADER whose
// alpha mask keeps the transparency.
bool SaveBmp32(const QImage& source, const QString& path) {
    QImage img = source.convertToFormat(QImage::Format_ARGB32);
    const uint32_t pixels = uint32_t(img.width() * img.height() * 4);
    QByteArray out;
    out.append("BM");
    PutLe(out, 14 + 124 + pixels, 4);
    PutLe(out, 0, 4);
    PutLe(out, 14 + 124, 4);
    PutLe(out, 124, 4); // BITMAPV5HEADER
    PutLe(out, uint32_t(img.width()), 4);
    PutLe(out, uint32_t(img.height()), 4); // bottom-up
    PutLe(out, 1, 2);
    PutLe(out, 32, 2);
    PutLe(out, 3, 4); // BI_BITFIELDS
    PutLe(out, pixels, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 2835, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0x00FF0000, 4); // red mask
    PutLe(out, 0x0000FF00, 4);
    PutLe(out, 0x000000FF, 4);
    PutLe(out, 0xFF000000, 4);             // alpha mask
    PutLe(out, 0x73524742, 4);             // 'sRGB'
    out.append(QByteArray(36 + 12, '\0')); // endpoints, gamma
    PutLe(out, 4, 4);                      // intent
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    PutLe(out, 0, 4);
    for (int y = img.height() - 1; y >= 0; --y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x)
            PutLe(out, line[x], 4); // ARGB32 is 0xAARRGGBB: B, G, R, A in the file
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(out) == out.size();
}

// An open door with an arrow leaving it.
QImage Exit() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(90, 60, 30), 1.5));
    p.setBrush(QColor(180, 130, 80));
    p.drawRect(QRectF(4.5, 3.5, 15, 25));
    QPainterPath door;
    door.moveTo(19.5, 3.5);
    door.lineTo(12.5, 7.5);
    door.lineTo(12.5, 31);
    door.lineTo(19.5, 28.5);
    door.closeSubpath();
    p.setBrush(QColor(120, 80, 45));
    p.drawPath(door);
    p.setPen(QPen(QColor(200, 30, 30), 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.drawLine(QPointF(17, 16), QPointF(29, 16));
    p.drawLine(QPointF(25, 11.5), QPointF(29.5, 16));
    p.drawLine(QPointF(25, 20.5), QPointF(29.5, 16));
    return img;
}

// A blue floppy disk.
QImage Save() {
    QImage img(32, 32, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath body;
    body.moveTo(3.5, 3.5);
    body.lineTo(24.5, 3.5);
    body.lineTo(28.5, 7.5);
    body.lineTo(28.5, 28.5);
    body.lineTo(3.5, 28.5);
    body.closeSubpath();
    QLinearGradient face(0, 0, 0, 32);
    face.setColorAt(0, QColor(70, 120, 210));
    face.setColorAt(1, QColor(30, 60, 140));
    p.setPen(QPen(QColor(20, 40, 90), 1.2));
    p.setBrush(face);
    p.drawPath(body);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(220, 225, 235));
    p.drawRect(QRectF(8, 4, 14, 9));
    p.setBrush(QColor(40, 70, 150));
    p.drawRect(QRectF(17, 5.5, 3, 6));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(7, 17, 18, 10), 1.5, 1.5);
    p.setPen(QPen(QColor(150, 160, 180), 1));
    for (int y = 20; y <= 24; y += 2)
        p.drawLine(QPointF(9, y + 0.5), QPointF(23, y + 0.5));
    return img;
}

// A magic wand with sparkles on a light face; 24 bits, so no alpha.
QImage Magic() {
    QImage img(32, 32, QImage::Format_RGB888);
    img.fill(QColor(236, 236, 242));
    QPainter p(&img);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(QPen(QColor(30, 30, 40), 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(6, 27), QPointF(20, 13));
    p.setPen(QPen(Qt::white, 3.5, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(QPointF(18.5, 14.5), QPointF(20, 13));
    auto star = [&](QPointF c, double r, QColor color) {
        QPainterPath s;
        for (int i = 0; i < 8; ++i) {
            double a = i * M_PI / 4, len = i % 2 == 0 ? r : r * 0.38;
            QPointF pt = c + QPointF(std::cos(a) * len, std::sin(a) * len);
            if (i == 0)
                s.moveTo(pt);
            else
                s.lineTo(pt);
        }
        s.closeSubpath();
        p.setPen(Qt::NoPen);
        p.setBrush(color);
        p.drawPath(s);
    };
    star(QPointF(23.5, 8.5), 6.5, QColor(250, 190, 20));
    star(QPointF(12, 7), 3.5, QColor(240, 100, 160));
    star(QPointF(27, 19), 3, QColor(90, 170, 250));
    return img;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_bitmaps RESOURCE_FOLDER\n");
        return 2;
    }
    const QString folder = QString::fromLocal8Bit(argv[1]) + "/";
    bool ok = SaveBmp32(Exit(), folder + "EXIT.bmp") && SaveBmp32(Save(), folder + "SAVE.bmp") &&
              Magic().save(folder + "MAGIC.bmp", "BMP");
    if (!ok) {
        std::fprintf(stderr, "make_bitmaps: cannot write into %s\n", argv[1]);
        return 1;
    }
    return 0;
}
