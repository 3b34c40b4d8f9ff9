#pragma once
#include "dbf/file_io.h"

#include <set>
#include <string>

namespace testsupport {

// For its lifetime the engine's file system refuses to open the named tables ("SYSTEM.dbf",
// matched without regard to case or folder) for writing, as the system refuses a read-only
// file to a user who may not write it; everything else goes to the platform's file system.
// Tests run as root, whom the mode bits of a file do not stop.
class ReadOnlyFiles : public dbf::FileSystem {
public:
    explicit ReadOnlyFiles(std::set<std::string> names);
    ~ReadOnlyFiles() override;
    ReadOnlyFiles(const ReadOnlyFiles&) = delete;
    ReadOnlyFiles& operator=(const ReadOnlyFiles&) = delete;

    dbf::OpenResult Open(const std::string& path, dbf::Access access, dbf::Share share,
                         dbf::Creation creation) override;
    bool Exists(const std::string& path) override;
    std::string Rename(const std::string& from, const std::string& to) override;
    std::string Remove(const std::string& path) override;

    int refused = 0; // read-write opens refused so far

private:
    std::set<std::string> names_; // upper case
    dbf::FileSystem* previous_;
};

} // namespace testsupport
