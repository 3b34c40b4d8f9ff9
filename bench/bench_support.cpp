/*
 * Drives Google Benchmark from initialization to shutdown, with the clean-up hook called after the
 * last benchmark, and ties a temporary directory's lifetime to an object.
 */
#include "bench/bench_support.h"

namespace benchsupport {

namespace fs = std::filesystem;

int RunBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit) {
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeExit)
        beforeExit();
    benchmark::Shutdown();
    return 0;
}

ScratchFolder::ScratchFolder(const std::string& name) : path_(fs::temp_directory_path() / name) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    // The error_code overloads keep a failed clean-up from throwing out of the destructor.
    std::error_code ec;
    if (entered_)
        fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path_, ec);
}

void ScratchFolder::Enter() {
    fs::current_path(path_);
    entered_ = true;
}

} // namespace benchsupport
