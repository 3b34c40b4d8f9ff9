/*
 * Checks the text of PRGTEXT6, whose third line is a sample call filled from the box setting while
 * the other lines stay fixed. Each test sets the five box values, splits the text with Lines and
 * compares index 2; the total length then guards the rest of the text.
 */
#include "codegen/codegen.h"
#include "design_fixture.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using codegen_test::Lines;

const std::string kCallStart = "//   DRAW_BOX(oFld:aDialogs[ 2 ], hDC, oBrw, ";
// Length of the text, line ends included, without the five values. The fixture's 1, 255, 2, 4 and
// 150 add 1 + 3 + 1 + 1 + 3 = 9.
constexpr size_t kFixedChars = 3379;

TEST(BoxText, SampleCallCarriesTheBoxSettingInParameterOrder) {
    store::Values v;
    codegen_test::FillDesign(v);
    const std::string text = codegen::PRGTEXT6(v);
    EXPECT_EQ(Lines(text)[2], kCallStart + "1, 255, 2, 4, 150)");
    EXPECT_EQ(text.size(), kFixedChars + 9);
}

// After a change of a box value only line 3 differs, and the length grows by the digits.
TEST(BoxText, OnlyTheSampleCallFollowsTheSetting) {
    store::Values v;
    codegen_test::FillDesign(v);
    const auto before = Lines(codegen::PRGTEXT6(v));
    v.nBOXl = 2;
    v.nBOXc = 16711680;
    v.nBOXp = 5;
    v.nBOXr = 0;
    v.nBOXt = 250;
    const std::string text = codegen::PRGTEXT6(v);
    const auto after = Lines(text);

    ASSERT_EQ(after.size(), 95u);
    EXPECT_EQ(after[2], kCallStart + "2, 16711680, 5, 0, 250)");
    // One term for each argument in call order: 2, 16711680, 5, 0 and 250 have 1, 8, 1, 1 and 3
    // digits, 14 in all.
    EXPECT_EQ(text.size(), kFixedChars + 1 + 8 + 1 + 1 + 3);
    for (size_t i = 0; i < after.size(); ++i) {
        if (i != 2) {
            EXPECT_EQ(after[i], before[i]) << "line " << i + 1;
        }
    }
    EXPECT_EQ(before[2], kCallStart + "1, 255, 2, 4, 150)");
}

// The second argument of Num is the number of places printed, so 2 with two places becomes 2.00.
// An unset value prints as NIL, three characters for each of the five.
TEST(BoxText, LoadedDecimalPlacesAndUnsetValues) {
    store::Values v;
    v.nBOXl = dbf::Value::Num(1, 1);
    v.nBOXc = 255;
    v.nBOXp = dbf::Value::Num(2, 2);
    v.nBOXr = -4;
    v.nBOXt = dbf::Value::Num(150, 1);
    EXPECT_EQ(Lines(codegen::PRGTEXT6(v))[2], kCallStart + "1.0, 255, 2.00, -4, 150.0)");

    const std::string unset = codegen::PRGTEXT6(store::Values{});
    EXPECT_EQ(Lines(unset)[2], kCallStart + "NIL, NIL, NIL, NIL, NIL)");
    EXPECT_EQ(unset.size(), kFixedChars + 5 * 3);
}

} // namespace
