#pragma once
#include <cstdint>
#include <string>
#include <string_view>

namespace dbf {

// The Windows/DOS code page number that a table's code page mark (header byte 29) names, 0 for
// a mark this engine does not know.
int CodePageOfMark(uint8_t mark);

// Text of a table with code page mark `mark` to UTF-8 and back. Characters without a place in
// the code page become '?'. A mark that is not known (or no mark), and every mark on a system
// without iconv, is read as code page 1252.
std::string DecodeText(std::string_view bytes, uint8_t mark);
std::string EncodeText(std::string_view text, uint8_t mark);

} // namespace dbf
