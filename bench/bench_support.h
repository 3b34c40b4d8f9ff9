#pragma once
// What every benchmark program shares, Qt or not: its main, a scratch folder, and the data or
// scene that the benchmarks of one program share.
#include <benchmark/benchmark.h>
#include <exception>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace benchsupport {

// Runs the benchmarks named on the command line. `beforeExit` drops what the benchmarks share
// (open tables, shared scenes and their scratch folders) before the program ends.
int RunBenchmarks(int argc, char** argv, const std::function<void()>& beforeExit = {});

// The folder `name` under the system's temporary folder, made empty (a run that was stopped may
// have left it behind); removed when the object goes, after leaving it when it was entered.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& name);
    ~ScratchFolder();
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::filesystem::path operator/(const std::string& name) const { return path_ / name; }
    // Makes the folder the current directory, for tables opened by bare name.
    void Enter();

private:
    std::filesystem::path path_;
    bool entered_ = false;
};

// The scene (tables, widgets) the benchmarks of a program share: made when the first of them
// asks for it, kept for the others, dropped by Drop before the program ends. A Scene that could
// not be made says why in its member `error`, or in the exception it threw (a scratch folder
// that cannot be made); it is not tried again.
template <class Scene> class SharedScene {
public:
    // The scene, or null when it could not be made; the benchmark is then skipped with the
    // reason.
    Scene* Get(benchmark::State& state) {
        if (!scene_ && thrown_.empty()) {
            try {
                scene_ = std::make_unique<Scene>();
            } catch (const std::exception& e) {
                thrown_ = e.what();
            }
        }
        const std::string& error = scene_ ? scene_->error : thrown_;
        if (!error.empty()) {
            state.SkipWithError(error.c_str());
            return nullptr;
        }
        return scene_.get();
    }
    void Drop() { scene_.reset(); }

private:
    std::unique_ptr<Scene> scene_;
    std::string thrown_;
};

} // namespace benchsupport
