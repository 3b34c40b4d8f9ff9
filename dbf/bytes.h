#pragma once
// Little- and big-endian integers in byte buffers, and ASCII case folding that leaves bytes of
// 0x80 and above alone (std::toupper on a plain char is undefined for them).
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace dbf::bytes {

inline uint16_t GetLe16(const unsigned char* p) {
    return static_cast<uint16_t>(p[0] | (p[1] << 8));
}

inline uint32_t GetLe32(const unsigned char* p) {
    return static_cast<uint32_t>(p[0]) | (static_cast<uint32_t>(p[1]) << 8) |
           (static_cast<uint32_t>(p[2]) << 16) | (static_cast<uint32_t>(p[3]) << 24);
}

inline uint32_t GetBe32(const unsigned char* p) {
    return (static_cast<uint32_t>(p[0]) << 24) | (static_cast<uint32_t>(p[1]) << 16) |
           (static_cast<uint32_t>(p[2]) << 8) | static_cast<uint32_t>(p[3]);
}

inline void PutLe16(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v & 0xFF);
    p[1] = static_cast<unsigned char>((v >> 8) & 0xFF);
}

inline void PutLe32(unsigned char* p, uint32_t v) {
    PutLe16(p, v & 0xFFFF);
    PutLe16(p + 2, v >> 16);
}

inline void PutBe32(unsigned char* p, uint32_t v) {
    p[0] = static_cast<unsigned char>(v >> 24);
    p[1] = static_cast<unsigned char>((v >> 16) & 0xFF);
    p[2] = static_cast<unsigned char>((v >> 8) & 0xFF);
    p[3] = static_cast<unsigned char>(v & 0xFF);
}

// An integer of `n` bytes (1 to 8), low byte first, as the entries of a compact index leaf are.
inline uint64_t GetLeN(const unsigned char* p, int n) {
    uint64_t v = 0;
    for (int b = n - 1; b >= 0; --b)
        v = (v << 8) | p[b];
    return v;
}

inline void PutLeN(unsigned char* p, uint64_t v, int n) {
    for (int b = 0; b < n; ++b)
        p[b] = static_cast<unsigned char>((v >> (8 * b)) & 0xFF);
}

// Each is one object for a byte and for a text, so that it still goes to the algorithms as a plain
// function would (`std::transform(..., bytes::AsciiUpper)`), which an overloaded function cannot.
inline constexpr struct AsciiUpperFn {
    constexpr char operator()(char c) const {
        return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c;
    }
    std::string operator()(std::string_view s) const {
        std::string upper(s);
        for (char& c : upper)
            c = (*this)(c);
        return upper;
    }
} AsciiUpper;

inline constexpr struct AsciiEqualNoCaseFn {
    constexpr bool operator()(char a, char b) const { return AsciiUpper(a) == AsciiUpper(b); }
    constexpr bool operator()(std::string_view a, std::string_view b) const {
        if (a.size() != b.size())
            return false;
        for (std::size_t i = 0; i < a.size(); ++i)
            if (!(*this)(a[i], b[i]))
                return false;
        return true;
    }
} AsciiEqualNoCase;

} // namespace dbf::bytes
