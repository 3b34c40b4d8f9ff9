#pragma once
#include <filesystem>
#include <string>

namespace testsupport {

// A fresh empty folder under the system's temporary folder, removed when the object goes.
// Tests that open tables by bare name make it the current directory with `Enter`.
class TempDir {
public:
    TempDir();
    ~TempDir();
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }

    // Makes this folder the current directory until the object goes.
    void Enter();

private:
    std::filesystem::path path_;
    std::filesystem::path previous_;
    bool entered_ = false;
};

// Runs a shell command and returns what it printed on standard output; sets `status` to its
// exit status when given.
std::string RunCommand(const std::string& command, int* status = nullptr);

} // namespace testsupport
