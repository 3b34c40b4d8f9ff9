// Text 5, the function DRAW_BORD: fixed. It alone ends without a line end after its last
// line, so in the complete sample the box text's first line continues its "RETURN NIL".
#include "codegen/codegen.h"
#include "codegen/lines.h"

namespace codegen {
namespace {

// clang-format off
constexpr const char* kBorderLines[] = {
    /*  1 */ "FUNCTION DRAW_BORD( oBrw1, hDC, nRowPos , nColPos , aBordStyle, aShowBord, ;",
    /*  2 */ "                                                   aRGBColor, aPensize, aRound, aTranpL )",
    /*  3 */ "// --> { nTop, nLeft, nBottom, nRight }",
    /*  4 */ "LOCAL aCellCoor := oBrw1:aCellCoor( nRowPos, nColPos )\t",
    /*  5 */ "LOCAL oGraphics, oPen, nRed, nGreen, nBlue",
    /*  6 */ "LOCAL nTop, nLeft, nWidth, nHeight, nPen, nTransp, nRound",
    /*  7 */ "LOCAL nColRealPos := AScan( oBrw1:aCols, ;",
    /*  8 */ "             { |o| o:nCreationOrder == oBrw1:SelectedCol:nCreationOrder } ) ",
    /*  9 */ "",
    /* 10 */ "IF aShowBord[nColRealPos] = .T. // only selected columns",
    /* 11 */ "\toGraphics  := Graphics():New( hDC )",
    /* 12 */ "\tnRed\t    := nRGBRed( aRGBColor[nColRealPos] )",
    /* 13 */ "\tnGreen\t    := nRGBGreen( aRGBColor[nColRealPos] )",
    /* 14 */ "\tnBlue\t    := nRGBBlue( aRGBColor[nColRealPos] )",
    /* 15 */ "\tnTransp       := aTranpL[nColRealPos]",
    /* 16 */ "\tnPen            := aPensize[nColRealPos]",
    /* 17 */ "\tnRound        := aRound[nColRealPos]",
    /* 18 */ "\t// calculated position and size",
    /* 19 */ "\t// aBordStyle 0 = cell-line, 1 = inside, 2 = outside, 3 = glow",
    /* 20 */ "\tIF aBordStyle[nColRealPos] = 1\t\t// inside",
    /* 21 */ "\t\tnTop\t:= aCellCoor[1] + 2",
    /* 22 */ "\t\tnLeft\t:= aCellCoor[2] + 2\t",
    /* 23 */ "\t\tnWidth\t:= aCellCoor[4] - aCellCoor[2] - 5",
    /* 24 */ "\t\tnHeight\t:= aCellCoor[3] - aCellCoor[1] - 5",
    /* 25 */ "\tELSEIF aBordStyle[nColRealPos] = 2 .or. ;",
    /* 26 */ "\t              aBordStyle[nColRealPos] = 3 // outside and glow",
    /* 27 */ "\t\tnTop\t:= aCellCoor[1] - aPensize[nColRealPos]",
    /* 28 */ "\t\tnLeft\t:= aCellCoor[2] - aPensize[nColRealPos] - 1",
    /* 29 */ "\t\tnWidth\t:= aCellCoor[4] - aCellCoor[2] + ( 2 * aPensize[nColRealPos] ) + 1",
    /* 30 */ "\t\tnHeight\t:= aCellCoor[3] - aCellCoor[1] + ( 2 * aPensize[nColRealPos] ) ",
    /* 31 */ "\tELSEIF aBordStyle[nColRealPos] = 0 ",
    /* 32 */ "\t\tnTop\t:= aCellCoor[1]",
    /* 33 */ "\t\tnLeft\t:= aCellCoor[2]",
    /* 34 */ "\t\tnWidth\t:= aCellCoor[4]  - aCellCoor[2]",
    /* 35 */ "\t\tnHeight\t:= aCellCoor[3]  - aCellCoor[1] - 1",
    /* 36 */ "\tENDIF",
    /* 37 */ "\tIF aBordStyle[nColRealPos] < 3\t\t// line",
    /* 38 */ "              oPen := Pen():New( nTransp, nRed, nGreen, nBlue, nPen )",
    /* 39 */ "              oGraphics:DrawRoundRect( oPen,  ,nLeft, nTop, nWidth, nHeight, aRound[nColRealPos] ) ",
    /* 40 */ "\tELSE\t\t\t// glow",
    /* 41 */ "              nTransp   := 255",
    /* 42 */ "              nPen        := nPen * 0.5",
    /* 43 */ "              oPen       := Pen():New( nTransp, nRed, nGreen, nBlue, nPen )",
    /* 44 */ "              FOR n = 1 to 6",
    /* 45 */ "                       oGraphics:DrawRoundRect( oPen,  ,nLeft, nTop, nWidth, nHeight, nRound )",
    /* 46 */ "                       nTop\t:= nTop - nPen",
    /* 47 */ "                       nLeft\t:= nLeft - nPen ",
    /* 48 */ "                       nWidth\t:= nWidth + 2 * nPen",
    /* 49 */ "                       nHeight\t:= nHeight + 2 * nPen",
    /* 50 */ "                       nRound   := nRound + 2 * nPen",
    /* 51 */ "                       nTransp   := nTransp - 41",
    /* 52 */ "                       oPen:setcolor( nTransp , nRed, nGreen, nBlue ) // transparent change",
    /* 53 */ "\t\tNEXT",
    /* 54 */ "\tENDIF",
    /* 55 */ "\toPen:Destroy()",
    /* 56 */ "\toGraphics:Destroy()",
    /* 57 */ "ENDIF",
    /* 58 */ "",
    /* 59 */ "RETURN NIL",
};
// clang-format on

} // namespace

// The values are ignored because the generated function gets the settings as parameters when it
// runs. For a cell { 100, 200, 126, 267 } and pen 4, styles 2 and 3 start at top 96, left 195,
// width 76, height 34. The glow then halves the pen to 2 and draws six rings, each 2 further out
// on every side, with opacity 255, 214, 173, 132, 91 and 50. With corner 10, the sixth ring has
// top 86, width 96 and corner 30. Style 1 instead moves the frame 2 inside the cell.
std::string PRGTEXT5(const store::Values& /*v*/) {
    // The 59 lines get 58 line ends, none after "RETURN NIL". JoinSample adds nothing between
    // texts, so whatever opens the box text lands on that same line. This works because the box
    // text opens with a "//" comment; if its first line became a statement, it would run into the
    // RETURN. An entry in the array must not carry a line end of its own, since JoinLines supplies
    // them, and its tabs and trailing blanks reach the generated source unchanged.
    return JoinLines(kBorderLines, /*finalLineEnd=*/false);
}

} // namespace codegen
