// The file system of Windows: CreateFileW with UTF-8 names turned into wide ones, the share
// modes for the shared and exclusive opens, positioned ReadFile/WriteFile, FlushFileBuffers, and
// LockFileEx byte-range locks, never waiting. Under Wine such a lock is a POSIX lock on the same
// bytes, so native programs on the same table see it.
#ifdef _WIN32

#include "dbf/file_io.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>

namespace dbf {

namespace {

std::string Utf8(const wchar_t* text, int length) {
    int size = WideCharToMultiByte(CP_UTF8, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string out(size > 0 ? size : 0, '\0');
    if (size > 0)
        WideCharToMultiByte(CP_UTF8, 0, text, length, out.data(), size, nullptr, nullptr);
    return out;
}

// The system's text for `error`, without the line break and full stop it ends with.
std::string ErrorText(DWORD error) {
    wchar_t* buffer = nullptr;
    DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, error, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    std::string text;
    if (length > 0 && buffer)
        text = Utf8(buffer, static_cast<int>(length));
    if (buffer)
        LocalFree(buffer);
    while (!text.empty() &&
           (text.back() == '\n' || text.back() == '\r' || text.back() == ' ' || text.back() == '.'))
        text.pop_back();
    if (text.empty())
        text = "system error " + std::to_string(error);
    return text;
}

// The wide name of the UTF-8 `path`; false when `path` is not valid UTF-8.
bool WidePath(const std::string& path, std::wstring& wide) {
    wide.clear();
    if (path.empty())
        return true;
    const int in = static_cast<int>(path.size());
    int size = MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), in, nullptr, 0);
    if (size <= 0)
        return false;
    wide.resize(size);
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, path.data(), in, wide.data(), size);
    return true;
}

OVERLAPPED At(uint64_t offset) {
    OVERLAPPED ov{};
    ov.Offset = static_cast<DWORD>(offset);
    ov.OffsetHigh = static_cast<DWORD>(offset >> 32);
    return ov;
}

// ReadFile and WriteFile take at most a DWORD of bytes; stay well below it.
constexpr size_t kMaxTransfer = size_t(1) << 30;

class Win32File : public File {
public:
    explicit Win32File(HANDLE handle) : handle_(handle) {}
    ~Win32File() override {
        // Closing the handle drops its locks; unlocking first keeps their order plain.
        for (const Held& held : held_)
            UnlockRange(held.offset, held.length);
        CloseHandle(handle_);
    }

    bool SameFileAs(const std::string& path) override; // defined at the end of this file

    std::string ReadAt(uint64_t offset, void* buf, size_t n) override {
        char* out = static_cast<char*>(buf);
        while (n > 0) {
            OVERLAPPED ov = At(offset);
            DWORD got = 0;
            const DWORD ask = static_cast<DWORD>(std::min(n, kMaxTransfer));
            if (!ReadFile(handle_, out, ask, &got, &ov)) {
                const DWORD error = GetLastError();
                if (error == ERROR_HANDLE_EOF)
                    return "the file ends early";
                return ErrorText(error);
            }
            if (got == 0)
                return "the file ends early";
            out += got;
            n -= got;
            offset += got;
        }
        return "";
    }

    std::string WriteAt(uint64_t offset, const void* buf, size_t n) override {
        const char* data = static_cast<const char*>(buf);
        while (n > 0) {
            OVERLAPPED ov = At(offset);
            DWORD put = 0;
            const DWORD ask = static_cast<DWORD>(std::min(n, kMaxTransfer));
            if (!WriteFile(handle_, data, ask, &put, &ov))
                return ErrorText(GetLastError());
            if (put == 0)
                return ErrorText(ERROR_DISK_FULL);
            data += put;
            n -= put;
            offset += put;
        }
        return "";
    }

    std::string Sync() override {
        if (!FlushFileBuffers(handle_))
            return ErrorText(GetLastError());
        return "";
    }

    std::string Size(uint64_t& size) override {
        LARGE_INTEGER value{};
        if (!GetFileSizeEx(handle_, &value))
            return ErrorText(GetLastError());
        size = static_cast<uint64_t>(value.QuadPart);
        return "";
    }

    std::string Truncate(uint64_t size) override {
        FILE_END_OF_FILE_INFO info{};
        info.EndOfFile.QuadPart = static_cast<LONGLONG>(size);
        if (!SetFileInformationByHandle(handle_, FileEndOfFileInfo, &info, sizeof info))
            return ErrorText(GetLastError());
        return "";
    }

    // Windows locks stack and must be released range by range, where POSIX locks of one open
    // file replace each other. The held ranges are kept so that both behave alike: taking a
    // range this file holds again changes its kind, and Unlock releases every held range that
    // lies inside the one given.
    bool TryLock(uint64_t offset, uint64_t length, LockKind kind, std::string* why) override {
        if (why)
            why->clear();
        auto held = std::find_if(held_.begin(), held_.end(), [&](const Held& h) {
            return h.offset == offset && h.length == length;
        });
        if (held == held_.end())
            return LockRange(offset, length, kind, why);
        if (held->kind == kind)
            return true;
        if (kind == LockKind::kRead)
            return Downgrade(held, why);
        // Windows has no way to turn a shared lock into an exclusive one in place: the shared
        // one is let go, and taken back when the exclusive one is not to be had.
        UnlockRange(offset, length);
        held_.erase(held);
        if (LockRange(offset, length, kind, why))
            return true;
        std::string restore_why;
        if (LockRange(offset, length, LockKind::kRead, &restore_why))
            return false;
        if (why)
            *why = "the read lock was let go to take a write lock, which is not to be had, and "
                   "could not be taken back" +
                   (restore_why.empty() ? std::string(": another holder took the range")
                                        : ": " + restore_why);
        return false;
    }

    void Unlock(uint64_t offset, uint64_t length) override {
        const uint64_t end = offset + length;
        std::erase_if(held_, [&](const Held& h) {
            if (h.offset < offset || h.offset + h.length > end)
                return false;
            UnlockRange(h.offset, h.length);
            return true;
        });
    }

private:
    struct Held {
        uint64_t offset;
        uint64_t length;
        LockKind kind;
    };

    bool LockRange(uint64_t offset, uint64_t length, LockKind kind, std::string* why) {
        if (!LockWithoutWaiting(offset, length, kind, why))
            return false;
        held_.push_back({offset, length, kind});
        return true;
    }

    bool LockWithoutWaiting(uint64_t offset, uint64_t length, LockKind kind, std::string* why) {
        OVERLAPPED ov = At(offset);
        DWORD flags = LOCKFILE_FAIL_IMMEDIATELY;
        if (kind == LockKind::kWrite)
            flags |= LOCKFILE_EXCLUSIVE_LOCK;
        if (LockFileEx(handle_, flags, 0, static_cast<DWORD>(length),
                       static_cast<DWORD>(length >> 32), &ov))
            return true;
        const DWORD error = GetLastError();
        if (why && error != ERROR_LOCK_VIOLATION && error != ERROR_IO_PENDING)
            *why = ErrorText(error);
        return false;
    }

    // Write to read without a moment in which the range is free: the shared lock is taken over
    // the exclusive one this handle holds, then the first unlock of the range releases the
    // exclusive one. When the shared lock is refused, the exclusive one stays.
    bool Downgrade(std::vector<Held>::iterator held, std::string* why) {
        if (!LockWithoutWaiting(held->offset, held->length, LockKind::kRead, why))
            return false;
        UnlockRange(held->offset, held->length);
        held->kind = LockKind::kRead;
        return true;
    }

    void UnlockRange(uint64_t offset, uint64_t length) {
        OVERLAPPED ov = At(offset);
        UnlockFileEx(handle_, 0, static_cast<DWORD>(length), static_cast<DWORD>(length >> 32), &ov);
    }

    HANDLE handle_;
    std::vector<Held> held_;
};

FileFailure FailureOf(DWORD error) {
    switch (error) {
    case ERROR_FILE_NOT_FOUND:
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_DRIVE:
        return FileFailure::kMissing;
    case ERROR_SHARING_VIOLATION:
    case ERROR_LOCK_VIOLATION:
        return FileFailure::kBusy;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return FileFailure::kDenied;
    case ERROR_FILE_EXISTS:
    case ERROR_ALREADY_EXISTS:
        return FileFailure::kExists;
    default:
        return FileFailure::kOther;
    }
}

OpenResult Failed(FileFailure failure, std::string error) {
    OpenResult result;
    result.failure = failure;
    result.error = std::move(error);
    return result;
}

class Win32FileSystem : public FileSystem {
public:
    OpenResult Open(const std::string& path, Access access, Share share,
                    Creation creation) override {
        std::wstring wide;
        if (!WidePath(path, wide))
            return Failed(FileFailure::kOther, "the name is not valid UTF-8");
        const DWORD desired = GENERIC_READ | (access == Access::kReadWrite ? GENERIC_WRITE : 0);
        // An exclusive user shares nothing, and a shared one refuses an exclusive user (who
        // asks to share nothing while it has the file open): the two exclude each other.
        // Shared users let others rename or delete the file, as POSIX does.
        const DWORD mode =
            share == Share::kExclusive ? 0 : FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE;
        const DWORD disposition = creation == Creation::kCreateOrTruncate ? CREATE_ALWAYS
                                  : creation == Creation::kCreateNew      ? CREATE_NEW
                                                                          : OPEN_EXISTING;
        HANDLE handle = CreateFileW(wide.c_str(), desired, mode, nullptr, disposition,
                                    FILE_ATTRIBUTE_NORMAL, nullptr);
        if (handle == INVALID_HANDLE_VALUE) {
            const DWORD error = GetLastError();
            const DWORD attributes = GetFileAttributesW(wide.c_str());
            if (error == ERROR_ACCESS_DENIED && attributes != INVALID_FILE_ATTRIBUTES &&
                (attributes & FILE_ATTRIBUTE_DIRECTORY))
                return Failed(FileFailure::kNotAFile, "not a regular file");
            return Failed(FailureOf(error), ErrorText(error));
        }
        auto file = std::make_unique<Win32File>(handle);
        // Devices (CON, NUL, pipes) open like files; tables live on disks only.
        if (GetFileType(handle) != FILE_TYPE_DISK)
            return Failed(FileFailure::kNotAFile, "not a regular file");
        OpenResult result;
        result.file = std::move(file);
        return result;
    }

    bool Exists(const std::string& path) override {
        std::wstring wide;
        return WidePath(path, wide) && GetFileAttributesW(wide.c_str()) != INVALID_FILE_ATTRIBUTES;
    }

    std::string Rename(const std::string& from, const std::string& to) override {
        std::wstring wide_from, wide_to;
        if (!WidePath(from, wide_from) || !WidePath(to, wide_to))
            return "the name is not valid UTF-8";
        if (!MoveFileExW(wide_from.c_str(), wide_to.c_str(),
                         MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
            return ErrorText(GetLastError());
        return "";
    }

    std::string Remove(const std::string& path) override {
        std::wstring wide;
        if (!WidePath(path, wide))
            return "the name is not valid UTF-8";
        if (!DeleteFileW(wide.c_str()))
            return ErrorText(GetLastError());
        return "";
    }
};

} // namespace

FileSystem& PlatformFileSystem() {
    static Win32FileSystem files;
    return files;
}

} // namespace dbf

// [SECTION] File identity: the volume and the file index of the handle and of the name

namespace dbf {

namespace {

bool IdentityOf(HANDLE handle, BY_HANDLE_FILE_INFORMATION& info) {
    return GetFileInformationByHandle(handle, &info) != 0;
}

} // namespace

bool Win32File::SameFileAs(const std::string& path) {
    std::wstring wide;
    if (!WidePath(path, wide))
        return false;
    // No access asked: the name's file is looked at only, whatever share mode its users chose.
    HANDLE named =
        CreateFileW(wide.c_str(), 0, FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE,
                    nullptr, OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (named == INVALID_HANDLE_VALUE)
        return false;
    BY_HANDLE_FILE_INFORMATION mine{};
    BY_HANDLE_FILE_INFORMATION theirs{};
    // Wine reports a volume serial of 0 for a handle whose file was renamed since it was
    // opened: 0 stands for "not known" there and the file index decides.
    const bool same = IdentityOf(handle_, mine) && IdentityOf(named, theirs) &&
                      (mine.dwVolumeSerialNumber == theirs.dwVolumeSerialNumber ||
                       mine.dwVolumeSerialNumber == 0 || theirs.dwVolumeSerialNumber == 0) &&
                      mine.nFileIndexHigh == theirs.nFileIndexHigh &&
                      mine.nFileIndexLow == theirs.nFileIndexLow;
    CloseHandle(named);
    return same;
}

} // namespace dbf

#endif // _WIN32
