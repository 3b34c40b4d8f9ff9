/*
 * Checks how single values and arrays are written as source text, with tables of inputs and
 * expected strings. FormatValue covers numbers, logicals and nil; FormatArray adds braces, commas
 * and nesting.
 */
#include "codegen/format.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using codegen::ArrayItem;
using dbf::Value;

// The places given to Num are kept even when they are zeros: 5 with two places gives 5.00, while a
// plain whole number gets no point.
TEST(NumberFormat, WholeDecimalNegativeAndUnset) {
    struct Case {
        Value value;
        const char* text;
    };
    const Case cases[] = {
        {Value(250), "250"},
        {Value(16777215), "16777215"},
        {Value(0), "0"},
        {Value(-1), "-1"},
        {Value::Num(5, 2), "5.00"},
        {Value::Num(255, 1), "255.0"},
        {Value::Num(-3.5, 2), "-3.50"},
        {Value::Num(0.5, 1), "0.5"},
        {Value(true), ".T."},
        {Value(false), ".F."},
        {Value(), "NIL"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codegen::FormatValue(c.value), c.text) << c.text;
}

// An empty slot prints nothing between its commas, unlike a lone nil value, which prints NIL.
// Commas number one less than the slots, so one empty slot looks like an empty array and two give
// {,}.
TEST(ArrayFormat, ItemsSlotsAndNesting) {
    struct Case {
        std::vector<ArrayItem> items;
        const char* text;
    };
    const Case cases[] = {
        {{}, "{}"},
        {{Value(true), Value(false)}, "{.T.,.F.}"},
        {{Value()}, "{}"},
        {{Value(), Value()}, "{,}"},
        {{Value(1), Value(), Value(3)}, "{1,,3}"},
        {{Value::Num(5, 2), Value(-2)}, "{5.00,-2}"},
        {{Value(1), ArrayItem::Array({Value(2), ArrayItem::Array({})}), Value()}, "{1,{2,{}},}"},
        {{ArrayItem::Array({Value(), Value(true)})}, "{{,.T.}}"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(codegen::FormatArray(c.items), c.text) << c.text;
}

// Thirteen slots always need 12 commas: ten between the values 1 to 11 and two for the empty slots
// at the end.
TEST(ArrayFormat, BorderArrayEndsWithTwoEmptySlots) {
    store::BorderArray a;
    for (int k = 1; k <= 11; ++k)
        a[k] = k;
    EXPECT_EQ(codegen::FormatArray(a), "{1,2,3,4,5,6,7,8,9,10,11,,}");
    EXPECT_EQ(codegen::FormatArray(store::BorderArray{}), "{,,,,,,,,,,,,}");
}

} // namespace
