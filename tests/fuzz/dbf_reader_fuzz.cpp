// libFuzzer target for the table reader: the header and descriptor parser, the record count
// from header and size, and the decoding of every field of every record, both from a buffer
// and through an open of the bytes as a table file (served from memory through the file seam,
// so a run costs no system calls).
#include "dbf/dbf_file.h"
#include "dbf/dbf_header.h"
#include "dbf/field_codec.h"
#include "dbf/file_io.h"

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>

namespace {

void DecodeAll(const dbf::DbfHeader& header, const char* record) {
    for (const dbf::FieldInfo& f : header.fields) {
        dbf::Value v = dbf::DecodeField(f, record + f.offset, header.code_page);
        // Writing the value back must fit the field it came from.
        std::string out(static_cast<size_t>(f.length), ' ');
        if (dbf::IsWritableType(f.type))
            (void)dbf::EncodeField(f, v, out.data(), header.code_page);
    }
}

// The fuzzer's bytes as a read-only file.
class MemoryFile : public dbf::File {
public:
    MemoryFile(const uint8_t* data, size_t size) : data_(data), size_(size) {}
    std::string ReadAt(uint64_t offset, void* buf, size_t n) override {
        if (offset > size_ || n > size_ - offset)
            return "the file ends early";
        std::memcpy(buf, data_ + offset, n);
        return "";
    }
    std::string WriteAt(uint64_t, const void*, size_t) override { return "read only"; }
    std::string Sync() override { return ""; }
    std::string Size(uint64_t& size) override {
        size = size_;
        return "";
    }
    std::string Truncate(uint64_t) override { return "read only"; }
    bool TryLock(uint64_t, uint64_t, dbf::LockKind, std::string*) override { return true; }
    void Unlock(uint64_t, uint64_t) override {}
    bool SameFileAs(const std::string&) override { return true; }

private:
    const uint8_t* data_;
    size_t size_;
};

class MemoryFileSystem : public dbf::FileSystem {
public:
    const uint8_t* data = nullptr;
    size_t size = 0;

    dbf::OpenResult Open(const std::string&, dbf::Access access, dbf::Share,
                         dbf::Creation) override {
        dbf::OpenResult r;
        if (access == dbf::Access::kReadWrite) {
            r.failure = dbf::FileFailure::kDenied;
            r.error = "read only";
        } else {
            r.file = std::make_unique<MemoryFile>(data, size);
        }
        return r;
    }
    bool Exists(const std::string&) override { return false; }
    std::string Rename(const std::string&, const std::string&) override { return "read only"; }
    std::string Remove(const std::string&) override { return "read only"; }
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    dbf::DbfHeader header;
    if (dbf::ParseHeader(data, size, header).empty()) {
        uint32_t count = std::min(header.record_count, dbf::RecordsHeld(header, size));
        for (uint32_t n = 0; n < count && n < 1000; ++n)
            DecodeAll(header, reinterpret_cast<const char*>(data) + header.header_length +
                                  size_t(n) * header.record_length);
    }

    static MemoryFileSystem files;
    files.data = data;
    files.size = size;
    dbf::FileSystem* previous = dbf::SetFileSystem(&files);
    std::string error;
    auto file = dbf::DbfFile::Open("FUZZ.dbf", dbf::OpenMode::kShared, error);
    if (file) {
        uint32_t visited = 0;
        file->ScanRecords([&](uint32_t, const char* record) {
            DecodeAll(file->Header(), record);
            return ++visited < 1000;
        });
    }
    dbf::SetFileSystem(previous);
    return 0;
}
