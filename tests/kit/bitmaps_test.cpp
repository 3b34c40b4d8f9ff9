/*
 * Tests the kit's bitmap functions on tiny pictures whose pixels can be worked out by hand:
 * loading, file lookup, resizing and two ways of painting. Pictures to be loaded are first written
 * to the fixture's temporary directory, while the resize and paint tests stay in memory. The paint
 * tests draw on a surface of a known colour and then read single pixels inside and just outside
 * the target area.
 */
#include "kit/bitmaps.h"
#include "kit/color.h"
#include "kit/gdi.h"
#include "tests/support/test_support.h"

#include <QPainter>
#include <fstream>
#include <gtest/gtest.h>

namespace {

class BitmapsTest : public ::testing::Test {
protected:
    // The extension in the name selects the file format. The path is returned even when saving
    // fails, because a function with a return value cannot use ASSERT; the load that follows then
    // has to show the failure.
    std::string Save(const QImage& image, const std::string& name) {
        const std::string path = (dir / name).string();
        EXPECT_TRUE(image.save(QString::fromStdString(path)));
        return path;
    }
    testsupport::TempDir dir;
};

TEST_F(BitmapsTest, LoadsEveryPictureOpaqueOverBlack) {
    QImage withAlpha(4, 3, QImage::Format_ARGB32);
    withAlpha.fill(QColor(200, 100, 0, 255));
    withAlpha.setPixelColor(1, 0, QColor(200, 100, 0, 0));
    withAlpha.setPixelColor(2, 0, QColor(200, 100, 0, 128));
    QImage opaque(5, 2, QImage::Format_RGB32);
    opaque.fill(QColor(0, 0, 255));
    QImage clear(3, 3, QImage::Format_ARGB32);
    clear.fill(Qt::transparent);

    kit::HBITMAP png = kit::GDIP_IMAGEFROMFILE(Save(withAlpha, "a.png"), true);
    ASSERT_NE(png, nullptr);
    EXPECT_EQ(kit::NBMPWIDTH(png), 4);
    EXPECT_EQ(kit::NBMPHEIGHT(png), 3);
    EXPECT_EQ(png->pixel(0, 0), qRgba(200, 100, 0, 255));
    EXPECT_EQ(png->pixel(1, 0), qRgba(0, 0, 0, 255)); // transparent: opaque black
    EXPECT_EQ(qAlpha(png->pixel(2, 0)), 255);
    // 200 * 128 / 255 is about 100.4, and the tolerance of 1 leaves the rounding open.
    EXPECT_NEAR(qRed(png->pixel(2, 0)), 100, 1); // half over black
    EXPECT_EQ(kit::GDIP_IMAGEFROMFILE(Save(clear, "c.png"), true)->pixel(2, 2),
              qRgba(0, 0, 0, 255));

    // On a 32-bit screen every loaded picture has alpha; on a screen of fewer bits none has.
    for (const char* name : {"a.png", "o.bmp", "o.jpg", "c.png"}) {
        // The two PNG files were saved above; only the opaque pictures still have to be written
        // before they are loaded.
        if (std::string(name).front() == 'o')
            Save(opaque, name);
        const kit::HBITMAP hBmp = kit::GDIP_IMAGEFROMFILE((dir / name).string(), true);
        ASSERT_NE(hBmp, nullptr) << name;
        // The same bitmap is asked at both depths, which shows that the answer depends on the
        // screen setting and not on the pixels alone. The setting outlives the call, so it goes
        // back to 0 before the next round, and the ASSERT stands ahead of it so that an early
        // return cannot leave 32 or 16 behind.
        kit::SetScreenBitsPerPixel(32);
        EXPECT_TRUE(kit::HASALPHA(hBmp)) << name;
        kit::SetScreenBitsPerPixel(16);
        EXPECT_FALSE(kit::HASALPHA(hBmp)) << name;
        kit::SetScreenBitsPerPixel(0);
    }
    EXPECT_EQ(kit::GDIP_IMAGEFROMFILE((dir / "o.bmp").string(), true)->pixel(4, 1),
              qRgba(0, 0, 255, 255));
    // Without alpha the bitmap has no alpha bytes.
    EXPECT_FALSE(kit::HASALPHA(kit::GDIP_IMAGEFROMFILE((dir / "a.png").string(), false)));
}

TEST_F(BitmapsTest, MissingOrUnreadableFilesGiveNoBitmap) {
    EXPECT_EQ(kit::GDIP_IMAGEFROMFILE((dir / "none.png").string()), nullptr);
    // The temporary stream is destroyed at the end of this statement, so the text is flushed and
    // the file closed before the load below.
    std::ofstream((dir / "bad.png").string()) << "not a picture";
    EXPECT_EQ(kit::GDIP_IMAGEFROMFILE((dir / "bad.png").string()), nullptr);
    // A default handle is null, and the functions below must accept it: width 0, no alpha, and no
    // bitmap from a resize.
    kit::HBITMAP none;
    EXPECT_EQ(kit::NBMPWIDTH(none), 0);
    EXPECT_FALSE(kit::HASALPHA(none));
    EXPECT_EQ(kit::RESIZEIMG(none, 3, 3), nullptr);
}

TEST_F(BitmapsTest, FindsFilesWithoutRegardToCaseOrSeparator) {
    std::filesystem::create_directory(dir / "Images");
    // The content is no picture, since the lookup goes by name alone.
    std::ofstream((dir / "Images" / "BLUSTONE.bmp").string()) << "x";
    const std::string expected = (dir / "Images" / "BLUSTONE.bmp").string();
    EXPECT_EQ(kit::FindFileNoCase(expected), expected);
    // The result has the spelling on disk, not the one asked for, even with a backslash in the
    // path.
    EXPECT_EQ(kit::FindFileNoCase(dir.path().string() + "/IMAGES\\BluStone.Bmp"), expected);
    EXPECT_EQ(kit::FindFileNoCase(dir.path().string() + "/IMAGES/other.bmp"), "");
    // A path that ends in a separator names no file, although the directory exists.
    EXPECT_EQ(kit::FindFileNoCase(dir.path().string() + "/IMAGES/"), "");
    EXPECT_EQ(kit::FindFileNoCase(""), "");
}

TEST_F(BitmapsTest, ResizeIsNearestNeighbourAndKeepsTheSource) {
    QImage source(2, 2, QImage::Format_RGB32);
    source.setPixel(0, 0, qRgb(255, 0, 0));
    source.setPixel(1, 0, qRgb(0, 255, 0));
    source.setPixel(0, 1, qRgb(0, 0, 255));
    source.setPixel(1, 1, qRgb(9, 9, 9));
    kit::HBITMAP hBmp = std::make_unique<QImage>(source);
    kit::HBITMAP big = kit::RESIZEIMG(hBmp, 4, 4);
    ASSERT_NE(big, nullptr);
    EXPECT_EQ(big->size(), QSize(4, 4));
    // Each source pixel becomes a 2 by 2 block, so target (2, 1) comes from source (1, 0). Pixels
    // next to a block border are read because smoothing would mix colours there.
    EXPECT_EQ(big->pixel(1, 1), qRgb(255, 0, 0));
    EXPECT_EQ(big->pixel(2, 1), qRgb(0, 255, 0));
    EXPECT_EQ(big->pixel(1, 3), qRgb(0, 0, 255));
    EXPECT_EQ(big->pixel(3, 3), qRgb(9, 9, 9));
    EXPECT_EQ(*hBmp, source);
}

TEST_F(BitmapsTest, AlphaBlendUsesPerPixelAlphaAtItsOwnSize) {
    QImage surface(10, 10, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    QImage picture(2, 2, QImage::Format_ARGB32);
    picture.fill(QColor(0, 0, 0, 255));
    picture.setPixelColor(1, 0, QColor(0, 0, 0, 0));
    // The colours are set in the plain ARGB format and converted afterwards, so that the bitmap
    // handed to ABPAINT is premultiplied.
    kit::HBITMAP hBmp =
        std::make_unique<QImage>(picture.convertToFormat(QImage::Format_ARGB32_Premultiplied));
    {
        // The inner scope ends the painter before the surface is read.
        QPainter painter(&surface);
        kit::ABPAINT(&painter, 3, 4, hBmp, 255);
    }
    EXPECT_EQ(surface.pixelColor(3, 4), QColor(Qt::black));
    // The picture covers columns 3 to 4 and rows 4 to 5. Its transparent pixel (1, 0) lands here
    // and lets the white through, while (5, 5) below lies just outside and shows that nothing was
    // stretched.
    EXPECT_EQ(surface.pixelColor(4, 4), QColor(Qt::white));
    EXPECT_EQ(surface.pixelColor(4, 5), QColor(Qt::black));
    EXPECT_EQ(surface.pixelColor(5, 5), QColor(Qt::white));
}

TEST_F(BitmapsTest, TransBmpStretchesWithoutSmoothingAndLeavesTheKeyOut) {
    const long key = kit::nRGB(255, 0, 255);
    QImage picture(2, 1, QImage::Format_RGB32);
    picture.setPixel(0, 0, qRgb(0, 0, 255));
    picture.setPixel(1, 0, qRgb(255, 0, 255));
    kit::HBITMAP hBmp = std::make_unique<QImage>(picture);
    QImage surface(20, 10, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::yellow);
    {
        QPainter painter(&surface);
        // One source row of two pixels is stretched to 8 by 4 at (2, 3): blue fills columns 2 to
        // 5, the key colour would fill 6 to 9, and both span rows 3 to 6. Row 7 is therefore the
        // first one below the picture.
        kit::TRANSBMP(hBmp, 2, 1, key, &painter, 2, 3, 8, 4);
    }
    EXPECT_EQ(surface.pixelColor(2, 3), QColor(0, 0, 255));
    EXPECT_EQ(surface.pixelColor(5, 6), QColor(0, 0, 255)); // no blend at the seam
    EXPECT_EQ(surface.pixelColor(6, 3), QColor(Qt::yellow));
    EXPECT_EQ(surface.pixelColor(9, 6), QColor(Qt::yellow));
    EXPECT_EQ(surface.pixelColor(2, 7), QColor(Qt::yellow));

    // An invalid key leaves nothing out.
    {
        QPainter painter(&surface);
        kit::TRANSBMP(hBmp, 2, 1, kit::CLR_INVALID, &painter, 2, 3, 8, 4);
    }
    // This pixel stayed yellow in the first pass, so its magenta can only come from the second.
    EXPECT_EQ(surface.pixelColor(6, 3), QColor(255, 0, 255));
}

} // namespace
