#pragma once
// What the Qt benchmark programs share: their main, a scratch folder, the scene the benchmarks
// of one program share, and the surfaces, pictures and border set their scenes are made of.
#include "store/values.h"

#include <QColor>
#include <QImage>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

namespace benchsupport {

// Runs the benchmarks named on the command line under a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM names another. `beforeQuit` drops what needs the application (widgets,
// shared scenes) before it goes.
int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit = {});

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

// The scene the benchmarks of a program share: made when the first of them asks for it, kept
// for the others, dropped by Drop before the application ends. A Scene that could not be made
// says why in its member `error`.
template <class Scene> class SharedScene {
public:
    // The scene, or null when it could not be made; the benchmark is then skipped with the
    // reason.
    Scene* Get(benchmark::State& state) {
        if (!scene_)
            scene_ = std::make_unique<Scene>();
        if (!scene_->error.empty()) {
            state.SkipWithError(scene_->error.c_str());
            return nullptr;
        }
        return scene_.get();
    }
    void Drop() { scene_.reset(); }

private:
    std::unique_ptr<Scene> scene_;
};

// A white surface to paint on, as the window's back buffer is.
QImage WhiteSurface(int width, int height);

// A picture of a diagonal gradient from `from` (top left) to `to` (bottom right).
QImage GradientPicture(int width, int height, const QColor& from, const QColor& to);

// Every preview column (1 to 11) with a shown glow border of pen 4 and corner 10 in `color`
// (0x00BBGGRR), in memory only.
void GlowBorderOnEveryColumn(store::Values& v, long color);

} // namespace benchsupport
