/*
 * Installs itself as the engine's file system when built and puts the earlier one back when
 * destroyed. In between, calls are forwarded to that earlier one, except a read-write open of an
 * existing listed file, which is answered with a denial and counted. Names are upper-cased both
 * when stored and when looked up. Nested objects must go in reverse order of creation, as each
 * restores the file system it found.
 */
#include "tests/support/read_only_files.h"

#include <algorithm>
#include <cctype>
#include <filesystem>

namespace testsupport {

namespace {

std::string Upper(std::string s) {
    // The lambda takes unsigned char because toupper is undefined for negative char values.
    std::transform(s.begin(), s.end(), s.begin(),
                   [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
    return s;
}

} // namespace

ReadOnlyFiles::ReadOnlyFiles(std::set<std::string> names) {
    for (const std::string& name : names)
        names_.insert(Upper(name));
    previous_ = dbf::SetFileSystem(this);
}

ReadOnlyFiles::~ReadOnlyFiles() {
    dbf::SetFileSystem(previous_);
}

dbf::OpenResult ReadOnlyFiles::Open(const std::string& path, dbf::Access access, dbf::Share share,
                                    dbf::Creation creation) {
    const std::string name = Upper(std::filesystem::path(path).filename().string());
    // A listed file that is missing, or is opened with another creation mode, falls through, so
    // the caller gets the real result instead of a denial.
    if (access == dbf::Access::kReadWrite && names_.count(name) != 0 &&
        creation == dbf::Creation::kOpenExisting && previous_->Exists(path)) {
        ++refused;
        dbf::OpenResult result;
        result.failure = dbf::FileFailure::kDenied;
        result.error = "Permission denied";
        return result;
    }
    return previous_->Open(path, access, share, creation);
}

bool ReadOnlyFiles::Exists(const std::string& path) {
    return previous_->Exists(path);
}

std::string ReadOnlyFiles::Rename(const std::string& from, const std::string& to) {
    return previous_->Rename(from, to);
}

std::string ReadOnlyFiles::Remove(const std::string& path) {
    return previous_->Remove(path);
}

} // namespace testsupport
