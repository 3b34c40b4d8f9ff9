// Text 4, the sample dialog: fixed source of a dialog that shows the design in the developer's
// own program. Several lines end in a blank, which belongs to the line.
#include "codegen/codegen.h"
#include "codegen/lines.h"

namespace codegen {
namespace {

// clang-format off
constexpr const char* kDialogLines[] = {
    /*  1 */ "DEFINE DIALOG oDlg SIZE 890,600 BRUSH oBrush1 PIXEL TRUEPIXEL FONT oFont1",
    /*  2 */ "",
    /*  3 */ "IF !FILE( cBackImg )",
    /*  4 */ "           MsgAlert( \"Missing image-backgrund\" + CRLF + ;",
    /*  5 */ "                            cBackImg, \"Error\" )",
    /*  6 */ "           cBackImg  := c_path1 + \"BLUSTONE.bmp\"",
    /*  7 */ "ENDIF",
    /*  8 */ "",
    /*  9 */ "@ 45, 40 XBROWSE oBrw1 SIZE 800, 482 PIXEL OF oDlg ;",
    /* 10 */ "COLSIZES 110, 110, 200, 150, 70, 100, 100, 100, 50, 90, 140 ; ",
    /* 11 */ "DATASOURCE oCustomer AUTOCOLS LINES NOBORDER FONT oFont1 ;",
    /* 12 */ "BACKGROUND cBackImg FILL UPDATE ",
    /* 13 */ "",
    /* 14 */ "WITH OBJECT oBrw1",
    /* 15 */ "         :nMarqueeStyle := MARQSTYLE_NOMARQUEE  // 0",
    /* 16 */ "         :nRowHeight\t   := 26",
    /* 17 */ "         :aCols[ 5 ]:nDataStrAlign := AL_CENTER",
    /* 18 */ "         :aCols[ 8 ]:nDataStrAlign := AL_CENTER",
    /* 19 */ "         :aCols[ 9 ]:nDataStrAlign := AL_CENTER",
    /* 20 */ "         :lContrastClr  := .F.",
    /* 21 */ "         :nHeadStrAligns\t:= AL_CENTER",
    /* 22 */ "         :CreateFromCode()",
    /* 23 */ "END",
    /* 24 */ "",
    /* 25 */ "oBrw1:bPainted\t:= < |hDC|",
    /* 26 */ "         nRowPos\t:= oBrw1:nRowSel // screen row ",
    /* 27 */ "         nColPos\t:= oBrw1:nAt() // column-pos",
    /* 28 */ "         DRAW_BORD( oBrw1, hDC, nRowPos, nColPos, aBordStyle, aShowBord, ;",
    /* 29 */ "         aRGBColor, aPensize, aRound, aTranpL ) ",
    /* 30 */ "         I := 1",
    /* 31 */ "         AEval( oBrw1:aCols, { | o | o:bClrStd := CLRSTDBLOCK( I++, o, aTextCol ) } )",
    /* 32 */ "         oBrw1:SetBackGround( , nBKMode ) // nBKMode = Radio",
    /* 33 */ "         RETURN NIL",
    /* 34 */ ">",
    /* 35 */ "",
    /* 36 */ "oDlg:bPainted := < |hDC|",
    /* 37 */ "        // DRAW_BOX(Object, hDC, oSection, nLinestyle, nColor, nPensize, nRound, nTransp )",
    /* 38 */ "\tDRAW_BOX(oDlg, hDC, oBrw1, nBOXl, nBOXc, nBOXp, nBOXr, nBOXt ) ",
    /* 39 */ "      \toBrw1:Paint()",
    /* 40 */ "  \tRETURN NIL",
    /* 41 */ ">",
    /* 42 */ "",
    /* 43 */ "@ 560, 420 BTNBMP RESOURCE \"Exit\" oBtn[1] OF oDlg ;",
    /* 44 */ "SIZE 90, 30 PIXEL LEFT 2007 ; // B / H",
    /* 45 */ "PROMPT \" &Exit \" ;",
    /* 46 */ "ACTION  ( oDlg:End() ) ;",
    /* 47 */ "FONT oFont1 NOBORDER ",
    /* 48 */ "oBtn[1]:cToolTip =  { \"Exit\" + CRLF + \"Vovudove\",\"EXIT\", 1, CLR_BLACK, 14089979 }",
    /* 49 */ "oBtn[1]:bClrGrad = { | lMouseOver | If( ! lMouseOver,;",
    /* 50 */ "\t{ { 0.50,  16757350, 16777215 }, ;",
    /* 51 */ "\t{ 0.50, 16777215,  16757350 } }, ;",
    /* 52 */ "\t{ { 0.50,  6711039, 16777215 }, ;",
    /* 53 */ "\t{ 0.50, 16777215,  6711039 } } ) }",
    /* 54 */ "oBtn[1]:SetColor( 0, )",
    /* 55 */ "",
    /* 56 */ "ACTIVATE DIALOG oDlg CENTERED",
    /* 57 */ "",
    /* 58 */ "RELEASE FONT oFont1",
    /* 59 */ "CLOSE DATABASE",
    /* 60 */ "",
    /* 61 */ "RETURN NIL",
    /* 62 */ "",
    /* 63 */ "// -----------------",
    /* 64 */ "",
    /* 65 */ "FUNCTION CLRSTDBLOCK( I, oCol, aTextCol )",
    /* 66 */ "IF I > 11 // columns",
    /* 67 */ "\tI := 1",
    /* 68 */ "ENDIF",
    /* 69 */ "RETURN { || { aTextCol[ I ], CLR_BLACK  } }",
    /* 70 */ "",
    /* 71 */ "// -----------------",
    /* 72 */ "",
};
// clang-format on

} // namespace

std::string PRGTEXT4(const store::Values& /*v*/) {
    return JoinLines(kDialogLines);
}

} // namespace codegen
