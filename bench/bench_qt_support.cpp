/*
 * Sets up Qt for a benchmark run and supplies in-memory images and border settings for the scenes.
 * The application object lives on the stack around the whole run, so beforeQuit is called while it
 * still exists and widgets can be destroyed there.
 */
#include "bench/bench_qt_support.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

namespace benchsupport {

int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit) {
    // Has to come before the QApplication constructor, which chooses the platform plugin; a
    // non-empty value from the environment is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    return RunBenchmarks(argc, argv, beforeQuit);
}

QImage WhiteSurface(int width, int height) {
    QImage surface(width, height, QImage::Format_ARGB32_Premultiplied);
    surface.fill(Qt::white);
    return surface;
}

QImage GradientPicture(int width, int height, const QColor& from, const QColor& to) {
    QImage picture(width, height, QImage::Format_RGB32);
    QPainter p(&picture);
    QLinearGradient gradient(0, 0, width, height);
    gradient.setColorAt(0, from);
    gradient.setColorAt(1, to);
    p.fillRect(picture.rect(), gradient);
    return picture;
}

void GlowBorderOnEveryColumn(store::Values& v, long color) {
    for (int k = 1; k <= 11; ++k) {
        v.aShowBord[k] = dbf::Value(true);
        v.aBordStyle[k] = dbf::Value(3);
        v.aPensize[k] = dbf::Value(4);
        v.aRound[k] = dbf::Value(10);
        v.aRGBColor[k] = dbf::Value::Num(static_cast<double>(color));
    }
}

} // namespace benchsupport
