/*
 * Opens, creates, reads, extends and locks one table file through the file layer. Open parses the
 * header once into header_, and later calls work out record positions from that copy, while count_
 * holds the number of usable records and bounds both record reads and writes inside a record.
 * AppendRecord does not rely on the cached count but reads count and size from the file again
 * before it places a record. Operations that write return an empty string for success or a
 * message; record reads return a bool and leave the reason in read_error_. A caller takes the
 * header lock before AppendRecord and the record's lock before WriteInRecord, since neither checks
 * for it.
 */
#include "dbf/dbf_file.h"
#include "dbf/utf8_path.h"

#include "dbf/bytes.h"
#include "dbf/file_io.h"

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <mutex>

namespace dbf {

namespace {

constexpr uint64_t kStructuralLockBase = 0x7FFFFFFE;
constexpr uint64_t kNoIndexLockBase = 0x40000000;
// With 100-byte records one block takes 1048576 / 100 = 10485 records; the odd bytes stay unused,
// so a record is never split between two reads.
constexpr size_t kScanBlock = 1 << 20;

Date Today() {
    // std::localtime shares one result between callers; the lock keeps threads apart.
    static std::mutex mutex;
    // Held until the return value has been built, because the fields are copied out of the shared
    // result only there.
    std::lock_guard lock(mutex);
    std::time_t now = std::time(nullptr);
    const std::tm* tm = std::localtime(&now);
    if (!tm)
        return Date{1970, 1, 1};
    return Date{tm->tm_year + 1900, tm->tm_mon + 1, tm->tm_mday};
}

// The structural index lies beside the table under its base name, "x.cdx" or "X.CDX".
bool StructuralIndexPresent(const std::string& path) {
    const std::filesystem::path p = PathFromUtf8(path);
    for (const char* ext : {".cdx", ".CDX"})
        if (Files().Exists(Utf8FromPath(std::filesystem::path(p).replace_extension(ext))))
            return true;
    return false;
}

} // namespace

std::unique_ptr<DbfFile> DbfFile::Open(const std::string& path, OpenMode mode, std::string& error,
                                       OpenFailure* failure) {
    // Returns a null pointer so that each failing step can report and leave in one statement; the
    // half-built DbfFile is destroyed on the way out.
    auto fail = [&](OpenFailure why, std::string text) {
        if (failure)
            *failure = why;
        error = path + ": " + std::move(text);
        return nullptr;
    };
    std::unique_ptr<DbfFile> file(new DbfFile);
    file->path_ = path;
    const Share share = mode == OpenMode::kShared ? Share::kShared : Share::kExclusive;
    OpenResult opened = Files().Open(path, Access::kReadWrite, share);
    // Write access may be refused where reading is allowed. The second try replaces the first
    // result, so the switch below judges only the latest attempt.
    if (opened.failure == FileFailure::kDenied) {
        opened = Files().Open(path, Access::kReadOnly, share);
        file->read_only_ = true;
    }
    switch (opened.failure) {
    case FileFailure::kNone:
        break;
    case FileFailure::kMissing:
        return fail(OpenFailure::kMissing, "no such file");
    case FileFailure::kBusy:
        return fail(OpenFailure::kBusy, mode == OpenMode::kShared
                                            ? "another program uses the table exclusively"
                                            : "another program has the table open");
    case FileFailure::kNotAFile:
        return fail(OpenFailure::kDamaged, "not a regular file");
    default:
        return fail(OpenFailure::kSystem, "cannot open: " + opened.error);
    }
    file->file_ = std::move(opened.file);
    uint64_t size = 0;
    if (std::string why = file->file_->Size(size); !why.empty())
        return fail(OpenFailure::kSystem, "cannot read the file size: " + why);

    unsigned char prologue[kPrologueSize] = {};
    // A file shorter than the prologue is read as far as it goes, and ParseHeader then rejects it
    // with the size in its message.
    size_t first = static_cast<size_t>(std::min<uint64_t>(size, kPrologueSize));
    if (std::string why = file->file_->ReadAt(0, prologue, first); !why.empty())
        return fail(OpenFailure::kSystem, "cannot read the header: " + why);
    size_t header_length = first < kPrologueSize ? first : bytes::GetLe16(prologue + 8);
    // The file size caps the buffer, so a damaged header length cannot ask for bytes that are not
    // there: a stated 97 in a file of 60 bytes reads 60, and ParseHeader reports the truncation.
    // The lower bound keeps the whole prologue when the stated length is below 32.
    std::string bytes(std::min<uint64_t>(size, std::max(header_length, first)), '\0');
    if (std::string why = file->file_->ReadAt(0, bytes.data(), bytes.size()); !why.empty())
        return fail(OpenFailure::kSystem, "cannot read the header: " + why);
    if (std::string why = ParseHeader(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size(), file->header_);
        !why.empty())
        return fail(OpenFailure::kDamaged, why);

    uint32_t held = RecordsHeld(file->header_, size);
    // A header that counts 10 records in a file with room for 8 gives 8 and a notice; one that
    // counts 8 where 10 fit gives 8 without a notice.
    file->count_ = std::min(file->header_.record_count, held);
    if (file->header_.record_count > held)
        file->notice_ = path + ": the header counts " + std::to_string(file->header_.record_count) +
                        " records but the file holds " + std::to_string(held) + "; " +
                        std::to_string(held) + " are used";
    // The flag alone is not enough: if the index file has gone, the table is treated as one
    // without an index.
    if ((file->header_.flags & kFlagStructuralIndex) && StructuralIndexPresent(path))
        file->scheme_ = LockScheme::kStructuralIndex;
    if (failure)
        *failure = OpenFailure::kNone;
    error.clear();
    return file;
}

std::string DbfFile::Create(const std::string& path, const std::vector<FieldInfo>& fields) {
    DbfHeader header;
    if (std::string why = LayOutHeader(fields, header); !why.empty())
        return path + ": " + why;
    header.last_update = Today();
    std::string bytes = SerializeHeader(header);
    // An empty table is the header followed directly by the end-of-file mark, which the first
    // appended record overwrites.
    bytes += static_cast<char>(kEndOfFile);

    std::string temp;
    OpenResult created = CreateUniqueFile(path, temp);
    if (!created.file)
        return temp + ": cannot create: " + created.error;
    // Write, flush and rename run in this order so that the final name only ever points to
    // complete data; a failed step skips the ones after it.
    std::string why = created.file->WriteAt(0, bytes.data(), bytes.size());
    if (!why.empty())
        why = temp + ": cannot write: " + why;
    else if (why = created.file->Sync(); !why.empty())
        why = temp + ": cannot flush to disk: " + why;
    // The file object is released before the rename, since Windows normally refuses to rename a
    // file that is still open.
    created.file.reset();
    if (why.empty()) {
        if (why = Files().Rename(temp, path); !why.empty())
            why = path + ": cannot put the new table in place: " + why;
    }
    // Reached after a failed write, flush or rename alike, so no temporary file is left behind by
    // any of them.
    if (!why.empty())
        Files().Remove(temp);
    return why;
}

DbfFile::~DbfFile() = default;

int DbfFile::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        const std::string& f = header_.fields[i].name;
        // The sizes must be compared first, because std::equal with three iterators reads as many
        // characters from `name` as the field name has. If two fields share a name, the first one
        // is found.
        if (f.size() == name.size() &&
            std::equal(f.begin(), f.end(), name.begin(), bytes::AsciiEqualNoCase))
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t DbfFile::RefreshRecordCount() {
    unsigned char count[4];
    uint64_t size = 0;
    // Both reads must succeed; otherwise the previous count stays in force and is returned,
    // without a sign of the failure.
    if (file_->ReadAt(4, count, 4).empty() && file_->Size(size).empty())
        count_ = std::min(bytes::GetLe32(count), RecordsHeld(header_, size));
    return count_;
}

bool DbfFile::ReadRecord(uint32_t recno, char* out) const {
    return ReadRecords(recno, 1, out);
}

bool DbfFile::ReadRecords(uint32_t first, uint32_t count, char* out) const {
    // The sum is made in 64 bits: first = 4294967295 with count = 2 would wrap to 0 in 32 bits and
    // pass the test. With count_ = 7, first = 5 and count = 3 just fit, as 5 + 3 - 1 = 7. Records
    // another program has added stay out of reach until count_ is refreshed.
    if (first < 1 || count == 0 || uint64_t(first) + count - 1 > count_) {
        read_error_ = "no such record";
        return false;
    }
    read_error_ = file_->ReadAt(RecordOffset(first), out, size_t(count) * header_.record_length);
    return read_error_.empty();
}

bool DbfFile::ScanRecords(const std::function<bool(uint32_t, const char*)>& visit) const {
    const size_t length = header_.record_length;
    // The division needs a length above zero, which ParseHeader ensures by refusing a table
    // without fields: the deleted flag and one field make at least 2 bytes.
    const uint32_t per_block = static_cast<uint32_t>(std::max<size_t>(1, kScanBlock / length));
    std::vector<char> block(size_t(per_block) * length);
    for (uint32_t first = 1; first <= count_;) {
        // The last block may be short: 25000 records of 100 bytes are read as 10485, 10485 and
        // 4030.
        uint32_t n = std::min(per_block, count_ - first + 1);
        if (!ReadRecords(first, n, block.data()))
            return false;
        // A visitor that stops the scan still yields true, so false means a read error and nothing
        // else. The pointer it gets is valid only during the call, as the next block reuses the
        // buffer.
        for (uint32_t i = 0; i < n; ++i)
            if (!visit(first + i, block.data() + size_t(i) * length))
                return true;
        first += n;
    }
    return true;
}

std::string DbfFile::WriteInRecord(uint32_t recno, size_t offset, const char* bytes, size_t size) {
    if (read_only_)
        return path_ + ": the file is read only";
    // The write must end within the record, or it would run into the next one or the end-of-file
    // mark. Nothing is flushed here, so a caller can make several writes and then call Sync once.
    if (recno < 1 || recno > count_ || offset + size > header_.record_length)
        return path_ + ": no record " + std::to_string(recno) + " to write";
    if (std::string why = file_->WriteAt(RecordOffset(recno) + offset, bytes, size); !why.empty())
        return path_ + ": cannot write record " + std::to_string(recno) + ": " + why;
    return "";
}

std::string DbfFile::Sync() {
    if (std::string why = file_->Sync(); !why.empty())
        return path_ + ": cannot flush to disk: " + why;
    return "";
}

std::string DbfFile::AppendRecord(const char* record, uint32_t& recno) {
    if (read_only_)
        return path_ + ": the file is read only";
    // Another program may have appended since we last looked: start from the file itself.
    unsigned char count[4];
    uint64_t size = 0;
    if (std::string why = file_->ReadAt(4, count, 4); !why.empty())
        return path_ + ": cannot read the record count: " + why;
    if (std::string why = file_->Size(size); !why.empty())
        return path_ + ": cannot read the file size: " + why;
    const uint32_t stated = bytes::GetLe32(count);
    const uint32_t held = RecordsHeld(header_, size);
    // One whole record past the count is what an append cut short between its two steps
    // leaves; it is ours to overwrite. More are records some other program wrote without
    // counting them, and the new record would land on them.
    if (held > stated && held - stated > 1)
        return path_ + ": the file holds " + std::to_string(held) +
               " records but its header counts " + std::to_string(stated) +
               "; no record is added, so that none of them is overwritten";
    // If the header overstates, say 10 records where 8 fit, the new record becomes number 9 and
    // the header is rewritten to count 9.
    const uint32_t present = std::min(stated, held);
    count_ = present;
    // One more would wrap the 32-bit record number to 0.
    if (present == UINT32_MAX)
        return path_ + ": the table is full";
    const uint32_t added = present + 1;
    // The new record's lock lies inside the whole-file range other programs lock, so holding
    // it keeps the append out of a table locked as a whole.
    if (!TryLockRecord(added))
        return path_ + ": another program has locked the table";
    std::string why = WriteNewRecord(record, added, size);
    // Released before the result is examined, so a failed write does not leave the record locked.
    UnlockRecord(added);
    if (!why.empty())
        return why;
    // The cached counts and `recno` move only after everything was written and flushed; after a
    // failure `recno` is untouched and count_ stays at the records found before the append.
    header_.record_count = added;
    count_ = added;
    recno = added;
    return "";
}

std::string DbfFile::WriteNewRecord(const char* record, uint32_t added, uint64_t size) {
    // Record and mark go out in one write that starts on the old mark. With a 97-byte header and
    // two 20-byte records the file has 138 bytes; record 3 starts at 97 + 40 = 137, and the 21
    // bytes bring the file to 158.
    std::string tail(record, header_.record_length);
    tail += static_cast<char>(kEndOfFile);
    const uint64_t at = RecordOffset(added);
    if (std::string why = file_->WriteAt(at, tail.data(), tail.size()); !why.empty())
        return path_ + ": cannot append a record: " + why;
    // Bytes past the new end (less than a record, left by an append that was cut short) would
    // make the size disagree with the count.
    if (size > at + tail.size())
        if (std::string why = file_->Truncate(at + tail.size()); !why.empty())
            return path_ + ": cannot trim the file: " + why;
    // This flush must come before the count is written, or the disk could hold a header that
    // counts a record whose data never arrived.
    if (std::string why = Sync(); !why.empty())
        return why;
    // Date and count are neighbours in header bytes 1 to 7, so a single write updates both.
    std::string date_count = SerializeDateAndCount(Today(), added);
    if (std::string why = file_->WriteAt(1, date_count.data(), date_count.size()); !why.empty())
        return path_ + ": cannot write the record count: " + why;
    return Sync();
}

std::string DbfFile::SetStructuralFlag(bool on) {
    if (read_only_)
        return path_ + ": the file is read only";
    // Only the one bit changes; the other flag bits are written back as they were read at open.
    // The locking scheme in scheme_ is not touched.
    uint8_t flags =
        on ? (header_.flags | kFlagStructuralIndex) : (header_.flags & ~kFlagStructuralIndex);
    char byte = static_cast<char>(flags);
    if (std::string why = file_->WriteAt(28, &byte, 1); !why.empty())
        return path_ + ": cannot write the header flags: " + why;
    header_.flags = flags;
    return Sync();
}

uint64_t DbfFile::RecordLockOffset(LockScheme scheme, uint16_t header_length,
                                   uint16_t record_length, uint32_t recno) {
    // For record 3 with a 97-byte header and 20-byte records, this gives 0x7FFFFFFE - 3 =
    // 0x7FFFFFFB, and the other scheme 0x40000000 + 97 + 40 = 0x40000089. Record numbers start at
    // 1; 0 would give the header's own byte here and wrap the subtraction below.
    if (scheme == LockScheme::kStructuralIndex)
        return kStructuralLockBase - recno;
    return kNoIndexLockBase + header_length + uint64_t(recno - 1) * record_length;
}

uint64_t DbfFile::HeaderLockOffset(LockScheme scheme) {
    return scheme == LockScheme::kStructuralIndex ? kStructuralLockBase : kNoIndexLockBase;
}

std::array<uint64_t, 2> DbfFile::RecordLockBytes(uint32_t recno) const {
    return {
        RecordLockOffset(LockScheme::kNoIndex, header_.header_length, header_.record_length, recno),
        RecordLockOffset(LockScheme::kStructuralIndex, header_.header_length, header_.record_length,
                         recno)};
}

std::array<uint64_t, 2> DbfFile::HeaderLockBytes() {
    return {HeaderLockOffset(LockScheme::kNoIndex), HeaderLockOffset(LockScheme::kStructuralIndex)};
}

// The scheme is settled when a table is opened, so two users of one table can lock by
// different schemes: one opened it before its structural index was made, the other made it.
// Taking the byte of both schemes makes every user of this tool exclude every other, and still
// meets the byte another xBase program takes in whichever scheme it uses.
bool DbfFile::LockBytes(const std::array<uint64_t, 2>& offsets) {
    // Write locks generally need a file opened for writing. Callers get the same false as for a
    // lock held by someone else.
    if (read_only_)
        return false;
    if (!file_->TryLock(offsets[0], 1, LockKind::kWrite))
        return false;
    // One offset falls as record numbers grow while the other climbs, so in a large table both can
    // meet on the same byte, which is then locked once. If the second byte is refused the first is
    // given back, so a failed call holds nothing.
    if (offsets[1] != offsets[0] && !file_->TryLock(offsets[1], 1, LockKind::kWrite)) {
        file_->Unlock(offsets[0], 1);
        return false;
    }
    return true;
}

void DbfFile::UnlockBytes(const std::array<uint64_t, 2>& offsets) {
    // To be called only after the matching lock call returned true; a refused one has already
    // released what it took.
    for (uint64_t offset : offsets)
        file_->Unlock(offset, 1);
}

bool DbfFile::TryLockRecord(uint32_t recno) {
    return LockBytes(RecordLockBytes(recno));
}

void DbfFile::UnlockRecord(uint32_t recno) {
    UnlockBytes(RecordLockBytes(recno));
}

bool DbfFile::TryLockHeader() {
    return LockBytes(HeaderLockBytes());
}

void DbfFile::UnlockHeader() {
    UnlockBytes(HeaderLockBytes());
}

} // namespace dbf
