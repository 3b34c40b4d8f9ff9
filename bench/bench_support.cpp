#include "bench/bench_support.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>

namespace benchsupport {

namespace fs = std::filesystem;

int RunQtBenchmarks(int argc, char** argv, const std::function<void()>& beforeQuit) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    if (beforeQuit)
        beforeQuit();
    benchmark::Shutdown();
    return 0;
}

ScratchFolder::ScratchFolder(const std::string& name) : path_(fs::temp_directory_path() / name) {
    fs::remove_all(path_);
    fs::create_directories(path_);
}

ScratchFolder::~ScratchFolder() {
    std::error_code ec;
    if (entered_)
        fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(path_, ec);
}

void ScratchFolder::Enter() {
    fs::current_path(path_);
    entered_ = true;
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
