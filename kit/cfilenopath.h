#pragma once
#include <string>

namespace kit {

// A path's file name without its folder; "\" and "/" both separate folders.
inline std::string CFILENOPATH(const std::string& path) {
    const auto cut = path.find_last_of("\\/");
    return cut == std::string::npos ? path : path.substr(cut + 1);
}

} // namespace kit
