// Text 1, the program head: fixed.
#include "codegen/codegen.h"
#include "codegen/lines.h"

namespace codegen {
namespace {

// clang-format off
constexpr const char* kHeaderLines[] = {
    /* 1 */ "#include \"fivewin.ch\"",
    /* 2 */ "",
    /* 3 */ "REQUEST DBFCDX",
    /* 4 */ "",
    /* 5 */ "FUNCTION MAIN()",
    /* 6 */ "LOCAL oDlg, oBrw1, oFont1, oBrush1, c_path, c_path1, oBtn[3]",
};
// clang-format on

} // namespace

std::string PRGTEXT1(const store::Values& /*v*/) {
    return JoinLines(kHeaderLines);
}

} // namespace codegen
