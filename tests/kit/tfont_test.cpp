#include "kit/tfont.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <gtest/gtest.h>

namespace {

// The tool names its face "ARIEL": it must come out as Arial's metrics, not as whatever the
// system's fallback sans-serif is, or fixed-size labels cut their texts.
TEST(TFontTest, UnknownFaceMapsToArialMetrics) {
    if (!QFontDatabase::hasFamily("Arial") && !QFontDatabase::hasFamily("Liberation Sans"))
        GTEST_SKIP() << "neither Arial nor Liberation Sans is installed";
    kit::TFont font("ARIEL", -16, true);
    const QString family = QFontInfo(font.Font()).family();
    EXPECT_TRUE(family == "Arial" || family == "Liberation Sans") << family.toStdString();
    EXPECT_EQ(font.nHeight(), 16);
    EXPECT_TRUE(font.IsBold());
}

} // namespace
