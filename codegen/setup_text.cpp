// Text 3, the set-up statements (paths, sample table and its index, font, brush): fixed.
#include "codegen/codegen.h"
#include "codegen/lines.h"

namespace codegen {
namespace {

// Line 6 lines up its parameter names with blank runs; line 12 is empty, so the text ends
// with CR LF CR LF.
// clang-format off
constexpr const char* kSetupLines[] = {
    /*  1 */ "c_path := cFilePath(GetModuleFileName( GetInstance() ) )",
    /*  2 */ "c_path1 := c_Path + \"IMAGES\\\"",
    /*  3 */ "",
    /*  4 */ "oCustomer := TDataBase():New( , \"CUSTOMER\", \"DBFCDX\", .t. )",
    /*  5 */ "oCustomer:USE()",
    /*  6 */ "// CreateIndex(                cFile,              cTag,                         cKey,         lUnique, lDescend, lMemory )",
    /*  7 */ "oCustomer:CreateIndex( \"CUSTOMER\", \"CUST1\", \"UPPER(LAST)\", .F. )",
    /*  8 */ "oCustomer:GoTop()",
    /*  9 */ "",
    /* 10 */ "DEFINE FONT oFont1 NAME \"ARIEL\" SIZE 0,-14 BOLD",
    /* 11 */ "DEFINE BRUSH oBrush1 FILE c_path1 + \"BLUSTONE.bmp\"",
    /* 12 */ "",
};
// clang-format on

} // namespace

std::string PRGTEXT3(const store::Values& /*v*/) {
    return JoinLines(kSetupLines);
}

} // namespace codegen
