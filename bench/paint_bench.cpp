// Time per call of the two heaviest painters: the six-ring glow border on a full-size preview
// surface, and the image-list thumbnail of a full-HD JPEG, loaded and scaled at every call.
#include "bench/bench_qt_support.h"
#include "kit/graphics.h"
#include "paint/box_outlines.h"
#include "paint/draw_bord.h"
#include "paint/draw_box.h"
#include "paint/thumbnail.h"

#include <QImage>
#include <QPainter>
#include <array>
#include <benchmark/benchmark.h>
#include <string>
#include <vector>

namespace {

struct Column {
    int nCreationOrder = 1;
    int nAlphaLevel = 0;
    dbf::Value value;
    dbf::Value Value() const { return value; }
};

struct Grid {
    Column column;
    std::vector<Column*> aCols{&column};
    std::array<int, 4> aCellCoor(int, int) const { return {300, 400, 325, 509}; }
    Column* SelectedCol() { return &column; }
};

void BM_DrawBordGlow(benchmark::State& state) {
    QImage surface = benchsupport::WhiteSurface(1575, 916);
    QPainter painter(&surface);
    Grid grid;
    paint::BorderArray aBordStyle, aShowBord, aRGBColor, aPensize, aRound, aTranpL;
    aShowBord[1] = true;
    aBordStyle[1] = 3;
    aRGBColor[1] = 0x0000FF;
    aPensize[1] = 4;
    aRound[1] = 10;
    aTranpL[1] = 255;
    for (auto _ : state)
        paint::DRAW_BORD(grid, &painter, 1, 1, aBordStyle, aShowBord, aRGBColor, aPensize, aRound,
                         aTranpL);
}
BENCHMARK(BM_DrawBordGlow)->Unit(benchmark::kMicrosecond);

struct Control {
    int nTop() const { return 40; }
    int nLeft() const { return 35; }
    int nWidth() const { return 800; }
    int nHeight() const { return 483; }
};

// The glow box round the preview grid, as the preview page draws it at each of its paints.
void BM_DrawBoxGlow(benchmark::State& state) {
    QImage surface = benchsupport::WhiteSurface(1575, 916);
    QPainter painter(&surface);
    for (auto _ : state)
        paint::DRAW_BOX(nullptr, &painter, Control{}, 2, 0x0000FF, 4, 8, 255);
}
BENCHMARK(BM_DrawBoxGlow)->Unit(benchmark::kMicrosecond);

// The same six strokes with the fills left to Qt's own thread hand-over (argument 0) and done
// in one thread through kit::PaintSerially (argument 1): why DRAW_OUTLINES uses the latter.
void BM_BoxGlowStrokes(benchmark::State& state) {
    QImage surface = benchsupport::WhiteSurface(1575, 916);
    QPainter painter(&surface);
    const paint::Outlines rings =
        paint::BOX_OUTLINES({40, 35, 800, 483}, paint::BoxPainter::Control, 2, 4, 8, 0xFF, 255);
    const auto stroke = [&] {
        kit::Graphics oGraphics;
        oGraphics.New(&painter);
        kit::Pen oPen;
        oPen.New(255, 255, 0, 0, rings.front().pen);
        for (const paint::Outline& o : rings) {
            oPen.SetColor(o.alpha, o.red, o.green, o.blue);
            oGraphics.DrawRoundRect(oPen, nullptr, o.x, o.y, o.width, o.height, o.d);
        }
    };
    for (auto _ : state) {
        if (state.range(0) == 0)
            stroke();
        else
            kit::PaintSerially(stroke);
    }
}
BENCHMARK(BM_BoxGlowStrokes)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void BM_DrawImgJpeg(benchmark::State& state) {
    const benchsupport::ScratchFolder folder("bd_paint_bench");
    QImage picture =
        benchsupport::GradientPicture(1920, 1080, QColor(20, 60, 160), QColor(230, 180, 40));
    {
        QPainter p(&picture);
        p.setPen(QPen(Qt::white, 3));
        for (int x = 0; x < 1920; x += 40)
            p.drawLine(x, 0, 1920 - x, 1080);
    }
    const std::string file = (folder / "bench.jpg").string();
    if (!picture.save(QString::fromStdString(file), "JPG", 90)) {
        state.SkipWithError("cannot write the JPEG");
        return;
    }
    QImage surface = benchsupport::WhiteSurface(400, 300);
    QPainter painter(&surface);
    Column column;
    column.value = "bench.jpg";
    const paint::Rect area{2, 3, 93, 137}; // the text area of a 140 x 95 cell at (0, 0)
    for (auto _ : state)
        paint::DRAWIMG(folder.path().string() + "/", column, &painter, area);
}
BENCHMARK(BM_DrawImgJpeg)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunQtBenchmarks(argc, argv);
}
