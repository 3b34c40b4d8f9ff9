/*
 * Gives tests a scratch folder of their own and a way to run shell commands. The folder is made on
 * construction, entered on request and deleted with its contents on destruction.
 */
#include "tests/support/test_support.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <sys/wait.h>

namespace testsupport {

TempDir::TempDir() {
    std::random_device rd;
    std::mt19937_64 gen(rd());
    for (;;) {
        auto candidate = std::filesystem::temp_directory_path() /
                         ("bd-test-" + std::to_string(gen() % 100000000));
        // False means the name is already taken, so another number is drawn; other failures throw.
        if (std::filesystem::create_directory(candidate)) {
            path_ = candidate;
            break;
        }
    }
}

TempDir::~TempDir() {
    // The error code keeps these calls from throwing out of a destructor. The folder is left
    // before it is deleted.
    std::error_code ec;
    if (entered_)
        std::filesystem::current_path(previous_, ec);
    std::filesystem::remove_all(path_, ec);
}

void TempDir::Enter() {
    // Only the first call records the way back; a second would record the temporary folder itself.
    if (!entered_)
        previous_ = std::filesystem::current_path();
    std::filesystem::current_path(path_);
    entered_ = true;
}

std::string RunCommand(const std::string& command, int* status) {
    std::string out;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) {
        if (status)
            *status = -1;
        return out;
    }
    std::array<char, 4096> buf{};
    size_t n;
    while ((n = fread(buf.data(), 1, buf.size(), pipe)) > 0)
        out.append(buf.data(), n);
    // pclose returns a wait status, not the exit code: a command ending with "exit 3" gives 3, one
    // killed by a signal gives -1.
    int rc = pclose(pipe);
    if (status)
        *status = WIFEXITED(rc) ? WEXITSTATUS(rc) : -1;
    return out;
}

} // namespace testsupport
