#pragma once
#include <string>
#include <string_view>

namespace codegen {

// Generated texts separate their lines with CR LF.
inline constexpr std::string_view kLineEnd = "\r\n";

// Joins lines with CR LF between them, and after the last one when `finalLineEnd` is set.
template <typename Lines> std::string JoinLines(const Lines& lines, bool finalLineEnd = true) {
    std::string text;
    bool first = true;
    for (const auto& line : lines) {
        if (!first)
            text += kLineEnd;
        text += line;
        first = false;
    }
    if (finalLineEnd && !first)
        text += kLineEnd;
    return text;
}

} // namespace codegen
