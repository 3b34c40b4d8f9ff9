// Text 2, the variable block: the current border set, background and box setting as LOCAL
// definitions between rulers, ready to replace the same block in the developer's program.
#include "codegen/codegen.h"
#include "codegen/format.h"
#include "codegen/lines.h"

#include <optional>
#include <string>
#include <vector>

namespace codegen {
namespace {

constexpr const char* kRuler = "// ----------------------------------";

// The picture path goes between double quotes as it is, only its trailing blanks dropped.
std::string PathWithoutTrailingBlanks(const std::optional<std::string>& path) {
    if (!path)
        return "";
    const size_t end = path->find_last_not_of(' ');
    return end == std::string::npos ? "" : path->substr(0, end + 1);
}

} // namespace

std::string PRGTEXT2(const store::Values& v) {
    // Lines 5 and 9 end in " ; ", which continues the statement on the next line. The
    // generated name nBKmode differs in case from the tool's nBKMode on purpose.
    const std::vector<std::string> lines = {
        kRuler,
        kRuler,
        "LOCAL aShowBord := " + FormatArray(v.aShowBord),
        "LOCAL aPensize\t:= " + FormatArray(v.aPensize),
        "LOCAL aRGBColor :=  ; ",
        FormatArray(v.aRGBColor),
        "LOCAL aTranpL := " + FormatArray(v.aTranpL),
        "LOCAL aRound := " + FormatArray(v.aRound),
        "LOCAL aTextCol :=  ; ",
        FormatArray(v.aTextCol),
        "LOCAL aBordStyle := " + FormatArray(v.aBordStyle),
        "LOCAL cBackImg  := \"" + PathWithoutTrailingBlanks(v.cBackImg) + "\"",
        "LOCAL nBKmode  := " + FormatValue(v.nBKMode),
        "LOCAL nBOXl := " + FormatValue(v.nBOXl),
        "LOCAL nBOXp := " + FormatValue(v.nBOXp),
        "LOCAL nBOXr := " + FormatValue(v.nBOXr),
        "LOCAL nBOXt := " + FormatValue(v.nBOXt),
        "LOCAL nBOXc := " + FormatValue(v.nBOXc),
        kRuler,
        kRuler,
    };
    return JoinLines(lines);
}

} // namespace codegen
