/*
 * Checks how numbers turn into text and how values of different types compare and convert.
 */
#include "dbf/value.h"

#include <gtest/gtest.h>

namespace {

TEST(ValueTest, NumbersKeepTheirDecimalPlaces) {
    struct Case {
        dbf::Number n;
        const char* text;
    };
    // A tiny negative loses its sign once rounded to zero, and 2.5 without places goes to the even
    // neighbour, 2.
    const Case cases[] = {
        {{5, 2}, "5.00"}, {{255, 1}, "255.0"},   {{16777215, 0}, "16777215"},
        {{-3, 0}, "-3"},  {{-0.001, 2}, "0.00"}, {{2.5, 0}, "2"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(dbf::FormatNumber(c.n), c.text) << c.n.value << " with " << c.n.decimals;
}

TEST(ValueTest, UnsetIsNotZeroAndTypesDoNotMix) {
    dbf::Value unset;
    EXPECT_TRUE(unset.IsNil());
    EXPECT_FALSE(unset == dbf::Value(0));
    EXPECT_FALSE(dbf::Value(false) == dbf::Value(0));
    // Equality ignores the decimal places.
    EXPECT_TRUE(dbf::Value::Num(5, 2) == dbf::Value(5));
    EXPECT_EQ(dbf::Value("abc").AsNumber(), 0);
    EXPECT_EQ(dbf::Value(7).AsText(), "");
}

} // namespace
