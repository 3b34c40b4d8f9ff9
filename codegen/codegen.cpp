// The complete sample: all six generated texts in one.
#include "codegen/codegen.h"

namespace codegen {

std::string JoinSample(const SampleTexts& t) {
    return t.header + t.variables + t.setup + t.dialog + t.border + t.box;
}

std::string CompleteSample(const store::Values& v) {
    // Each text is produced at the moment of joining.
    return JoinSample(
        {PRGTEXT1(v), PRGTEXT2(v), PRGTEXT3(v), PRGTEXT4(v), PRGTEXT5(v), PRGTEXT6(v)});
}

} // namespace codegen
