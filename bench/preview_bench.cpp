// From a cursor move on the preview grid to the repainted frame, in the main window as the
// start-up builds it for a 1920 x 1017 full-screen client area (1575 x 916), over the
// installation's sample tables: the background picture filled (FILL), every column with a glow
// border (pen 4, corner 10), the box round the grid a glow as well. Against the 16.7 ms of a
// 60 Hz frame.
//
// CursorMoveToScreen: the move, then the event loop until the grid has painted itself on the
// window (the real path: the grid's whole repaint with the after-paint, and the window's flush).
// WholePage1Repaint: page 1 painted whole into an image, as when the page is shown or uncovered
// (a cursor move repaints the grid alone): the page with the box, the grid with the border, the
// header and the rows, then the one further grid paint the page's paint asks for.
#include "bench/bench_qt_support.h"
#include "designer/folder.h"
#include "designer/fonts.h"
#include "designer/main_window.h"
#include "designer/window_size.h"
#include "kit/tdialog.h"
#include "kit/tfolderex.h"
#include "kit/twindow.h"
#include "kit/txbrowse.h"
#include "store/store.h"

#include <QApplication>
#include <QDir>
#include <QImage>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <memory>

namespace {

namespace fs = std::filesystem;

// Counts the paints of a widget.
class PaintCount : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        paints += e->type() == QEvent::Paint;
        return false;
    }
};

struct Scene {
    benchsupport::ScratchFolder folder{"bd-preview-bench"};
    store::Values v;
    std::unique_ptr<kit::TWindow> oWnd;
    PaintCount count;
    std::string error;

    Scene() {
        const fs::path sample =
            fs::path(QCoreApplication::applicationDirPath().toStdString()) / ".." / "sample";
        for (const char* table : {"SYSTEM.dbf", "IMAGES.dbf", "CUSTOMER.dbf"}) {
            std::error_code ec;
            fs::copy_file(sample / table, folder / table, ec);
            if (ec) {
                error = std::string("sample table missing: ") + table;
                return;
            }
        }
        folder.Enter();
        store::StartUpLoad(v, QCoreApplication::applicationFilePath().toStdString());
        designer::CreateFonts(v);
        // In memory only: the tables stay as installed.
        v.nBKMode = dbf::Value(2);
        benchsupport::GlowBorderOnEveryColumn(v, 0xFF8000);
        v.nBOXl = dbf::Value(2);
        v.nBOXp = dbf::Value(4);
        v.nBOXr = dbf::Value(8);
        v.nBOXc = dbf::Value::Num(0x0000FF);
        v.nBOXt = dbf::Value(200);
        oWnd = designer::CreateMainWindow(v, designer::MainWindowSize(QSize(1920, 1017)));
        designer::BuildFolder(v, *oWnd);
        if (!v.oBrw1 || v.oBrw1->KeyCount() < 2) {
            error = "preview grid without rows";
            return;
        }
        oWnd->Activate(false);
        QApplication::processEvents();
        v.oBrw1->installEventFilter(&count);
    }
    ~Scene() {
        v.oBrw1.reset();
        v.oFld1.reset();
        oWnd.reset();
        store::CloseAll(v);
    }
    // Down and up in turn, so every move is a real one.
    void Move(bool down) {
        if (down)
            v.oBrw1->GoDown();
        else
            v.oBrw1->GoUp();
    }
};

benchsupport::SharedScene<Scene> theScene;

void CursorMoveToScreen(benchmark::State& state) {
    Scene* scene = theScene.Get(state);
    if (!scene)
        return;
    Scene& s = *scene;
    bool down = true;
    for (auto _ : state) {
        const int before = s.count.paints;
        s.Move(down);
        down = !down;
        for (int i = 0; i < 100 && s.count.paints == before; ++i)
            QApplication::processEvents();
        if (s.count.paints == before) {
            state.SkipWithError("the grid did not repaint");
            break;
        }
    }
    state.counters["width"] = s.oWnd->width();
    state.counters["height"] = s.oWnd->height();
}

void WholePage1Repaint(benchmark::State& state) {
    Scene* scene = theScene.Get(state);
    if (!scene)
        return;
    Scene& s = *scene;
    kit::TDialog& page = *s.v.oFld1->aDialogs[0];
    QImage frame(page.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        page.render(&frame);
        // The page's paint asks the grid for one more paint; let it run, as the loop would.
        QApplication::processEvents();
        benchmark::DoNotOptimize(frame.constBits());
    }
}

BENCHMARK(CursorMoveToScreen)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(WholePage1Repaint)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunQtBenchmarks(argc, argv, [] { theScene.Drop(); });
}
