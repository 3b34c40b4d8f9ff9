#pragma once
// The engine's paths are UTF-8 text. std::filesystem reads and writes narrow strings in the
// system's code page on Windows, so every conversion between the two goes through char8_t.
#include <filesystem>
#include <string>
#include <string_view>

namespace dbf {

inline std::filesystem::path PathFromUtf8(std::string_view utf8) {
    return std::filesystem::path(
        std::u8string(reinterpret_cast<const char8_t*>(utf8.data()), utf8.size()));
}

inline std::string Utf8FromPath(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace dbf
