#pragma once
// UTF-8 on the way to and from the single-byte code pages tables hold their text in.
#include <cstdint>
#include <string>
#include <string_view>

namespace dbf::utf8 {

inline void Append(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Each character of `text` through `byte_of(code point)`; bytes that are not UTF-8 pass
// unchanged, so no text is lost on the way.
template <typename ByteOf> std::string ToSingleByte(std::string_view text, ByteOf byte_of) {
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        int extra = c >= 0xF0 && c < 0xF8 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
        if (c < 0x80 || extra == 0 || i + extra >= text.size()) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        uint32_t cp = c & (0x3F >> extra);
        bool valid = true;
        for (int k = 1; k <= extra; ++k) {
            unsigned char d = static_cast<unsigned char>(text[i + k]);
            if ((d & 0xC0) != 0x80) {
                valid = false;
                break;
            }
            cp = (cp << 6) | (d & 0x3F);
        }
        if (!valid) {
            out += static_cast<char>(c);
            ++i;
            continue;
        }
        out += byte_of(cp);
        i += extra + 1;
    }
    return out;
}

} // namespace dbf::utf8
