// The file system of POSIX systems (Linux): open(2), pread/pwrite, fsync, flock for the shared
// and exclusive opens and open-file-description byte locks (F_OFD_SETLK), which conflict with
// the classic fcntl record locks other programs take.
#ifndef _WIN32

#include "dbf/file_io.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace dbf {

namespace {

std::string ErrorText(int error) {
    return std::strerror(error);
}

// Owns one descriptor and closes it when destroyed, which also drops the locks taken through it.
// Open hands it out in a unique_ptr, so the descriptor is closed once.
class PosixFile : public File {
public:
    explicit PosixFile(int fd) : fd_(fd) {}
    ~PosixFile() override { ::close(fd_); }

    std::string ReadAt(uint64_t offset, void* buf, size_t n) override {
        char* out = static_cast<char*>(buf);
        while (n > 0) {
            // pread may return fewer bytes than asked, so the loop goes on from where it stopped.
            // Reading 20 bytes at offset 90 of a 100-byte file gets 10, then 0 at offset 100, and
            // fails with the buffer partly filled.
            ssize_t got = ::pread(fd_, out, n, static_cast<off_t>(offset));
            if (got < 0) {
                const int error = errno;
                if (error == EINTR)
                    continue;
                return ErrorText(error);
            }
            if (got == 0)
                return "the file ends early";
            out += got;
            n -= static_cast<size_t>(got);
            offset += static_cast<uint64_t>(got);
        }
        return "";
    }

    std::string WriteAt(uint64_t offset, const void* buf, size_t n) override {
        const char* data = static_cast<const char*>(buf);
        while (n > 0) {
            ssize_t put = ::pwrite(fd_, data, n, static_cast<off_t>(offset));
            if (put < 0) {
                const int error = errno;
                if (error == EINTR)
                    continue;
                return ErrorText(error);
            }
            // A write of nothing sets no errno and would repeat forever, so it is reported as a
            // full disk. Parts written before a failure stay in the file.
            if (put == 0)
                return ErrorText(ENOSPC);
            data += put;
            n -= static_cast<size_t>(put);
            offset += static_cast<uint64_t>(put);
        }
        return "";
    }

    std::string Sync() override {
        if (::fsync(fd_) != 0)
            return ErrorText(errno);
        return "";
    }

    std::string Size(uint64_t& size) override {
        struct stat st {};
        if (::fstat(fd_, &st) != 0)
            return ErrorText(errno);
        size = static_cast<uint64_t>(st.st_size);
        return "";
    }

    std::string Truncate(uint64_t size) override {
        // A size beyond the present end extends the file with zero bytes.
        while (::ftruncate(fd_, static_cast<off_t>(size)) != 0) {
            const int error = errno;
            if (error != EINTR)
                return ErrorText(error);
        }
        return "";
    }

    bool TryLock(uint64_t offset, uint64_t length, LockKind kind, std::string* why) override {
        if (SetLock(offset, length, kind == LockKind::kRead ? F_RDLCK : F_WRLCK)) {
            if (why)
                why->clear();
            return true;
        }
        // errno is saved before the string work below, which could change it. EAGAIN and EACCES
        // both mean that another holder has a conflicting lock.
        const int error = errno;
        if (why)
            *why = (error == EAGAIN || error == EACCES) ? "" : ErrorText(error);
        return false;
    }

    // Unlocking a range that is not held succeeds too, so callers need not track what they hold.
    void Unlock(uint64_t offset, uint64_t length) override { SetLock(offset, length, F_UNLCK); }

    bool SameFileAs(const std::string& path) override {
        struct stat mine {};
        struct stat named {};
        // Device and inode together identify a file. The open descriptor keeps the inode in use
        // even after the name is deleted, so a new file cannot be given the same number meanwhile.
        return ::fstat(fd_, &mine) == 0 && ::stat(path.c_str(), &named) == 0 &&
               mine.st_dev == named.st_dev && mine.st_ino == named.st_ino;
    }

private:
    // These locks belong to the open file, not to the process: two opens of one table in the same
    // process conflict, and closing one leaves the other's locks in place. Locking a held range
    // again through the same open file changes its kind.
    bool SetLock(uint64_t offset, uint64_t length, short type) {
        struct flock fl {};
        fl.l_type = type;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(offset);
        fl.l_len = static_cast<off_t>(length);
        // Open-file-description locks require a pid of 0; otherwise fcntl refuses the call.
        fl.l_pid = 0;
        return ::fcntl(fd_, F_OFD_SETLK, &fl) == 0;
    }

    int fd_;
};

class PosixFileSystem : public FileSystem {
public:
    // The order matters: open, check that it is a regular file, take the share lock, and only then
    // empty it. Each failure returns a null file with its reason.
    OpenResult Open(const std::string& path, Access access, Share share,
                    Creation creation) override {
        OpenResult result;
        // O_CLOEXEC keeps programs started by this process from inheriting the descriptor, which
        // would hold the locks after this side closes it.
        int flags = (access == Access::kReadOnly ? O_RDONLY : O_RDWR) | O_CLOEXEC;
        // No O_TRUNC: the file is emptied only once the share lock below is taken, so an open
        // that another user's exclusive lock refuses leaves that user's file as it is.
        if (creation == Creation::kCreateOrTruncate)
            flags |= O_CREAT;
        else if (creation == Creation::kCreateNew)
            flags |= O_CREAT | O_EXCL;
        int fd = ::open(path.c_str(), flags, 0644);
        if (fd < 0) {
            const int error = errno;
            result.error = ErrorText(error);
            result.failure = error == ENOENT   ? FileFailure::kMissing
                             : error == EEXIST ? FileFailure::kExists
                             : error == EACCES || error == EPERM || error == EROFS
                                 ? FileFailure::kDenied
                             : error == EISDIR ? FileFailure::kNotAFile
                                               : FileFailure::kOther;
            return result;
        }
        // From here on the descriptor has an owner, so the early returns below close it and
        // release its lock.
        auto file = std::make_unique<PosixFile>(fd);
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            result.error = ErrorText(errno);
            result.failure = FileFailure::kOther;
            return result;
        }
        // A directory opened for reading only does not fail with EISDIR, so it is caught here.
        if (!S_ISREG(st.st_mode)) {
            result.error = "not a regular file";
            result.failure = FileFailure::kNotAFile;
            return result;
        }
        if (share != Share::kUnlocked) {
            // LOCK_NB makes a conflicting lock fail at once with EWOULDBLOCK, reported as kBusy,
            // instead of waiting.
            int how = (share == Share::kShared ? LOCK_SH : LOCK_EX) | LOCK_NB;
            int rc;
            do
                rc = ::flock(fd, how);
            while (rc != 0 && errno == EINTR);
            if (rc != 0) {
                const int error = errno;
                result.error = ErrorText(error);
                result.failure = error == EWOULDBLOCK ? FileFailure::kBusy : FileFailure::kOther;
                return result;
            }
        }
        if (creation == Creation::kCreateOrTruncate) {
            if (const std::string why = file->Truncate(0); !why.empty()) {
                result.error = why;
                result.failure = FileFailure::kOther;
                return result;
            }
        }
        result.file = std::move(file);
        return result;
    }

    // True for directories as well; a path that cannot be examined counts as absent.
    bool Exists(const std::string& path) override {
        struct stat st {};
        return ::stat(path.c_str(), &st) == 0;
    }

    std::string Rename(const std::string& from, const std::string& to) override {
        // The replacement is atomic, but both names must be on one file system. Files already open
        // on the old target keep the old contents, and their SameFileAs turns false for that path.
        if (std::rename(from.c_str(), to.c_str()) != 0)
            return ErrorText(errno);
        return "";
    }

    std::string Remove(const std::string& path) override {
        // Only the name goes; a file still open elsewhere stays usable until its last descriptor
        // is closed.
        if (::unlink(path.c_str()) != 0)
            return ErrorText(errno);
        return "";
    }
};

} // namespace

FileSystem& PlatformFileSystem() {
    // Built on the first call, which C++ makes safe across threads. It holds no data, so callers
    // can share it.
    static PosixFileSystem files;
    return files;
}

} // namespace dbf

#endif // _WIN32
