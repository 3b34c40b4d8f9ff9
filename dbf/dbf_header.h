#pragma once
#include "dbf/field_info.h"
#include "dbf/value.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace dbf {

// The fixed part of a table file: the 32-byte prologue and the field descriptors.
struct DbfHeader {
    uint8_t version = 0x03;
    Date last_update;
    uint32_t record_count = 0; // as the header states it
    uint16_t header_length = 0;
    uint16_t record_length = 0;
    uint8_t flags = 0;        // 0x01: the table has a structural compound index
    uint8_t code_page = 0x03; // 1252
    std::vector<FieldInfo> fields;
};

constexpr uint8_t kHeaderTerminator = 0x0D;
constexpr uint8_t kEndOfFile = 0x1A;
constexpr uint8_t kFlagStructuralIndex = 0x01;
constexpr size_t kPrologueSize = 32;
constexpr size_t kDescriptorSize = 32;
constexpr size_t kMaxNameLength = 10;

// Reads a header from the first `size` bytes of a file (at least its header length). Returns ""
// when the header is sound, else what is wrong with it; `out` is then unspecified.
std::string ParseHeader(const unsigned char* data, size_t size, DbfHeader& out);

// The number of whole records a file of `file_size` bytes holds after its header.
uint32_t RecordsHeld(const DbfHeader& header, uint64_t file_size);

// Lays out a new table's header from its fields (offsets, header and record length); returns
// "" or what is wrong with the fields.
std::string LayOutHeader(const std::vector<FieldInfo>& fields, DbfHeader& out);

// The header bytes: prologue, descriptors and terminator (header_length bytes).
std::string SerializeHeader(const DbfHeader& header);

// Bytes 1 to 7 of the prologue: last update date and record count.
std::string SerializeDateAndCount(const Date& date, uint32_t count);

} // namespace dbf
