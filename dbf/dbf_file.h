#pragma once
#include "dbf/dbf_header.h"
#include "dbf/field_info.h"
#include "dbf/file_io.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

enum class OpenMode { kShared, kExclusive };

// Why an open failed: the file is not there, another program holds it exclusively (or we ask
// for exclusive use while others have it open), the file is not a sound table, or the system
// refused.
enum class OpenFailure { kNone, kMissing, kBusy, kDamaged, kSystem };

// Where record and header locks lie. xBase programs with compound indexes lock a table whose
// structural index is open at 0x7FFFFFFE - n (record n) and 0x7FFFFFFE (header); a table
// without an index at 0x40000000 + the record's own file offset, and 0x40000000 (header).
enum class LockScheme { kNoIndex, kStructuralIndex };

// One open table file: the header, raw record access for readers that go through every record
// (such as an index builder), record writes, appends and the byte-range locks that xBase
// programs on the same file respect. Writes assume the caller holds the matching lock.
class DbfFile {
public:
    // Opens `path` (read and write, or read only where the file allows no more) and takes the
    // whole-file lock of the shared or exclusive mode. On failure returns nullptr with `error`
    // saying why.
    static std::unique_ptr<DbfFile> Open(const std::string& path, OpenMode mode, std::string& error,
                                         OpenFailure* failure = nullptr);
    // Writes an empty table with `fields` at `path` (through a temporary file renamed into
    // place, so a reader never sees half a header). Returns "" or why it failed.
    static std::string Create(const std::string& path, const std::vector<FieldInfo>& fields);

    ~DbfFile();
    DbfFile(const DbfFile&) = delete;
    DbfFile& operator=(const DbfFile&) = delete;

    const std::string& Path() const { return path_; }
    const DbfHeader& Header() const { return header_; }
    const std::vector<FieldInfo>& Fields() const { return header_.fields; }
    int FieldIndex(std::string_view name) const; // 0-based, without regard to case; -1 if none
    uint16_t HeaderLength() const { return header_.header_length; }
    uint16_t RecordLength() const { return header_.record_length; }
    uint64_t RecordOffset(uint32_t recno) const {
        return header_.header_length + uint64_t(recno - 1) * header_.record_length;
    }
    bool ReadOnly() const { return read_only_; }

    // Records in use: the header's count, but never more than the file holds (a header that
    // claims more is damaged; the records present are used and `Notice` says so).
    uint32_t RecordCount() const { return count_; }
    // Reads the count again from the header and the file size: another program may append.
    uint32_t RefreshRecordCount();
    // A remark about the file found at open ("" when none), e.g. a record count beyond its end.
    const std::string& Notice() const { return notice_; }

    // Record `recno`'s raw bytes (RecordLength() of them, deleted flag first) into `out`.
    bool ReadRecord(uint32_t recno, char* out) const;
    // `count` records from `first` on, back to back, into `out`.
    bool ReadRecords(uint32_t first, uint32_t count, char* out) const;
    // Calls `visit(recno, bytes)` for records 1 to RecordCount() in order, reading the record
    // area in blocks of about 1 MiB; stops when `visit` returns false. False on a read error.
    bool ScanRecords(const std::function<bool(uint32_t, const char*)>& visit) const;
    // Why the last read of records failed (the system's reason).
    const std::string& ReadError() const { return read_error_; }

    // Writes `size` bytes at `offset` within record `recno`. Returns "" or why it failed.
    std::string WriteInRecord(uint32_t recno, size_t offset, const char* bytes, size_t size);
    // Flushes the written data to disk.
    std::string Sync();
    // Appends one record (RecordLength() bytes) while the caller holds the header lock: the
    // record and the end-of-file mark first, flushed, then the header's date and count, flushed.
    // A process killed in between leaves a header that counts one record less than the file
    // holds, which every open reads as the shorter table; the next append overwrites that one
    // record. A file with more uncounted records is refused unchanged. The new record's lock
    // is held for the append, so a table another program locked as a whole is refused too.
    // Sets `recno` to the new record.
    std::string AppendRecord(const char* record, uint32_t& recno);

    LockScheme Scheme() const { return scheme_; }
    // The index layer switches to the structural scheme once the table's own index is open.
    // The locks below do not depend on it; it names the scheme other programs expect.
    void SetScheme(LockScheme scheme) { scheme_ = scheme; }
    // Sets or clears the header flag of a structural compound index (byte 28, bit 0x01).
    std::string SetStructuralFlag(bool on);

    // One-byte write locks, which conflict with the record locks other xBase programs take.
    // Each takes its byte in both schemes, so that two users of this tool whose tables were
    // opened under different schemes exclude each other too. True when taken.
    bool TryLockRecord(uint32_t recno);
    void UnlockRecord(uint32_t recno);
    bool TryLockHeader();
    void UnlockHeader();

    static uint64_t RecordLockOffset(LockScheme scheme, uint16_t header_length,
                                     uint16_t record_length, uint32_t recno);
    static uint64_t HeaderLockOffset(LockScheme scheme);

private:
    DbfFile() = default;
    // The lock bytes of record `recno` and of the header in both schemes.
    std::array<uint64_t, 2> RecordLockBytes(uint32_t recno) const;
    static std::array<uint64_t, 2> HeaderLockBytes();
    // Write-locks both bytes, or neither; true when taken.
    bool LockBytes(const std::array<uint64_t, 2>& offsets);
    void UnlockBytes(const std::array<uint64_t, 2>& offsets);
    std::string WriteNewRecord(const char* record, uint32_t added, uint64_t size);

    std::string path_;
    std::unique_ptr<File> file_;
    bool read_only_ = false;
    DbfHeader header_;
    uint32_t count_ = 0;
    std::string notice_;
    mutable std::string read_error_;
    LockScheme scheme_ = LockScheme::kNoIndex;
};

} // namespace dbf
