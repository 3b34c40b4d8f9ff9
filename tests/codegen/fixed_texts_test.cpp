/*
 * Pins the generated texts whose wording does not depend on the design, and the fixed lines of the
 * box text. A parameterized test checks the totals of each text, which reveals a lost blank or
 * line end anywhere in it. The later tests compare chosen lines exactly, so that a failure points
 * to the place, and they look mostly at blanks and tabs that are hard to see in the source.
 */
#include "codegen/codegen.h"
#include "design_fixture.h"
#include "text_helpers.h"

#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

namespace {

using codegen_test::Count;
using codegen_test::Lines;
using codegen_test::Tabs;

// Expected totals of one text. The character count includes both characters of each CR LF, and
// lines can exceed line ends by one when the last line is not closed.
struct TextTotals {
    const char* name;
    std::function<std::string(const store::Values&)> produce;
    size_t chars;
    size_t lines;
    size_t lineEnds;
    size_t tabs;
    bool endsWithLineEnd;

    // GoogleTest finds this by argument lookup and prints the name in its messages instead of the
    // raw bytes of the struct.
    friend void PrintTo(const TextTotals& t, std::ostream* os) { *os << t.name; }
};

class TextTotalsTest : public ::testing::TestWithParam<TextTotals> {};

// The totals support each other: Count sees only complete CR LF pairs, so the pair check is needed
// to rule out a stray CR or LF, and the ASCII check ensures that one byte is one character.
TEST_P(TextTotalsTest, LengthLineEndsAndTabsAreExact) {
    const TextTotals& t = GetParam();
    store::Values v;
    codegen_test::FillDesign(v);
    const std::string text = t.produce(v);

    EXPECT_EQ(text.size(), t.chars);
    EXPECT_EQ(Count(text, "\r\n"), t.lineEnds);
    EXPECT_EQ(Lines(text).size(), t.lines);
    EXPECT_EQ(Tabs(text), t.tabs);
    EXPECT_TRUE(codegen_test::LineEndsArePairs(text));
    EXPECT_TRUE(codegen_test::PlainAscii(text));
    EXPECT_EQ(text.ends_with("\r\n"), t.endsWithLineEnd);
}

// PRGTEXT2 has no row because its length follows the array values of the design. The border text
// has 59 lines but 58 line ends, since its last line is left open. The closing lambda turns each
// name into the test's suffix, so the names must be unique and free of blanks.
INSTANTIATE_TEST_SUITE_P(
    AllTexts, TextTotalsTest,
    ::testing::Values(TextTotals{"Header", codegen::PRGTEXT1, 122, 6, 6, 0, true},
                      TextTotals{"Setup", codegen::PRGTEXT3, 484, 12, 12, 0, true},
                      TextTotals{"Dialog", codegen::PRGTEXT4, 2241, 72, 72, 13, true},
                      TextTotals{"Border", codegen::PRGTEXT5, 2674, 59, 58, 73, false},
                      // 3,379 fixed characters and the 9 digits of 1, 255, 2, 4, 150.
                      TextTotals{"Box", codegen::PRGTEXT6, 3388, 95, 95, 69, true}),
    [](const auto& info) { return std::string(info.param.name); });

// The fixed texts carry no setting: an empty set of values gives the same text as a design,
// whichever is produced first.
TEST(FixedTexts, DoNotFollowTheDesign) {
    // The empty set is produced again after the design, so a text that kept something from the
    // previous call would fail here.
    store::Values empty;
    store::Values design;
    codegen_test::FillDesign(design);
    for (auto produce :
         {codegen::PRGTEXT1, codegen::PRGTEXT3, codegen::PRGTEXT4, codegen::PRGTEXT5}) {
        const std::string first = produce(empty);
        EXPECT_EQ(produce(design), first);
        EXPECT_EQ(produce(empty), first);
    }
}

// The endings decide how the texts meet when they are joined with nothing between. The border text
// stops right after RETURN NIL, so whatever follows continues on that same line; the others close
// their last line.
TEST(FixedTexts, EndingsOfEachText) {
    store::Values v;
    EXPECT_TRUE(codegen::PRGTEXT1(v).ends_with("oBtn[3]\r\n"));
    EXPECT_TRUE(codegen::PRGTEXT3(v).ends_with("\"BLUSTONE.bmp\"\r\n\r\n"));
    EXPECT_TRUE(codegen::PRGTEXT4(v).ends_with("// -----------------\r\n\r\n"));
    EXPECT_TRUE(codegen::PRGTEXT5(v).ends_with("\r\n\r\nRETURN NIL"));
    EXPECT_TRUE(codegen::PRGTEXT6(v).ends_with("\r\n\r\nRETURN NIL\r\n"));
}

// The runs of 16, 14, 25 and 9 blanks are built by count because a miscounted run would be hard to
// spot in a literal.
TEST(SetupText, CommentLineKeepsItsBlankRuns) {
    const auto lines = Lines(codegen::PRGTEXT3(store::Values{}));
    ASSERT_EQ(lines.size(), 12u);
    const std::string expected = "// CreateIndex(" + std::string(16, ' ') + "cFile," +
                                 std::string(14, ' ') + "cTag," + std::string(25, ' ') + "cKey," +
                                 std::string(9, ' ') + "lUnique, lDescend, lMemory )";
    EXPECT_EQ(lines[5], expected);
    // A backslash and then the closing double quote.
    EXPECT_EQ(lines[1], R"(c_path1 := c_Path + "IMAGES\")");
    EXPECT_EQ(lines[11], "");
}

// Indexes into lines count from 0, while the numbers in the closing loop count from 1. Number 47
// there is lines[46], the line compared in full above it.
TEST(BorderText, LineStartsMixTabsAndBlanks) {
    const auto lines = Lines(codegen::PRGTEXT5(store::Values{}));
    ASSERT_EQ(lines.size(), 59u);
    const std::string tab = "\t";
    const auto blanks = [](int n) { return std::string(static_cast<size_t>(n), ' '); };
    EXPECT_EQ(lines[1], blanks(51) + "aRGBColor, aPensize, aRound, aTranpL )");
    EXPECT_EQ(lines[11], tab + "nRed" + tab + blanks(4) + ":= nRGBRed( aRGBColor[nColRealPos] )");
    EXPECT_EQ(lines[25], tab + blanks(14) + "aBordStyle[nColRealPos] = 3 // outside and glow");
    EXPECT_EQ(lines[37], blanks(14) + "oPen := Pen():New( nTransp, nRed, nGreen, nBlue, nPen )");
    EXPECT_EQ(lines[39], tab + "ELSE" + tab + tab + tab + "// glow");
    EXPECT_EQ(lines[46], blanks(23) + "nLeft" + tab + ":= nLeft - nPen ");
    EXPECT_EQ(lines[52], tab + tab + "NEXT");
    // Lines that end in a blank or a TAB keep it.
    for (int n : {4, 8, 22, 30, 31, 39, 47}) {
        const char last = lines[static_cast<size_t>(n - 1)].back();
        EXPECT_TRUE(last == ' ' || last == '\t') << "line " << n;
    }
}

TEST(DialogText, LineStartsAndLineEndBlanks) {
    const auto lines = Lines(codegen::PRGTEXT4(store::Values{}));
    ASSERT_EQ(lines.size(), 72u);
    EXPECT_EQ(lines[15], "         :nRowHeight\t   := 26");
    EXPECT_EQ(lines[37], "\tDRAW_BOX(oDlg, hDC, oBrw1, nBOXl, nBOXc, nBOXp, nBOXr, nBOXt ) ");
    EXPECT_EQ(lines[38], std::string(6, ' ') + "\toBrw1:Paint()");
    EXPECT_EQ(lines[39], std::string(2, ' ') + "\tRETURN NIL");
    // Line numbers from 1 again: 38 is lines[37], whose trailing blank the full comparison above
    // also covers.
    for (int n : {10, 12, 26, 29, 38, 47})
        EXPECT_EQ(lines[static_cast<size_t>(n - 1)].back(), ' ') << "line " << n;
}

TEST(BoxText, FixedLinesEndingInBlanksAndTabStarts) {
    store::Values v;
    codegen_test::FillDesign(v);
    const auto lines = Lines(codegen::PRGTEXT6(v));
    ASSERT_EQ(lines.size(), 95u);
    for (int n : {33, 54, 57, 83, 86})
        EXPECT_EQ(lines[static_cast<size_t>(n - 1)].back(), ' ') << "line " << n;
    EXPECT_EQ(lines[75], std::string(5, ' ') + "\tnPen\t:= nPensize * 0.5");
    EXPECT_EQ(lines[35],
              std::string(14, ' ') + "nLeft\t" + std::string(7, ' ') + ":= nLeft - nPen");
}

} // namespace
