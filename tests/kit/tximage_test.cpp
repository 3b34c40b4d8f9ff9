/*
 * Checks how a picture is scaled and placed in its view. The first test takes the rectangle
 * arithmetic alone; the second paints a real widget and probes its pixels. A 140 by 95 view less
 * its one-pixel border leaves the 138 by 93 area of the first test, so the 20 by 10 case there
 * predicts the red pixels in the second.
 */
#include "kit/tximage.h"

#include <QDir>
#include <QTest>
#include <gtest/gtest.h>

namespace {

TEST(TXImage, FitShrinksToFitCentredAndNeverEnlarges) {
    const QRect area(1, 1, 138, 93);
    struct Case {
        QSize picture;
        QRect drawn;
    };
    // 400 by 200 shrinks to 138 by 69 and leaves 24 rows, so it starts at y = 1 + 12 = 13.
    for (const Case& c : {
             Case{{400, 200}, {1, 13, 138, 69}}, // wide: shrunk to the width
             Case{{100, 300}, {54, 1, 31, 93}},  // tall: shrunk to the height
             Case{{20, 10}, {60, 42, 20, 10}},   // small: own size, centred
             Case{{138, 93}, {1, 1, 138, 93}},   // exact
         })
        EXPECT_EQ(kit::TXImage::FitRect(c.picture, area), c.drawn) << c.picture.width();
    EXPECT_TRUE(kit::TXImage::FitRect(QSize(), area).isNull());
}

TEST(TXImage, ShowsThePictureInsideItsBorderOnWhite) {
    const QString path = QDir::temp().filePath("bd-kit-ximage.png");
    QImage red(20, 10, QImage::Format_RGB32);
    red.fill(Qt::red);
    ASSERT_TRUE(red.save(path));

    QWidget host;
    host.resize(200, 150);
    kit::TXImage view(&host, 10, 10, 140, 95);
    view.SetSource(path.toStdString());
    host.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&host));
    // The grab must show red without the file, so painting cannot depend on reading it again.
    QFile::remove(path);
    const QImage shot = view.grab().toImage();
    EXPECT_EQ(shot.pixelColor(0, 0), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(60, 42), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(79, 51), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(80, 42), QColor(Qt::white)); // not enlarged
    EXPECT_EQ(shot.pixelColor(59, 42), QColor(Qt::white));

    view.SetSource("/nonexistent/picture.bmp"); // blank, no failure
    EXPECT_TRUE(view.Picture().isNull());
    EXPECT_EQ(view.grab().toImage().pixelColor(60, 42), QColor(Qt::white));
}

} // namespace
