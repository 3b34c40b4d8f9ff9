#include "codegen/codegen.h"
#include "design_fixture.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace {

using codegen_test::Lines;

TEST(CompleteSample, SixTextsJoinedWithNothingBetween) {
    store::Values v;
    codegen_test::FillDesign(v);
    const std::string sample = codegen::CompleteSample(v);
    // The byte-for-byte sample is the golden test's; here its seams. The sample starts with the
    // header and the box text in it carries the design's box setting.
    EXPECT_TRUE(sample.starts_with("#include \"fivewin.ch\"\r\n\r\nREQUEST DBFCDX\r\n"));
    EXPECT_NE(
        sample.find("\r\n//   DRAW_BOX(oFld:aDialogs[ 2 ], hDC, oBrw, 1, 255, 2, 4, 150)\r\n"),
        std::string::npos);
    EXPECT_EQ(sample.size(), 122 + codegen::PRGTEXT2(v).size() + 484 + 2241 + 2674 + 3388);
    EXPECT_TRUE(codegen_test::LineEndsArePairs(sample));
    EXPECT_TRUE(sample.ends_with("\r\nRETURN NIL\r\n"));

    const auto lines = Lines(sample);
    // 6 + 20 + 12 + 72 + 59 + 95 lines, two of which share one line.
    EXPECT_EQ(lines.size(), 6u + 20 + 12 + 72 + 59 + 95 - 1);
    // The border function's last line and the box text's first line make one line.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "RETURN NIL// sample :"), 1);
    // The variable block starts on the line after the header's last line.
    EXPECT_EQ(lines[5], "LOCAL oDlg, oBrw1, oFont1, oBrush1, c_path, c_path1, oBtn[3]");
    EXPECT_EQ(lines[6], "// " + std::string(34, '-'));
    // The set-up text starts after the variable block, the dialog after the set-up text.
    EXPECT_EQ(lines[26], "c_path := cFilePath(GetModuleFileName( GetInstance() ) )");
    EXPECT_EQ(lines[38],
              "DEFINE DIALOG oDlg SIZE 890,600 BRUSH oBrush1 PIXEL TRUEPIXEL FONT oFont1");
    EXPECT_EQ(lines[110],
              "FUNCTION DRAW_BORD( oBrw1, hDC, nRowPos , nColPos , aBordStyle, aShowBord, ;");
}

TEST(CompleteSample, JoinsTheGivenTextsInOrder) {
    const codegen::SampleTexts texts{"1\r\n", "2\r\n",      "3\r\n",
                                     "4\r\n", "RETURN NIL", "// sample :\r\n"};
    EXPECT_EQ(codegen::JoinSample(texts), "1\r\n2\r\n3\r\n4\r\nRETURN NIL// sample :\r\n");
}

} // namespace
