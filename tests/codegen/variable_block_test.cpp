/*
 * Checks the block of variable declarations that PRGTEXT2 writes from a design. Each test fills or
 * changes a Values object, produces the text and looks up lines by their fixed position. The 20
 * lines are two rulers, the seven arrays, the background path and mode, the five box values and
 * two more rulers. Two of the arrays take two lines each, which shifts the positions after them.
 */
#include "codegen/codegen.h"
#include "design_fixture.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <string>

namespace {

using codegen_test::Lines;

const std::string kRuler = "// " + std::string(34, '-');

TEST(VariableBlock, LinesOfADesign) {
    store::Values v;
    codegen_test::FillDesign(v);
    // Two slots differ from the fixture, so a shifted or swapped colour array shows: 255 must come
    // third in aRGBColor and 16711680 last before the empty slots of aTextCol.
    v.aRGBColor[3] = 255;
    v.aTextCol[11] = 16711680;
    const std::string text = codegen::PRGTEXT2(v);
    const auto lines = Lines(text);

    ASSERT_EQ(lines.size(), 20u);
    EXPECT_TRUE(text.ends_with("\r\n"));
    EXPECT_TRUE(codegen_test::LineEndsArePairs(text));
    for (size_t n : {0u, 1u, 18u, 19u})
        EXPECT_EQ(lines[n], kRuler);
    EXPECT_EQ(kRuler.size(), 37u);

    // The fixture sets every slot but the second to true; slots 12 and 13 are unset and leave the
    // two commas at the end.
    EXPECT_EQ(lines[2], "LOCAL aShowBord := {.T.,.F.,.T.,.T.,.T.,.T.,.T.,.T.,.T.,.T.,.T.,,}");
    EXPECT_EQ(lines[3], "LOCAL aPensize\t:= {2,2,2,2,2,2,2,2,2,2,2,,}");
    // The semicolon continues the statement, so the array stands alone on the next line. The blank
    // after the semicolon is part of the expected text.
    EXPECT_EQ(lines[4], "LOCAL aRGBColor :=  ; ");
    EXPECT_EQ(lines[5], "{16777215,16777215,255,16777215,16777215,16777215,16777215,16777215,"
                        "16777215,16777215,16777215,,}");
    EXPECT_EQ(lines[6], "LOCAL aTranpL := {255,255,255,255,255,255,255,255,255,255,255,,}");
    EXPECT_EQ(lines[7], "LOCAL aRound := {10,10,10,10,10,10,10,10,10,10,10,,}");
    EXPECT_EQ(lines[8], "LOCAL aTextCol :=  ; ");
    EXPECT_EQ(lines[9], "{0,0,0,0,0,0,0,0,0,0,16711680,,}");
    // The fixture stores k % 4, so slots 1 to 11 run 1, 2, 3, 0 and start over.
    EXPECT_EQ(lines[10], "LOCAL aBordStyle := {1,2,3,0,1,2,3,0,1,2,3,,}");
    EXPECT_EQ(lines[11], "LOCAL cBackImg  := \"C:\\BD\\IMAGES\\BLUSTONE.bmp\"");
    EXPECT_EQ(lines[12], "LOCAL nBKmode  := 2");
    // The colour comes last in this block, whereas the sample call of the box text has it second.
    EXPECT_EQ(lines[13], "LOCAL nBOXl := 1");
    EXPECT_EQ(lines[14], "LOCAL nBOXp := 2");
    EXPECT_EQ(lines[15], "LOCAL nBOXr := 4");
    EXPECT_EQ(lines[16], "LOCAL nBOXt := 150");
    EXPECT_EQ(lines[17], "LOCAL nBOXc := 255");
}

// Numbers loaded from fields with decimal places keep exactly those places; numbers the
// tool stores are whole.
TEST(VariableBlock, LoadedDecimalPlacesAreKept) {
    // Places belong to the single value, not to its array: only slot 1 of aPensize becomes 5.00
    // and only slot 2 of aTranpL 255.0. Zero places print like a plain whole number, as slot 1 of
    // aRGBColor shows.
    store::Values v;
    codegen_test::FillDesign(v);
    v.aPensize[1] = dbf::Value::Num(5, 2);
    v.aTranpL[2] = dbf::Value::Num(255, 1);
    v.aRGBColor[1] = dbf::Value::Num(16777215, 0);
    v.nBKMode = dbf::Value::Num(2, 1); // stored mode 3.0 less one
    v.nBOXt = dbf::Value::Num(150, 2);
    v.nBOXc = 53504;
    const auto lines = Lines(codegen::PRGTEXT2(v));
    EXPECT_EQ(lines[3], "LOCAL aPensize\t:= {5.00,2,2,2,2,2,2,2,2,2,2,,}");
    EXPECT_EQ(lines[6], "LOCAL aTranpL := {255,255.0,255,255,255,255,255,255,255,255,255,,}");
    EXPECT_TRUE(lines[5].starts_with("{16777215,16777215,"));
    EXPECT_EQ(lines[12], "LOCAL nBKmode  := 2.0");
    EXPECT_EQ(lines[16], "LOCAL nBOXt := 150.00");
    EXPECT_EQ(lines[17], "LOCAL nBOXc := 53504");
}

// An empty design table leaves nBKMode at -1 and the box values at 0.
TEST(VariableBlock, NegativeModeHasLeadingMinus) {
    store::Values v;
    codegen_test::FillDesign(v);
    v.nBKMode = -1;
    EXPECT_EQ(Lines(codegen::PRGTEXT2(v))[12], "LOCAL nBKmode  := -1");
}

// Only blanks at the end are dropped; leading and inner blanks, backslashes and the two UTF-8
// bytes of a non-ASCII letter pass through unchanged. A path of blanks alone gives an empty pair
// of quotes.
TEST(VariableBlock, BackgroundPathIsWrittenUnescapedWithoutTrailingBlanks) {
    struct Case {
        std::string path;
        std::string line;
    };
    const Case cases[] = {
        {"C:\\BD\\IMAGES\\STONE.bmp   ", "LOCAL cBackImg  := \"C:\\BD\\IMAGES\\STONE.bmp\""},
        {"C:\\My Pictures\\blue stone.bmp",
         "LOCAL cBackImg  := \"C:\\My Pictures\\blue stone.bmp\""},
        {"  lead.bmp ", "LOCAL cBackImg  := \"  lead.bmp\""},
        {"say \"hi\".bmp", "LOCAL cBackImg  := \"say \"hi\".bmp\""},
        {"C:\\BILDER\\Gr\xc3\xbcn.bmp", "LOCAL cBackImg  := \"C:\\BILDER\\Gr\xc3\xbcn.bmp\""},
        {"   ", "LOCAL cBackImg  := \"\""},
    };
    for (const Case& c : cases) {
        store::Values v;
        codegen_test::FillDesign(v);
        v.cBackImg = c.path;
        EXPECT_EQ(Lines(codegen::PRGTEXT2(v))[11], c.line) << c.path;
    }
}

// Before the start-up load every value is unset: array slots are empty, a number position
// holds NIL (the value the generated variable then has), the path is empty.
TEST(VariableBlock, UnsetValues) {
    // The block keeps its 20 lines even with nothing set, so the positions used above still hold.
    // Thirteen empty slots show as 12 commas.
    const auto lines = Lines(codegen::PRGTEXT2(store::Values{}));
    ASSERT_EQ(lines.size(), 20u);
    EXPECT_EQ(lines[2], "LOCAL aShowBord := {,,,,,,,,,,,,}");
    EXPECT_EQ(lines[5], "{,,,,,,,,,,,,}");
    EXPECT_EQ(lines[11], "LOCAL cBackImg  := \"\"");
    EXPECT_EQ(lines[12], "LOCAL nBKmode  := NIL");
    EXPECT_EQ(lines[13], "LOCAL nBOXl := NIL");
    EXPECT_EQ(lines[17], "LOCAL nBOXc := NIL");
}

} // namespace
