#include "dbf/file_io.h"

#include <atomic>
#include <chrono>
#include <random>

namespace dbf {

namespace {

std::atomic<FileSystem*> current{nullptr};

} // namespace

FileSystem& Files() {
    FileSystem* files = current.load(std::memory_order_acquire);
    return files ? *files : PlatformFileSystem();
}

FileSystem* SetFileSystem(FileSystem* files) {
    FileSystem* previous = current.exchange(files, std::memory_order_acq_rel);
    return previous ? previous : &PlatformFileSystem();
}

OpenResult CreateUniqueFile(const std::string& base, std::string& name) {
    // A random start keeps two processes apart; the counter keeps threads of one apart. The
    // exclusive create settles any collision that remains.
    static std::atomic<uint64_t> counter{
        std::random_device{}() ^
        static_cast<uint64_t>(std::chrono::steady_clock::now().time_since_epoch().count())};
    OpenResult result;
    for (int attempt = 0; attempt < 100; ++attempt) {
        name = base + ".new." + std::to_string(counter.fetch_add(1) % 1000000000);
        result = Files().Open(name, Access::kReadWrite, Share::kUnlocked, Creation::kCreateNew);
        if (result.failure != FileFailure::kExists)
            return result;
    }
    return result;
}

} // namespace dbf
