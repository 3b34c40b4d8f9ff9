#pragma once
// What the Qt benchmark programs share besides bench_support.h: their main under a
// QApplication, and the surfaces, pictures and border set their scenes are made of.
#include "bench/bench_support.h"
#include "store/values.h"

#include <QColor>
#include <QImage>
#include <functional>

namespace benchsupport {

// Runs the benchmarks named on the command line under a QApplication, on the offscreen platform
// unless QT_QPA_PLATFORM names another. `beforeQuit` drops what needs the application (widgets,
// shared scenes) before it goes.
int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit = {});

// A white surface to paint on, as the window's back buffer is.
QImage WhiteSurface(int width, int height);

// A picture of a diagonal gradient from `from` (top left) to `to` (bottom right).
QImage GradientPicture(int width, int height, const QColor& from, const QColor& to);

// Every preview column (1 to 11) with a shown glow border of pen 4 and corner 10 in `color`
// (0x00BBGGRR), in memory only.
void GlowBorderOnEveryColumn(store::Values& v, long color);

} // namespace benchsupport
