/*
 * Converts between the bytes of a table header and a DbfHeader, working in memory only.
 * ParseHeader checks bytes read from a file and accepts more field types than can be created,
 * while LayOutHeader builds a header from a field list under stricter rules, and SerializeHeader
 * turns that result into bytes. Both builders of field lists start offsets at 1, since byte 0 of a
 * record is its deleted flag, and share CheckWidth. Failures come back as text, with an empty
 * string for success, and `out` is meaningful only then.
 */
#include "dbf/dbf_header.h"

#include "dbf/bytes.h"

#include <algorithm>

namespace dbf {

namespace {

using bytes::GetLe16;
using bytes::GetLe32;

// Overwrites bytes in place and does not grow the string, which must already reach past the value.
void PutLe16(std::string& s, size_t at, uint32_t v) {
    bytes::PutLe16(reinterpret_cast<unsigned char*>(s.data() + at), v);
}

void PutLe32(std::string& s, size_t at, uint32_t v) {
    bytes::PutLe32(reinterpret_cast<unsigned char*>(s.data() + at), v);
}

// Visual FoxPro tables keep a 263-byte link to their database container after the terminator.
bool HasBacklink(uint8_t version) {
    return version == 0x30 || version == 0x31 || version == 0x32;
}
constexpr size_t kBacklinkSize = 263;

// Field types known beyond the letters: Visual FoxPro's null flags ('0'), timestamp ('@') and
// autoincrement ('+'). The engine reads them as raw bytes and never writes them.
bool KnownTypeByte(unsigned char type) {
    return (type >= 'A' && type <= 'Z') || type == '0' || type == '@' || type == '+';
}

// The width rules of the types the engine writes; other types take any width.
std::string CheckWidth(const FieldInfo& f) {
    auto bad = [&](const std::string& why) {
        return "field " + f.name + " (type " + f.type + ", length " + std::to_string(f.length) +
               "): " + why;
    };
    // Tested before the type rules, so that they can count on a positive length.
    if (f.length < 1)
        return bad("a field needs a length of at least 1");
    switch (f.type) {
    case 'C':
        // Matters for tables being created; a width parsed from two header bytes cannot exceed
        // 65535.
        if (f.length > 65535)
            return bad("a text field holds at most 65535 bytes");
        break;
    case 'N':
    case 'F':
        if (f.length > 20)
            return bad("a number field holds at most 20 digits");
        // Looser than the rule in LayOutHeader: a number of length 5 with 4 decimals can be read
        // from an existing table but not created.
        if (f.decimals < 0 || f.decimals >= f.length)
            return bad("the decimal places do not fit the length");
        break;
    case 'L':
        if (f.length != 1)
            return bad("a logical field is 1 byte long");
        break;
    case 'D':
        if (f.length != 8)
            return bad("a date field is 8 bytes long");
        break;
    default:
        break;
    }
    return "";
}

// Lower case is refused, so both callers turn the name to upper case first.
bool ValidNameChar(unsigned char c) {
    return (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
}

} // namespace

std::string ParseHeader(const unsigned char* data, size_t size, DbfHeader& out) {
    if (size < kPrologueSize)
        return "the header is truncated (" + std::to_string(size) + " of 32 bytes)";
    // Clears what an earlier use left behind. Fields are then filled in as parsing proceeds, so a
    // failed parse leaves a partial header.
    out = DbfHeader{};
    out.version = data[0];
    // The year is one byte counted from 1900: 124 means 2024.
    out.last_update = Date{1900 + data[1], data[2], data[3]};
    out.record_count = GetLe32(data + 4);
    out.header_length = GetLe16(data + 8);
    out.record_length = GetLe16(data + 10);
    out.flags = data[28];
    out.code_page = data[29];
    if (out.header_length < kPrologueSize + kDescriptorSize + 1)
        return "the header length " + std::to_string(out.header_length) +
               " is too small for one field";
    // From here on every position below header_length lies inside `data`, which the loop and the
    // checks after it depend on.
    if (size < out.header_length)
        return "the header is truncated (" + std::to_string(size) + " of " +
               std::to_string(out.header_length) + " bytes)";

    size_t pos = kPrologueSize;
    int offset = 1;
    while (pos < out.header_length && data[pos] != kHeaderTerminator) {
        int number = static_cast<int>(out.fields.size()) + 1;
        if (pos + kDescriptorSize > out.header_length)
            return "field descriptor " + std::to_string(number) +
                   " is cut off by the header length";
        const unsigned char* d = data + pos;
        FieldInfo f;
        // Takes at most bytes 0 to 10, stopping before the type in byte 11, so a name that fills
        // its space without a closing NUL is still read.
        for (size_t i = 0; i <= kMaxNameLength && d[i] != 0; ++i)
            f.name += bytes::AsciiUpper(static_cast<char>(d[i]));
        if (f.name.empty())
            return "field " + std::to_string(number) + " has no name";
        if (!std::all_of(f.name.begin(), f.name.end(),
                         [](char c) { return ValidNameChar(static_cast<unsigned char>(c)); }))
            return "field " + std::to_string(number) + " has a damaged name";
        unsigned char type = d[11];
        if (!KnownTypeByte(type))
            return "field " + f.name + " has the unknown type byte " + std::to_string(type);
        f.type = static_cast<char>(type);
        f.length = d[16];
        f.decimals = d[17];
        if (f.type == 'C') { // text fields keep the high byte of a long width in byte 17
            // A width of 300 is stored as 44 in byte 16 and 1 in byte 17: 44 + 1 * 256 = 300. Byte
            // 17 is therefore no decimal count for this type.
            f.length += d[17] * 256;
            f.decimals = 0;
        }
        if (std::string why = CheckWidth(f); !why.empty())
            return why;
        f.offset = offset;
        offset += f.length;
        out.fields.push_back(std::move(f));
        pos += kDescriptorSize;
    }
    // The loop ends at the terminator or at the end of the header; only the second case gets here
    // with pos this far.
    if (pos >= out.header_length)
        return "the field descriptors have no terminator";
    // The records start right after the header; a header length that points elsewhere would
    // read every record shifted. Some dBASE III writers leave one NUL after the terminator.
    const size_t expected = pos + 1 + (HasBacklink(out.version) ? kBacklinkSize : 0);
    // Two fields put the terminator at byte 96, so 97 is expected, or 98 if byte 97 is NUL; with a
    // backlink it is 97 + 263 = 360. The length comparison comes first, which keeps data[expected]
    // within the header.
    if (out.header_length != expected &&
        !(out.header_length == expected + 1 && data[expected] == 0))
        return "the header length " + std::to_string(out.header_length) +
               " does not match the field descriptors, which end at byte " +
               std::to_string(expected);
    if (out.fields.empty())
        return "the table has no fields";
    // Offset has by now summed the flag byte and all widths: fields of 10 and 5 bytes need a
    // record length of 16.
    if (offset != out.record_length)
        return "the record length " + std::to_string(out.record_length) +
               " does not match the fields (" + std::to_string(offset) + ")";
    return "";
}

uint32_t RecordsHeld(const DbfHeader& header, uint64_t file_size) {
    if (file_size <= header.header_length || header.record_length == 0)
        return 0;
    // The division drops the end-of-file mark and any partial record: 138 bytes with a 97-byte
    // header and 20-byte records give 41 / 20 = 2.
    uint64_t n = (file_size - header.header_length) / header.record_length;
    return static_cast<uint32_t>(std::min<uint64_t>(n, UINT32_MAX));
}

std::string LayOutHeader(const std::vector<FieldInfo>& fields, DbfHeader& out) {
    out = DbfHeader{};
    if (fields.empty())
        return "a table needs at least one field";
    int offset = 1;
    for (const FieldInfo& given : fields) {
        FieldInfo f = given;
        std::transform(f.name.begin(), f.name.end(), f.name.begin(), bytes::AsciiUpper);
        if (f.name.empty())
            return "a field has no name";
        if (f.name.size() > kMaxNameLength)
            return "the field name " + f.name + " is longer than 10 characters";
        if (!std::all_of(f.name.begin(), f.name.end(),
                         [](char c) { return ValidNameChar(static_cast<unsigned char>(c)); }))
            return "the field name " + f.name + " holds a character other than A-Z, 0-9, _";
        // Compares names already in upper case, so "Name" and "NAME" count as the same field.
        for (const FieldInfo& other : out.fields)
            if (other.name == f.name)
                return "the field name " + f.name + " is given twice";
        if (!IsWritableType(f.type))
            return "field " + f.name + ": this engine creates only C, N, F, L and D fields";
        // Decimals given for a type that has none are dropped rather than refused.
        if (f.type != 'N' && f.type != 'F')
            f.decimals = 0;
        if (std::string why = CheckWidth(f); !why.empty())
            return why;
        // Leaves room for the decimal point and one digit before it: length 5 takes 3 decimals, as
        // in 9.999, but not 4.
        if (f.decimals > 0 && f.decimals > f.length - 2)
            return "field " + f.name + ": " + std::to_string(f.decimals) +
                   " decimal places need a length of at least " + std::to_string(f.decimals + 2);
        f.offset = offset;
        offset += f.length;
        out.fields.push_back(std::move(f));
    }
    // The header keeps the record length in two bytes, so the total must fit 16 bits before the
    // cast below.
    if (offset > 65535)
        return "the record is longer than 65535 bytes";
    out.header_length =
        static_cast<uint16_t>(kPrologueSize + kDescriptorSize * out.fields.size() + 1);
    out.record_length = static_cast<uint16_t>(offset);
    return "";
}

std::string SerializeHeader(const DbfHeader& h) {
    // Starts as zeros, so bytes not set below, such as the padding after short names, are NUL. The
    // header length must cover all descriptors and the terminator, as LayOutHeader computes it.
    std::string s(h.header_length, '\0');
    s[0] = static_cast<char>(h.version);
    s.replace(1, 7, SerializeDateAndCount(h.last_update, h.record_count));
    PutLe16(s, 8, h.header_length);
    PutLe16(s, 10, h.record_length);
    s[28] = static_cast<char>(h.flags);
    s[29] = static_cast<char>(h.code_page);
    size_t pos = kPrologueSize;
    for (const FieldInfo& f : h.fields) {
        // Replaces exactly as many characters as it inserts, so the string keeps its size and
        // later positions stay right.
        s.replace(pos, f.name.size(), f.name);
        s[pos + 11] = f.type;
        s[pos + 16] = static_cast<char>(f.length & 0xFF);
        s[pos + 17] = static_cast<char>(f.type == 'C' ? (f.length >> 8) : f.decimals);
        pos += kDescriptorSize;
    }
    s[pos] = static_cast<char>(kHeaderTerminator);
    return s;
}

std::string SerializeDateAndCount(const Date& date, uint32_t count) {
    std::string s(7, '\0');
    // Years outside 1900 to 2155 are pulled to the nearest end, as the byte cannot hold them.
    s[0] = static_cast<char>(std::clamp(date.year - 1900, 0, 255));
    s[1] = static_cast<char>(date.month);
    s[2] = static_cast<char>(date.day);
    // The result is written from header byte 1, so position 3 here is header byte 4, where
    // ParseHeader reads the count.
    PutLe32(s, 3, count);
    return s;
}

} // namespace dbf
