#pragma once
#include "store/values.h"

#include <string>

// The six generated source texts, made from the module-wide values at the moment of the call.
// Lines end in CR LF; every text ends with CR LF except the border function text (text 5).
namespace codegen {

std::string PRGTEXT1(const store::Values& v); // program head (fixed)
std::string PRGTEXT2(const store::Values& v); // variable block: border set, background, box
std::string PRGTEXT3(const store::Values& v); // set-up statements (fixed)
std::string PRGTEXT4(const store::Values& v); // sample dialog (fixed)
std::string PRGTEXT5(const store::Values& v); // function DRAW_BORD (fixed, no final line end)
std::string PRGTEXT6(const store::Values& v); // functions DRAW_BOX, FREE_BOX with a sample call

// The six texts that make up the complete sample, in their order.
struct SampleTexts {
    std::string header, variables, setup, dialog, border, box;
};

// The complete sample: the texts joined in order with nothing between them. As the border
// function text has no final line end, its "RETURN NIL" and the box text's "// sample :"
// make one line, "RETURN NIL// sample :".
std::string JoinSample(const SampleTexts& texts);

// The complete sample of the values at the moment of the call.
std::string CompleteSample(const store::Values& v);

} // namespace codegen
