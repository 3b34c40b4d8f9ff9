// libFuzzer target for the table reader: the header and descriptor parser, the record count
// from header and size, and the decoding of every field of every record, both from a buffer
// and through an open of the bytes as a file.
#include "dbf/dbf_file.h"
#include "dbf/dbf_header.h"
#include "dbf/field_codec.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <sys/mman.h>
#include <unistd.h>

namespace {

void DecodeAll(const dbf::DbfHeader& header, const char* record) {
    for (const dbf::FieldInfo& f : header.fields) {
        dbf::Value v = dbf::DecodeField(f, record + f.offset);
        // Writing the value back must fit the field it came from.
        std::string out(static_cast<size_t>(f.length), ' ');
        if (dbf::IsWritableType(f.type))
            (void)dbf::EncodeField(f, v, out.data());
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dbf::DbfHeader header;
    if (dbf::ParseHeader(data, size, header).empty()) {
        uint32_t count = std::min(header.record_count, dbf::RecordsHeld(header, size));
        for (uint32_t n = 0; n < count && n < 1000; ++n)
            DecodeAll(header, reinterpret_cast<const char*>(data) + header.header_length +
                                  size_t(n) * header.record_length);
    }

    int fd = memfd_create("dbf", 0);
    if (fd < 0)
        return 0;
    if (write(fd, data, size) == static_cast<ssize_t>(size)) {
        std::string error;
        auto file = dbf::DbfFile::Open("/proc/self/fd/" + std::to_string(fd),
                                       dbf::OpenMode::kShared, error);
        if (file) {
            uint32_t visited = 0;
            file->ScanRecords([&](uint32_t, const char* record) {
                DecodeAll(file->Header(), record);
                return ++visited < 1000;
            });
        }
    }
    close(fd);
    return 0;
}
