#pragma once
#include "store/values.h"

#include <string>

// The six generated source texts, made from the module-wide values at the moment of the call.
namespace codegen {

std::string PRGTEXT1(const store::Values& v);
std::string PRGTEXT2(const store::Values& v);
std::string PRGTEXT3(const store::Values& v);
std::string PRGTEXT4(const store::Values& v);
std::string PRGTEXT5(const store::Values& v);
std::string PRGTEXT6(const store::Values& v);

} // namespace codegen
