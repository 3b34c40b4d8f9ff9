#pragma once
#include <string>
#include <string_view>

namespace dbf {

// Tables hold text in code page 1252 (code page mark 0x03); the program works in UTF-8.
std::string Cp1252ToUtf8(std::string_view bytes);
// Characters without a place in code page 1252 become '?'; broken UTF-8 bytes are taken as
// code page 1252 bytes themselves, so no text is lost on the way.
std::string Utf8ToCp1252(std::string_view text);

} // namespace dbf
