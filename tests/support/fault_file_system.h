#pragma once
#include "dbf/file_io.h"

#include <functional>
#include <set>
#include <string>

namespace testsupport {

// A file system over the real one that misbehaves on request, for driving the engine's failure
// paths: the k-th write or sync fails (a write may first put part of its buffer on disk), a
// full disk, a refused write open (of every file or of named ones), or a "power loss" after the
// k-th write, from which on every write, sync, truncate, rename and remove is dropped while
// reporting success. Writes and syncs are counted over all files opened through it, from 1.
class FaultFileSystem : public dbf::FileSystem {
public:
    explicit FaultFileSystem(dbf::FileSystem& real = dbf::PlatformFileSystem()) : real_(real) {}

    int fail_write = 0;           // the write that fails; 0: none
    size_t partial_bytes = 0;     // bytes of the failing write that still reach the file
    std::string write_error;      // its reason; "Input/output error" when empty
    int fail_read = 0;            // the read that fails (counted from 1, over all files); 0: none
    int fail_sync = 0;            // the sync that fails; 0: none
    bool deny_write_open = false; // a read-write open fails as for a file the user may not write
    int stop_after_write = 0;     // writes after this one are lost; 0: none
    // Read-write opens of these existing files fail the same way, as the system refuses a
    // read-only file ("SYSTEM.dbf", matched without regard to case or folder). Tests run as
    // root, whom the mode bits of a file do not stop.
    std::set<std::string> deny_write_open_to;
    // Runs once, just before the next read of any file: another program acting meanwhile.
    std::function<void()> before_read;

    void FullDisk(int at_write); // write `at_write` fails with the text of ENOSPC
    int writes() const { return writes_; }
    int syncs() const { return syncs_; }
    int reads() const { return reads_; }
    int refused_opens() const { return refused_opens_; } // read-write opens refused so far
    // True once a write was dropped for the power loss.
    bool stopped() const { return stopped_; }

    dbf::OpenResult Open(const std::string& path, dbf::Access access, dbf::Share share,
                         dbf::Creation creation) override;
    bool Exists(const std::string& path) override { return real_.Exists(path); }
    std::string Rename(const std::string& from, const std::string& to) override;
    std::string Remove(const std::string& path) override;

private:
    friend class FaultFile;
    bool Lost() const { return stop_after_write > 0 && writes_ >= stop_after_write; }
    // True when `path` is one of deny_write_open_to and is there to be opened.
    bool ReadOnly(const std::string& path, dbf::Creation creation) const;

    dbf::FileSystem& real_;
    int reads_ = 0;
    int writes_ = 0;
    int syncs_ = 0;
    int refused_opens_ = 0;
    bool stopped_ = false;
};

// Puts a file system in place for the life of the object.
class FileSystemScope {
public:
    explicit FileSystemScope(dbf::FileSystem& files) : previous_(dbf::SetFileSystem(&files)) {}
    ~FileSystemScope() { dbf::SetFileSystem(previous_); }
    FileSystemScope(const FileSystemScope&) = delete;
    FileSystemScope& operator=(const FileSystemScope&) = delete;

private:
    dbf::FileSystem* previous_;
};

} // namespace testsupport
