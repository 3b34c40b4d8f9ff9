/*
 * Converts text between UTF-8 and the single-byte code page that a mark byte selects. The mark
 * becomes a code page number, which picks a table built on first use and shared by both
 * directions. Where no table exists, decoding and encoding both fall back to the 1252 helpers.
 */
#include "dbf/code_page.h"

#include "dbf/cp1252.h"
#include "dbf/utf8.h"

#include <array>
#include <map>
#include <memory>
#include <mutex>
#include <unordered_map>

#ifndef _WIN32
#include <iconv.h>
#endif

namespace dbf {

namespace {

// One single-byte code page as two tables, made once from iconv's own tables.
struct ByteTable {
    std::array<uint32_t, 256> to_unicode{};
    std::unordered_map<uint32_t, char> to_byte;
};

#ifndef _WIN32
// Decodes each byte on its own; a byte the code page leaves undefined keeps its own number.
std::unique_ptr<ByteTable> BuildTable(int code_page) {
    const std::string name = "CP" + std::to_string(code_page);
    iconv_t cd = iconv_open("UTF-32LE", name.c_str());
    if (cd == reinterpret_cast<iconv_t>(-1))
        return nullptr;
    auto table = std::make_unique<ByteTable>();
    for (int b = 0; b < 256; ++b) {
        char in = static_cast<char>(b);
        unsigned char out[4] = {};
        char* inp = &in;
        char* outp = reinterpret_cast<char*>(out);
        size_t in_left = 1, out_left = sizeof out;
        // Resets the conversion state, so a byte that failed cannot affect the next one.
        iconv(cd, nullptr, nullptr, nullptr, nullptr);
        const bool ok =
            iconv(cd, &inp, &in_left, &outp, &out_left) != static_cast<size_t>(-1) && out_left == 0;
        // Joins the four bytes lowest first: C7 00 00 00 gives U+00C7.
        table->to_unicode[b] =
            ok ? out[0] | (out[1] << 8) | (out[2] << 16) | (uint32_t(out[3]) << 24) : uint32_t(b);
    }
    iconv_close(cd);
    // Each assignment overwrites the earlier one, hence the downward loop. Undefined bytes are
    // entered too, so they survive decoding and encoding again unless a lower byte shares their
    // number.
    for (int b = 255; b >= 0; --b) // the lowest byte wins where two decode alike
        table->to_byte[table->to_unicode[b]] = static_cast<char>(b);
    return table;
}
#else
std::unique_ptr<ByteTable> BuildTable(int) {
    return nullptr;
}
#endif

// The table of a code page other than 1252; nullptr when there is none (read as 1252).
const ByteTable* TableOf(uint8_t mark) {
    const int code_page = CodePageOfMark(mark);
    if (code_page == 0 || code_page == 1252)
        return nullptr;
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<ByteTable>> tables;
    // Guards lookup and building only. Entries are never erased or changed afterwards, so callers
    // can use the returned pointer without the lock.
    std::lock_guard lock(mutex);
    auto it = tables.find(code_page);
    // A failed build is stored as nullptr too, so it is not tried again on every call.
    if (it == tables.end())
        it = tables.emplace(code_page, BuildTable(code_page)).first;
    return it->second.get();
}

} // namespace

int CodePageOfMark(uint8_t mark) {
    switch (mark) {
    case 0x01:
        return 437;
    case 0x02:
        return 850;
    case 0x03:
        return 1252;
    case 0x64:
        return 852;
    case 0x65:
        return 866;
    case 0x66:
        return 865;
    case 0x67:
        return 861;
    case 0x6A:
        return 737;
    case 0x6B:
        return 857;
    case 0x7D:
        return 1255;
    case 0x7E:
        return 1256;
    case 0xC8:
        return 1250;
    case 0xC9:
        return 1251;
    case 0xCA:
        return 1254;
    case 0xCB:
        return 1253;
    default:
        return 0;
    }
}

std::string DecodeText(std::string_view bytes, uint8_t mark) {
    const ByteTable* table = TableOf(mark);
    if (!table)
        return Cp1252ToUtf8(bytes);
    std::string out;
    out.reserve(bytes.size());
    // The cast keeps bytes from 0x80 up from becoming negative indexes where char is signed.
    for (char c : bytes)
        utf8::Append(out, table->to_unicode[static_cast<unsigned char>(c)]);
    return out;
}

std::string EncodeText(std::string_view text, uint8_t mark) {
    const ByteTable* table = TableOf(mark);
    if (!table)
        return Utf8ToCp1252(text);
    return utf8::ToSingleByte(text, [table](uint32_t cp) {
        // A character the code page lacks becomes '?', so encoding can lose text.
        auto it = table->to_byte.find(cp);
        return it == table->to_byte.end() ? '?' : it->second;
    });
}

} // namespace dbf
