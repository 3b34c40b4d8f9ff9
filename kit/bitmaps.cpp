/*
 * Loads, scales and draws 32-bit pictures with Qt images and painters. A path is resolved by
 * FindFileNoCase, loaded into a bitmap the caller owns, resized into a new one if wanted, and
 * drawn either blended by ABPAINT or with a key colour left out by TRANSBMP. Both drawing calls do
 * nothing for a null bitmap or an inactive painter, so a failed load passes through them quietly.
 * The screen depth, which can be overridden, also decides what HASALPHA answers.
 */
#include "kit/bitmaps.h"

#include "dbf/bytes.h"
#include "kit/color.h"

#include <QGuiApplication>
#include <QImageReader>
#include <QPainter>
#include <QScreen>
#include <algorithm>
#include <filesystem>

namespace kit {

namespace fs = std::filesystem;

namespace {

// 0 means no override. A positive value is returned as it stands, so 24 stays 24 here although a
// real depth of 24 is reported as 32.
int screenBitsOverride = 0;

// The entry of `folder` named `name` without regard to case; empty when there is none.
fs::path FindEntry(const fs::path& folder, const std::string& name) {
    std::error_code ec;
    // An exact match wins before the folder is searched, which matters where two names differ only
    // in case.
    if (fs::exists(folder / name, ec))
        return folder / name;
    // An empty folder is searched as "." but joined as empty, so a relative path stays relative.
    // With error codes instead of exceptions, an unreadable folder counts as no match.
    for (fs::directory_iterator it(folder.empty() ? fs::path(".") : folder, ec), end;
         !ec && it != end; it.increment(ec)) {
        if (dbf::bytes::AsciiEqualNoCase(it->path().filename().string(), name))
            return folder / it->path().filename();
    }
    return {};
}

} // namespace

std::string FindFileNoCase(const std::string& cPath) {
    if (cPath.empty())
        return "";
    std::string path = cPath;
    std::replace(path.begin(), path.end(), '\\', '/');
    std::error_code ec;
    if (fs::is_regular_file(path, ec))
        return path;
    // Walks the path part by part, since each folder may differ in case: "Img\Save.BMP" stored as
    // "img/save.bmp" grows from empty to "img" and then to the full path.
    fs::path found = path.front() == '/' ? fs::path("/") : fs::path();
    for (const fs::path& part : fs::path(path).relative_path()) {
        const std::string name = part.string();
        if (name.empty() || name == ".")
            continue;
        // Appended without a lookup, because a directory iterator does not list "..".
        if (name == "..") {
            found /= name;
            continue;
        }
        found = FindEntry(found, name);
        if (found.empty())
            return "";
    }
    // The last part may have matched a folder, which does not count as a file.
    return fs::is_regular_file(found, ec) ? found.string() : "";
}

HBITMAP GDIP_IMAGEFROMFILE(const std::string& cFile, bool lAlpha) {
    const std::string path = FindFileNoCase(cFile);
    if (path.empty())
        return nullptr;
    QImageReader reader(QString::fromStdString(path));
    // Keeps the pixels as stored: a rotation noted in the picture's metadata is not applied.
    reader.setAutoTransform(false);
    QImage image = reader.read();
    if (image.isNull())
        return nullptr;
    auto hBmp = std::make_unique<QImage>(image.size(),
                                         lAlpha ? QImage::Format_ARGB32 : QImage::Format_RGB32);
    // Must come before the draw: a new QImage has undefined pixels, and transparent parts let them
    // show through.
    hBmp->fill(Qt::black);
    QPainter painter(hBmp.get());
    painter.drawImage(0, 0, image);
    // The painter is still active here, but moving the pointer leaves the image where it is, so
    // the painter ends on a live image.
    return hBmp;
}

int ScreenBitsPerPixel() {
    if (screenBitsOverride > 0)
        return screenBitsOverride;
    // Without a GUI application there is no screen to ask: take the true-colour case.
    const bool gui = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    const QScreen* screen = gui ? QGuiApplication::primaryScreen() : nullptr;
    const int depth = screen ? screen->depth() : 32;
    return depth >= 24 ? 32 : depth;
}

void SetScreenBitsPerPixel(int nBits) {
    screenBitsOverride = nBits;
}

int NBMPWIDTH(const HBITMAP& hBmp) {
    return hBmp ? hBmp->width() : 0;
}
int NBMPHEIGHT(const HBITMAP& hBmp) {
    return hBmp ? hBmp->height() : 0;
}

bool HASALPHA(const HBITMAP& hBmp) {
    // A format without an alpha channel is answered here, before any pixel is read.
    if (!hBmp || !hBmp->hasAlphaChannel() || ScreenBitsPerPixel() < 32)
        return false;
    for (int y = 0; y < hBmp->height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(hBmp->constScanLine(y));
        if (std::any_of(line, line + hBmp->width(), [](QRgb p) { return qAlpha(p) != 0; }))
            return true;
    }
    return false;
}

HBITMAP RESIZEIMG(const HBITMAP& hBmp, int nWidth, int nHeight) {
    if (!hBmp || nWidth <= 0 || nHeight <= 0)
        return nullptr;
    return std::make_unique<QImage>(
        hBmp->scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation));
}

void ABPAINT(HDC hDC, int x, int y, const HBITMAP& hBmp, int nAlpha) {
    if (hDC == nullptr || !hDC->isActive() || !hBmp || hBmp->isNull())
        return;
    // The painter belongs to the caller, so opacity and mode are put back after the draw.
    hDC->save();
    hDC->setOpacity(std::clamp(nAlpha, 0, 255) / 255.0);
    hDC->setCompositionMode(QPainter::CompositionMode_SourceOver);
    hDC->drawImage(QPoint(x, y), *hBmp);
    hDC->restore();
}

void TRANSBMP(const HBITMAP& hBmp, int nBmpWidth, int nBmpHeight, long nKeyColor, HDC hDC, int x,
              int y, int nWidth, int nHeight) {
    if (hDC == nullptr || !hDC->isActive() || !hBmp || nWidth <= 0 || nHeight <= 0)
        return;
    // The requested part is cut to the bitmap: 40 x 40 asked of a 32 x 32 bitmap takes 32 x 32,
    // which then fills the whole target size.
    const QRect source = QRect(0, 0, nBmpWidth, nBmpHeight).intersected(hBmp->rect());
    if (source.isEmpty())
        return;
    const QImage part = source == hBmp->rect() ? *hBmp : hBmp->copy(source);
    // Colours only: the alpha bytes of a 32-bit bitmap play no part in a stretched draw.
    QImage stretched = part.scaled(nWidth, nHeight, Qt::IgnoreAspectRatio, Qt::FastTransformation);
    // Relabels the pixels without converting them, so that the loop below can write each alpha
    // byte itself: 0 for the key colour, 255 for the rest.
    stretched.reinterpretAsFormat(QImage::Format_ARGB32);
    // A key that is no colour number (GETPIXEL's CLR_INVALID) leaves nothing out.
    const bool keyed = (nKeyColor & ~0xFFFFFFL) == 0;
    // Puts the key into Qt's byte order: 0x0000FF, red as a colour number, becomes 0xFF0000.
    // Comparing after the stretch works because nearest neighbour mixes no new colours.
    const QRgb key = ColorFromNumber(nKeyColor).rgb() & RGB_MASK;
    for (int row = 0; row < stretched.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(stretched.scanLine(row));
        for (int col = 0; col < stretched.width(); ++col)
            line[col] = keyed && (line[col] & RGB_MASK) == key ? 0 : (line[col] | ~RGB_MASK);
    }
    hDC->save();
    hDC->setRenderHint(QPainter::SmoothPixmapTransform, false);
    hDC->setCompositionMode(QPainter::CompositionMode_SourceOver);
    hDC->drawImage(QPoint(x, y), stretched);
    hDC->restore();
}

void DELETEOBJECT(HBITMAP& hBmp) {
    hBmp.reset();
}

QImage KeyedByCorner(const QImage& source) {
    // Also catches a null image, which has no corner pixel to read.
    if (source.isNull() || source.hasAlphaChannel())
        return source.convertToFormat(QImage::Format_ARGB32_Premultiplied);
    QImage image = source.convertToFormat(QImage::Format_ARGB32);
    // Every pixel of this colour is cleared, not just those joined to the corner. The comparison
    // is done before premultiplying.
    const QRgb key = image.pixel(0, 0);
    for (int y = 0; y < image.height(); ++y) {
        auto* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (row[x] == key)
                row[x] = qRgba(0, 0, 0, 0);
    }
    return image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace kit
