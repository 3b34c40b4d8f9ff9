#include "dbf/dbf_file.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbf {

namespace {

constexpr uint64_t kStructuralLockBase = 0x7FFFFFFE;
constexpr uint64_t kNoIndexLockBase = 0x40000000;
constexpr size_t kScanBlock = 1 << 20;

std::string SystemError(const std::string& what) {
    return what + ": " + std::strerror(errno);
}

bool ReadAll(int fd, char* out, size_t size, uint64_t offset) {
    while (size > 0) {
        ssize_t n = pread(fd, out, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        out += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

bool WriteAll(int fd, const char* data, size_t size, uint64_t offset) {
    while (size > 0) {
        ssize_t n = pwrite(fd, data, size, static_cast<off_t>(offset));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        data += n;
        size -= static_cast<size_t>(n);
        offset += static_cast<uint64_t>(n);
    }
    return true;
}

Date Today() {
    std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    return Date{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

// The structural index lies beside the table under its base name, "x.cdx" or "X.CDX".
bool StructuralIndexPresent(const std::string& path) {
    std::filesystem::path p(path);
    for (const char* ext : {".cdx", ".CDX"}) {
        std::error_code ec;
        if (std::filesystem::exists(std::filesystem::path(p).replace_extension(ext), ec))
            return true;
    }
    return false;
}

} // namespace

std::unique_ptr<DbfFile> DbfFile::Open(const std::string& path, OpenMode mode, std::string& error,
                                       OpenFailure* failure) {
    auto fail = [&](OpenFailure why, std::string text) {
        if (failure)
            *failure = why;
        error = path + ": " + std::move(text);
        return nullptr;
    };
    std::unique_ptr<DbfFile> file(new DbfFile);
    file->path_ = path;
    file->fd_ = ::open(path.c_str(), O_RDWR | O_CLOEXEC);
    if (file->fd_ < 0 && (errno == EACCES || errno == EROFS || errno == EPERM)) {
        file->fd_ = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        file->read_only_ = true;
    }
    if (file->fd_ < 0) {
        if (errno == ENOENT)
            return fail(OpenFailure::kMissing, "no such file");
        return fail(OpenFailure::kSystem, SystemError("cannot open"));
    }
    int how = (mode == OpenMode::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
    if (flock(file->fd_, how) != 0) {
        if (errno == EWOULDBLOCK)
            return fail(OpenFailure::kBusy, mode == OpenMode::kShared
                                                ? "another program uses the table exclusively"
                                                : "another program has the table open");
        return fail(OpenFailure::kSystem, SystemError("cannot lock"));
    }
    struct stat st {};
    if (fstat(file->fd_, &st) != 0)
        return fail(OpenFailure::kSystem, SystemError("cannot read the file size"));
    if (!S_ISREG(st.st_mode))
        return fail(OpenFailure::kDamaged, "not a regular file");
    const uint64_t size = static_cast<uint64_t>(st.st_size);

    unsigned char prologue[kPrologueSize] = {};
    size_t first = static_cast<size_t>(std::min<uint64_t>(size, kPrologueSize));
    if (!ReadAll(file->fd_, reinterpret_cast<char*>(prologue), first, 0))
        return fail(OpenFailure::kSystem, SystemError("cannot read the header"));
    size_t header_length = first < kPrologueSize ? first : (prologue[8] | (prologue[9] << 8));
    std::string bytes(std::min<uint64_t>(size, std::max(header_length, first)), '\0');
    if (!ReadAll(file->fd_, bytes.data(), bytes.size(), 0))
        return fail(OpenFailure::kSystem, SystemError("cannot read the header"));
    if (std::string why = ParseHeader(reinterpret_cast<const unsigned char*>(bytes.data()),
                                      bytes.size(), file->header_);
        !why.empty())
        return fail(OpenFailure::kDamaged, why);

    uint32_t held = RecordsHeld(file->header_, size);
    file->count_ = std::min(file->header_.record_count, held);
    if (file->header_.record_count > held)
        file->notice_ = path + ": the header counts " + std::to_string(file->header_.record_count) +
                        " records but the file holds " + std::to_string(held) + "; " +
                        std::to_string(held) + " are used";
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
    bytes += static_cast<char>(kEndOfFile);

    std::string temp = path + ".new";
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0)
        return SystemError(temp + ": cannot create");
    bool ok = WriteAll(fd, bytes.data(), bytes.size(), 0) && fsync(fd) == 0;
    std::string why = ok ? "" : SystemError(temp + ": cannot write");
    ::close(fd);
    if (ok && std::rename(temp.c_str(), path.c_str()) != 0) {
        why = SystemError(path + ": cannot put the new table in place");
        ok = false;
    }
    if (!ok)
        ::unlink(temp.c_str());
    return why;
}

DbfFile::~DbfFile() {
    if (fd_ >= 0)
        ::close(fd_);
}

int DbfFile::FieldIndex(std::string_view name) const {
    for (size_t i = 0; i < header_.fields.size(); ++i) {
        const std::string& f = header_.fields[i].name;
        if (f.size() == name.size() &&
            std::equal(f.begin(), f.end(), name.begin(), [](char a, char b) {
                return std::toupper(static_cast<unsigned char>(a)) ==
                       std::toupper(static_cast<unsigned char>(b));
            }))
            return static_cast<int>(i);
    }
    return -1;
}

uint32_t DbfFile::RefreshRecordCount() {
    unsigned char count[4];
    struct stat st {};
    if (ReadAll(fd_, reinterpret_cast<char*>(count), 4, 4) && fstat(fd_, &st) == 0) {
        uint32_t stated =
            count[0] | (count[1] << 8) | (count[2] << 16) | (static_cast<uint32_t>(count[3]) << 24);
        count_ = std::min(stated, RecordsHeld(header_, static_cast<uint64_t>(st.st_size)));
    }
    return count_;
}

bool DbfFile::ReadRecord(uint32_t recno, char* out) const {
    return ReadRecords(recno, 1, out);
}

bool DbfFile::ReadRecords(uint32_t first, uint32_t count, char* out) const {
    if (first < 1 || count == 0 || uint64_t(first) + count - 1 > count_)
        return false;
    return ReadAll(fd_, out, size_t(count) * header_.record_length, RecordOffset(first));
}

bool DbfFile::ScanRecords(const std::function<bool(uint32_t, const char*)>& visit) const {
    const size_t length = header_.record_length;
    const uint32_t per_block = static_cast<uint32_t>(std::max<size_t>(1, kScanBlock / length));
    std::vector<char> block(size_t(per_block) * length);
    for (uint32_t first = 1; first <= count_;) {
        uint32_t n = std::min(per_block, count_ - first + 1);
        if (!ReadRecords(first, n, block.data()))
            return false;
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
    if (recno < 1 || recno > count_ || offset + size > header_.record_length)
        return path_ + ": no record " + std::to_string(recno) + " to write";
    if (!WriteAll(fd_, bytes, size, RecordOffset(recno) + offset))
        return SystemError(path_ + ": cannot write record " + std::to_string(recno));
    return "";
}

std::string DbfFile::Sync() {
    if (fsync(fd_) != 0)
        return SystemError(path_ + ": cannot flush to disk");
    return "";
}

std::string DbfFile::AppendRecord(const char* record, uint32_t& recno) {
    if (read_only_)
        return path_ + ": the file is read only";
    // Another program may have appended since we last looked: start from the file itself.
    uint32_t present = RefreshRecordCount();
    if (present == UINT32_MAX)
        return path_ + ": the table is full";
    uint32_t added = present + 1;
    std::string tail(record, header_.record_length);
    tail += static_cast<char>(kEndOfFile);
    uint64_t at = RecordOffset(added);
    if (!WriteAll(fd_, tail.data(), tail.size(), at))
        return SystemError(path_ + ": cannot append a record");
    // Bytes past the new end (left by an append that was cut short) would make the size
    // disagree with the count.
    struct stat st {};
    if (fstat(fd_, &st) == 0 && uint64_t(st.st_size) > at + tail.size() &&
        ftruncate(fd_, static_cast<off_t>(at + tail.size())) != 0)
        return SystemError(path_ + ": cannot trim the file");
    if (std::string why = Sync(); !why.empty())
        return why;
    std::string date_count = SerializeDateAndCount(Today(), added);
    if (!WriteAll(fd_, date_count.data(), date_count.size(), 1))
        return SystemError(path_ + ": cannot write the record count");
    if (std::string why = Sync(); !why.empty())
        return why;
    header_.record_count = added;
    count_ = added;
    recno = added;
    return "";
}

std::string DbfFile::SetStructuralFlag(bool on) {
    if (read_only_)
        return path_ + ": the file is read only";
    uint8_t flags =
        on ? (header_.flags | kFlagStructuralIndex) : (header_.flags & ~kFlagStructuralIndex);
    char byte = static_cast<char>(flags);
    if (!WriteAll(fd_, &byte, 1, 28))
        return SystemError(path_ + ": cannot write the header flags");
    header_.flags = flags;
    return Sync();
}

uint64_t DbfFile::RecordLockOffset(LockScheme scheme, uint16_t header_length,
                                   uint16_t record_length, uint32_t recno) {
    if (scheme == LockScheme::kStructuralIndex)
        return kStructuralLockBase - recno;
    return kNoIndexLockBase + header_length + uint64_t(recno - 1) * record_length;
}

uint64_t DbfFile::HeaderLockOffset(LockScheme scheme) {
    return scheme == LockScheme::kStructuralIndex ? kStructuralLockBase : kNoIndexLockBase;
}

bool DbfFile::LockByte(uint64_t offset, bool lock) {
    struct flock fl {};
    fl.l_type = lock ? F_WRLCK : F_UNLCK;
    fl.l_whence = SEEK_SET;
    fl.l_start = static_cast<off_t>(offset);
    fl.l_len = 1;
    fl.l_pid = 0;
    return fcntl(fd_, F_OFD_SETLK, &fl) == 0;
}

bool DbfFile::TryLockRecord(uint32_t recno) {
    return !read_only_ &&
           LockByte(RecordLockOffset(scheme_, header_.header_length, header_.record_length, recno),
                    true);
}

void DbfFile::UnlockRecord(uint32_t recno) {
    LockByte(RecordLockOffset(scheme_, header_.header_length, header_.record_length, recno), false);
}

bool DbfFile::TryLockHeader() {
    return !read_only_ && LockByte(HeaderLockOffset(scheme_), true);
}

void DbfFile::UnlockHeader() {
    LockByte(HeaderLockOffset(scheme_), false);
}

} // namespace dbf
