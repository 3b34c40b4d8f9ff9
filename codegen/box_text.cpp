// Text 6, the functions DRAW_BOX and FREE_BOX with a commented sample call. Only line 3, the
// sample call, carries values: the box setting in the parameter order of DRAW_BOX.
#include "codegen/codegen.h"
#include "codegen/format.h"
#include "codegen/lines.h"

#include <string>
#include <vector>

namespace codegen {
namespace {

// Counts from 1 like the numbers beside the array entries, so the code subtracts 1. A line added
// or removed above the sample call has to be matched here, or the values are appended to another
// line.
constexpr size_t kSampleCallLine = 3;

// Line 3 holds the start of the sample call; the values and ")" follow it.
// clang-format off
constexpr const char* kBoxLines[] = {
    /*  1 */ "// sample :",
    /*  2 */ "// oDlg:bPainted := < |hDC|",
    /*  3 */ "//   DRAW_BOX(oFld:aDialogs[ 2 ], hDC, oBrw, ",
    /*  4 */ "//   RETURN NIL",
    /*  5 */ "// >",
    /*  6 */ "// ------ draw a box on position in relation to a object  ---------",
    /*  7 */ "",
    /*  8 */ "FUNCTION DRAW_BOX(Object, hDC, oSection, nLinestyle, nColor, ;",
    /*  9 */ "                                              nPensize, nRound, nTransp )",
    /* 10 */ "LOCAL oGraphics, oPen, nPen, nRed, nGreen, nBlue",
    /* 11 */ "LOCAL n, nLEFT, nTOP, nWIDTH, nHEIGHT",
    /* 12 */ "",
    /* 13 */ "oGraphics:= Graphics():New( hDC )",
    /* 14 */ "nRed\t:= nRGBRed( nColor )",
    /* 15 */ "nGreen\t:= nRGBGreen( nColor )",
    /* 16 */ "nBlue\t:= nRGBBlue( nColor )",
    /* 17 */ "",
    /* 18 */ "IF nLinestyle = 1\t// line",
    /* 19 */ "\tnTOP\t:= oSection:nTop - nPensize",
    /* 20 */ "\tnLEFT\t:= oSection:nLeft - nPensize - 1",
    /* 21 */ "\tnWIDTH\t:= oSection:nWidth + 2 * nPensize",
    /* 22 */ "\tnHEIGHT:= oSection:nHeight + 2 * nPensize",
    /* 23 */ "\toPen\t:= Pen():New( nTransp, nRed, nGreen, nBlue, nPensize )",
    /* 24 */ "\toGraphics:DrawRoundRect( oPen,  ,nLeft, nTop, nWidth, nHeight, nRound )",
    /* 25 */ "ELSE\t// glow",
    /* 26 */ "\tnTOP       := oSection:nTop - nPensize",
    /* 27 */ "\tnLEFT     := oSection:nLeft - nPensize - 1",
    /* 28 */ "\tnWIDTH  := oSection:nWidth + ( 2 * nPensize ) + 1",
    /* 29 */ "\tnHEIGHT := oSection:nHeight + ( 2 * nPensize ) - 1",
    /* 30 */ "\tnPen         := nPensize * 0.5",
    /* 31 */ "\tnTransp     := 255",
    /* 32 */ "\toPen          := Pen():New( nTransp, nRed, nGreen, nBlue, nPen )",
    /* 33 */ "       FOR n = 1 to 6 ",
    /* 34 */ "              oGraphics:DrawRoundRect( oPen,  ,nLeft, nTop, nWidth, nHeight, nRound )",
    /* 35 */ "              nTop       := nTop - nPen",
    /* 36 */ "              nLeft\t       := nLeft - nPen",
    /* 37 */ "              nWidth    := nWidth + 2 * nPen",
    /* 38 */ "              nHeight   := nHeight + 2 * nPen",
    /* 39 */ "              nRound   := nRound + 2 * nPen",
    /* 40 */ "              nTransp   := nTransp - 41",
    /* 41 */ "              oPen:setcolor( nTransp, nRed, nGreen, nBlue ) // transparent change",
    /* 42 */ "      NEXT",
    /* 43 */ "ENDIF",
    /* 44 */ "",
    /* 45 */ "oPen:Destroy()",
    /* 46 */ "oGraphics:Destroy()",
    /* 47 */ "",
    /* 48 */ "RETURN NIL",
    /* 49 */ "",
    /* 50 */ "// ------ draw a box on any window- or dialog-position --------",
    /* 51 */ "",
    /* 52 */ "// DRAW_BOX(Object, hDC, oSection, nLinestyle, nColor, nPensize, nRound, nTransp )",
    /* 53 */ "// FREE_BOX(Object, hDC, nTop, nLeft, nHeight, nWidth, nLineType, nColor, nPensize, nRound, nTransp )",
    /* 54 */ "//oFld:aDialogs[ 5 ]:bPainted := < |hDC| ",
    /* 55 */ "//\tDRAW_BOX(oFld:aDialogs[ 5 ], hDC, oSay1, 1, nBOXc, 2, nBOXr, nBOXt )",
    /* 56 */ "//\tDRAW_BOX(oFld:aDialogs[ 5 ], hDC, oSay2, 2, 255, 4, nBOXr, nBOXt )",
    /* 57 */ "//\tDRAW_BOX(oFld:aDialogs[ 5 ], hDC, oSay3, 1, nBOXc, 6, nBOXr, nBOXt ) ",
    /* 58 */ "//\tFREE_BOX(oFld:aDialogs[ 5 ], hDC, 300, 750, 40, 70, 2, 255, 6, 10, 255 )",
    /* 59 */ "//\tRETURN NIL",
    /* 60 */ "//>",
    /* 61 */ "",
    /* 62 */ "FUNCTION FREE_BOX(Object, hDC, nTop, nLeft, nHeight, nWidth, nLineType, ;",
    /* 63 */ "                                            nColor, nPensize, nRound, nTransp )",
    /* 64 */ "LOCAL oGraphics, oPen, nRed, nGreen, nBlue",
    /* 65 */ "LOCAL n, nPen",
    /* 66 */ "",
    /* 67 */ "oGraphics\t:= Graphics():New( hDC )",
    /* 68 */ "nRed\t\t:= nRGBRed( nColor )",
    /* 69 */ "nGreen\t\t:= nRGBGreen( nColor )",
    /* 70 */ "nBlue\t\t:= nRGBBlue( nColor )",
    /* 71 */ "",
    /* 72 */ "IF nLineType = 1\t// line",
    /* 73 */ "\toPen\t:= Pen():New( nTransp, nRed, nGreen, nBlue, nPensize )",
    /* 74 */ "\toGraphics:DrawRoundRect( oPen,  ,nLeft, nTop, nWidth, nHeight, nRound )",
    /* 75 */ "ELSE\t\t// glow",
    /* 76 */ "     \tnPen\t:= nPensize * 0.5",
    /* 77 */ "\tnTransp\t:= 255",
    /* 78 */ "\toPen\t:= Pen():New( nTransp, nRed, nGreen, nBlue, nPen )",
    /* 79 */ "",
    /* 80 */ "\tFOR n = 1 to 6",
    /* 81 */ "\t\toGraphics:DrawRoundRect( oPen,  ,nLeft, nTop, nWidth, nHeight, nRound )",
    /* 82 */ "\t\tnTop\t:= nTop - nPen",
    /* 83 */ "\t\tnLeft\t:= nLeft - nPen ",
    /* 84 */ "\t\tnWidth\t:= nWidth + 2 * nPen",
    /* 85 */ "\t\tnHeight\t:= nHeight + 2 * nPen",
    /* 86 */ "\t\tnRound   := nRound + 2 * nPen ",
    /* 87 */ "\t\tnTransp   := nTransp - 41",
    /* 88 */ "\t\toPen:setcolor( nTransp, nRed, nGreen, nBlue ) // transparent change",
    /* 89 */ "\tNEXT",
    /* 90 */ "ENDIF",
    /* 91 */ "",
    /* 92 */ "oPen:Destroy()",
    /* 93 */ "oGraphics:Destroy()",
    /* 94 */ "",
    /* 95 */ "RETURN NIL",
};
// clang-format on

} // namespace

// Puts the five box values into the sample call and leaves the two functions fixed. In those,
// DRAW_BOX measures from an object: at top 45, left 40, size 800 x 482, a line with pen 4 gets top
// 41, left 35, width 808, height 490. FREE_BOX takes its position as given, without moving it by
// the pen. Its sample with top 300, left 750, height 40, width 70 and pen 6 glows in steps of 3,
// so the sixth ring has top 285, left 735, height 70 and width 100.
std::string PRGTEXT6(const store::Values& v) {
    // Copied into strings because the array is constant and shared by all calls. Each call extends
    // its own copy, so values from an earlier call cannot pile up.
    std::vector<std::string> lines(std::begin(kBoxLines), std::end(kBoxLines));
    std::string& call = lines[kSampleCallLine - 1];
    // The fixed part already ends in ", ", so no separator goes before the first value. Values 1,
    // 255, 4, 10 and 255 give "oBrw, 1, 255, 4, 10, 255)". An unset value is written as NIL, which
    // keeps the later ones at their parameter positions. The order must follow DRAW_BOX: line
    // style, colour, pen size, corner, transparency. The line starts with "//", so the call stays
    // a comment in the generated program.
    call += FormatValue(v.nBOXl) + ", " + FormatValue(v.nBOXc) + ", " + FormatValue(v.nBOXp) +
            ", " + FormatValue(v.nBOXr) + ", " + FormatValue(v.nBOXt) + ")";
    // JoinLines is a template, so it takes this vector of strings just as it takes the plain
    // arrays of the fixed texts. The default final line end closes the complete sample, of which
    // this is the last part.
    return JoinLines(lines);
}

} // namespace codegen
