/*
 * Passes file operations to the real file system and makes chosen ones fail, so that tests can
 * drive the engine through its error paths. Open wraps each file it gets in a FaultFile, which
 * reports back to the FaultFileSystem. The counters live there, so a fault number counts calls
 * across all files opened through it. While Lost() holds, writes, syncs, truncations, renames and
 * removals report success, an empty string, without reaching the disk.
 */
#include "tests/support/fault_file_system.h"

#include "dbf/bytes.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <utility>

namespace testsupport {

// Owns the real file but only refers to its FaultFileSystem, which must outlive every file it has
// opened.
class FaultFile : public dbf::File {
public:
    FaultFile(std::unique_ptr<dbf::File> real, FaultFileSystem& owner)
        : real_(std::move(real)), owner_(owner) {}

    std::string ReadAt(uint64_t offset, void* buf, size_t n) override {
        // The hook is taken out before it runs, so it fires once and may itself read through this
        // file system without calling itself again.
        if (auto act = std::exchange(owner_.before_read, nullptr))
            act();
        // Counted from the first read: with fail_read = 3 two reads pass, the third fails and
        // later ones pass again.
        if (++owner_.reads_ == owner_.fail_read)
            return std::strerror(EIO);
        return real_->ReadAt(offset, buf, n);
    }
    std::string WriteAt(uint64_t offset, const void* buf, size_t n) override {
        // A lost write is still counted and sets stopped_, but the caller is told that it
        // succeeded.
        if (owner_.Lost()) {
            ++owner_.writes_;
            owner_.stopped_ = true;
            return "";
        }
        if (++owner_.writes_ == owner_.fail_write) {
            // Imitates a torn write: with n = 512 and partial_bytes = 100 the first 100 bytes
            // reach the file before the error. The inner result is dropped because the caller gets
            // an error either way.
            if (owner_.partial_bytes > 0)
                (void)real_->WriteAt(offset, buf, std::min(n, owner_.partial_bytes));
            return owner_.write_error.empty() ? std::strerror(EIO) : owner_.write_error;
        }
        return real_->WriteAt(offset, buf, n);
    }
    std::string Sync() override {
        if (owner_.Lost())
            return "";
        if (++owner_.syncs_ == owner_.fail_sync)
            return std::strerror(EIO);
        return real_->Sync();
    }
    std::string Size(uint64_t& size) override { return real_->Size(size); }
    std::string Truncate(uint64_t size) override {
        return owner_.Lost() ? "" : real_->Truncate(size);
    }
    bool TryLock(uint64_t offset, uint64_t length, dbf::LockKind kind, std::string* why) override {
        return real_->TryLock(offset, length, kind, why);
    }
    void Unlock(uint64_t offset, uint64_t length) override { real_->Unlock(offset, length); }
    bool SameFileAs(const std::string& path) override { return real_->SameFileAs(path); }

private:
    std::unique_ptr<dbf::File> real_;
    FaultFileSystem& owner_;
};

// Only the write with this number fails; the ones after it go through again.
void FaultFileSystem::FullDisk(int at_write) {
    fail_write = at_write;
    write_error = std::strerror(ENOSPC);
}

// Compares the file name without its folder and without regard to ASCII case, so an entry
// "SYSTEM.dbf" also covers "data/system.DBF". A file that does not exist is not refused here, so
// the caller gets the real open's own result.
bool FaultFileSystem::ReadOnly(const std::string& path, dbf::Creation creation) const {
    const std::string name = std::filesystem::path(path).filename().string();
    return creation == dbf::Creation::kOpenExisting &&
           std::ranges::any_of(
               deny_write_open_to,
               [&](const std::string& n) { return dbf::bytes::AsciiEqualNoCase(n, name); }) &&
           real_.Exists(path);
}

dbf::OpenResult FaultFileSystem::Open(const std::string& path, dbf::Access access, dbf::Share share,
                                      dbf::Creation creation) {
    // Only opens for writing are refused; the same table can still be opened to read.
    if (access == dbf::Access::kReadWrite && (deny_write_open || ReadOnly(path, creation))) {
        ++refused_opens_;
        dbf::OpenResult denied;
        denied.failure = dbf::FileFailure::kDenied;
        denied.error = std::strerror(EACCES);
        return denied;
    }
    dbf::OpenResult result = real_.Open(path, access, share, creation);
    // A failed open has no file to wrap and is returned with its own failure and error.
    if (result.file)
        result.file = std::make_unique<FaultFile>(std::move(result.file), *this);
    return result;
}

std::string FaultFileSystem::Rename(const std::string& from, const std::string& to) {
    return Lost() ? "" : real_.Rename(from, to);
}

std::string FaultFileSystem::Remove(const std::string& path) {
    return Lost() ? "" : real_.Remove(path);
}

} // namespace testsupport
