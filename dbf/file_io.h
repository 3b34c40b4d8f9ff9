#pragma once
// The one way the table engine reaches files. Everything above this interface is free of
// platform calls: the platform's implementation is picked at build time (file_io_posix.cpp,
// file_io_win32.cpp) and tests may put their own file system in its place.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace dbf {

enum class LockKind { kRead, kWrite };

// An open file. Calls that fail return a text with the system's own reason for that very call
// (such as "No space left on device"); "" means done. The caller adds what it was doing.
class File {
public:
    virtual ~File() = default;
    // Reads exactly `n` bytes at `offset`; a file that ends first is an error.
    virtual std::string ReadAt(uint64_t offset, void* buf, size_t n) = 0;
    // Writes all `n` bytes at `offset`.
    virtual std::string WriteAt(uint64_t offset, const void* buf, size_t n) = 0;
    // Flushes written data to the disk.
    virtual std::string Sync() = 0;
    virtual std::string Size(uint64_t& size) = 0;
    virtual std::string Truncate(uint64_t size) = 0;
    // Takes a byte-range lock without waiting. False when it is not taken; `why` (if given) is
    // then "" when another holder is in the way, else the system's reason.
    virtual bool TryLock(uint64_t offset, uint64_t length, LockKind kind,
                         std::string* why = nullptr) = 0;
    virtual void Unlock(uint64_t offset, uint64_t length) = 0;
    // True when `path` names this very file now; false when the name is gone, names another
    // file (this one was renamed, replaced or deleted since it was opened) or cannot be checked.
    virtual bool SameFileAs(const std::string& path) = 0;
};

enum class Access { kReadOnly, kReadWrite };
// kShared and kExclusive take the whole-file lock other xBase programs respect (an exclusive
// user and a shared user exclude each other); kUnlocked takes none.
enum class Share { kShared, kExclusive, kUnlocked };
enum class Creation {
    kOpenExisting,
    kCreateOrTruncate, // create, or empty an existing file
    kCreateNew,        // create; fails with kExists when the name is taken
};

// Why an open failed: no such file, another user's share mode is in the way, the user may not
// open the file this way (also a read-only file or file system asked for writing), the name is
// taken (kCreateNew), the name is not a regular file, or another system error.
enum class FileFailure { kNone, kMissing, kBusy, kDenied, kExists, kNotAFile, kOther };

struct OpenResult {
    std::unique_ptr<File> file; // null on failure
    FileFailure failure = FileFailure::kNone;
    std::string error; // the system's reason when `file` is null
};

class FileSystem {
public:
    virtual ~FileSystem() = default;
    virtual OpenResult Open(const std::string& path, Access access, Share share,
                            Creation creation = Creation::kOpenExisting) = 0;
    virtual bool Exists(const std::string& path) = 0;
    // Replaces `to` if it exists. "" or the system's reason.
    virtual std::string Rename(const std::string& from, const std::string& to) = 0;
    virtual std::string Remove(const std::string& path) = 0;
};

// The platform's file system (one instance for the process).
FileSystem& PlatformFileSystem();
// The file system the engine uses: the platform's unless a test set another.
FileSystem& Files();
// Sets the file system the engine uses (nullptr: the platform's) and returns the previous one.
FileSystem* SetFileSystem(FileSystem* files);

// Creates a new file for writing beside `base`, under a name no other user has (base + ".new."
// and a number); `name` receives the name. Used for a file that is renamed into place later.
OpenResult CreateUniqueFile(const std::string& base, std::string& name);

} // namespace dbf
