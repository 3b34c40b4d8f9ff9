#include <QImage>
#include <gtest/gtest.h>

namespace {

// The button and tab bitmaps are compiled into the program under their bare names.
TEST(ResourcesTest, TheThreeBitmapsLoadAt32By32) {
    for (const char* name : {":/EXIT", ":/SAVE", ":/MAGIC"}) {
        QImage image(name);
        ASSERT_FALSE(image.isNull()) << name;
        EXPECT_EQ(image.size(), QSize(32, 32)) << name;
    }
    EXPECT_TRUE(QImage(":/EXIT").hasAlphaChannel());
    EXPECT_FALSE(QImage(":/MAGIC").hasAlphaChannel()); // 24 bits, no alpha
}

} // namespace
