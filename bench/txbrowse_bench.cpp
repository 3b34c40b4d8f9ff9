// Full repaint of the preview-sized grid: 800 x 483, 18 visible rows of 11 columns over a
// 500-row table, the background picture filled, with the preview's after-paint (the selected
// cell's glow border, pen 4 and corner 10, and the text colours bound per column), against a
// QTableView of the same size showing the same cells over the same picture, both with both
// scroll bars. A full repaint renders the widget with all its children (header, cells, scroll
// bars) into the same 800 x 483 image.
#include "bench/bench_qt_support.h"
#include "dbf/tdatabase.h"
#include "designer/page1_preview.h"
#include "kit/color.h"
#include "kit/txbrowse.h"
#include "kit/xbrwbackground.h"
#include "store/values.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QHeaderView>
#include <QPainter>
#include <QStyledItemDelegate>
#include <QTableView>
#include <benchmark/benchmark.h>
#include <chrono>
#include <memory>

namespace {

// The table, the model's rowCount and the cell texts all use this number, so the two widgets
// scroll over the same amount of data.
constexpr int kRows = 500;
constexpr int kCols = 11;
// 11 x (67 + 2) = 759, plus 25 makes 784, which leaves 16 of the 800 pixels for the vertical
// scroll bar.
constexpr int kColWidth = 67; // 11 columns of 67 + 2 fit beside the 25-pixel selector
constexpr int kRowHeight = 26;
// Indexed from 0 here, while the arrays in store::Values are filled from 1, hence the k - 1 in
// Scene.
const long kTextColours[kCols] = {0x000000, 0x0000C0, 0x008000, 0x800000, 0x404040, 0x008080,
                                  0x800080, 0x808000, 0x000080, 0x004000, 0x400000};

// The cells as the QTableView shows them: the texts the grid shows for the same table.
class CellModel : public QAbstractTableModel {
public:
    CellModel(std::vector<std::vector<QString>> cells, QStringList headers)
        : cells_(std::move(cells)), headers_(std::move(headers)) {}
    int rowCount(const QModelIndex& = {}) const override { return kRows; }
    int columnCount(const QModelIndex& = {}) const override { return kCols; }
    // Answers three roles from memory, so the view's repaint time includes no table access. The
    // other roles get an empty QVariant, which leaves the delegate to its defaults.
    QVariant data(const QModelIndex& index, int role) const override {
        if (role == Qt::DisplayRole)
            return cells_[index.row()][index.column()];
        if (role == Qt::ForegroundRole)
            return kit::ColorFromNumber(kTextColours[index.column()]);
        // The cast turns the combined flags into a plain int, the form in which Qt takes this role
        // from a QVariant.
        if (role == Qt::TextAlignmentRole)
            return static_cast<int>((index.column() >= 8 ? Qt::AlignRight : Qt::AlignLeft) |
                                    Qt::AlignVCenter);
        return {};
    }
    QVariant headerData(int section, Qt::Orientation o, int role) const override {
        if (role == Qt::DisplayRole && o == Qt::Horizontal)
            return headers_[section];
        return {};
    }

private:
    std::vector<std::vector<QString>> cells_;
    QStringList headers_;
};

// Counts the cells the view paints.
class CountingDelegate : public QStyledItemDelegate {
public:
    // Mutable because paint() is const. It is not reset between benchmarks, so a reader has to
    // take the difference of two readings.
    mutable long cells = 0;
    void paint(QPainter* p, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override {
        ++cells;
        QStyledItemDelegate::paint(p, option, index);
    }
};

// Builds the table, then the grid on it, then the view with copied texts. A failure returns early
// with `error` set and grid and view still null, so `error` has to be checked before either is
// used. The grid's paint callback captures `this`, so a Scene must stay at its address.
struct Scene {
    benchsupport::ScratchFolder folder{"bd-txbrowse-bench"};
    store::Values v; // the border and text colours the preview's after-paint reads
    std::unique_ptr<dbf::TDataBase> table;
    std::unique_ptr<kit::TXBrowse> grid;
    std::unique_ptr<CellModel> model;
    CountingDelegate delegate;
    std::unique_ptr<QTableView> view;
    std::string error;
    QImage target{800, 483, QImage::Format_RGB32}; // where each full repaint is drawn

    Scene() {
        // Comes before CreateTable and the opening of the table, which both get the bare name
        // CUSTOMER without a folder.
        folder.Enter();
        std::vector<dbf::FieldInfo> fields = {
            {"FIRST", 'C', 20, 0},   {"LAST", 'C', 20, 0},   {"STREET", 'C', 30, 0},
            {"CITY", 'C', 30, 0},    {"STATE", 'C', 2, 0},   {"ZIP", 'C', 10, 0},
            {"HIREDATE", 'D', 8, 0}, {"MARRIED", 'L', 1, 0}, {"AGE", 'N', 2, 0},
            {"SALARY", 'N', 9, 2},   {"NOTES", 'C', 40, 0}};
        if (!dbf::CreateTable("CUSTOMER", fields, &error))
            return;
        table = std::make_unique<dbf::TDataBase>("", "CUSTOMER");
        if (!table->Use()) {
            error = "cannot open the table";
            return;
        }
        // GoBottom and Skip step past the last record first, so each pass writes a new row and not
        // over the previous one.
        for (int i = 1; i <= kRows; ++i) {
            table->GoBottom();
            table->Skip();
            const std::string n = std::to_string(i);
            table->FieldPut("FIRST", "First " + n);
            table->FieldPut("LAST", "Last " + n);
            table->FieldPut("STREET", n + " Main Street");
            table->FieldPut("CITY", "Springfield");
            table->FieldPut("STATE", "IL");
            table->FieldPut("ZIP", "6270" + std::to_string(i % 10));
            // The remainders keep each date valid: months run 1 to 12 and days 1 to 28, which
            // exist in every month. Row 35 gives year 2015, month 12, day 8.
            table->FieldPut("HIREDATE", dbf::Date{2000 + i % 20, 1 + i % 12, 1 + i % 28});
            table->FieldPut("MARRIED", i % 2 == 0);
            table->FieldPut("AGE", 20 + i % 60);
            // The last row gives 1000 + 500 * 3.25 = 2625.00, seven characters, within the field's
            // width of 9 with 2 decimals.
            table->FieldPut("SALARY", dbf::Value::Num(1000 + i * 3.25, 2));
            table->FieldPut("NOTES", "Note " + n);
            table->Save();
        }
        table->GoTop();

        // One picture serves both widgets: the grid gets it as a file, the view as a brush made
        // from the image in memory. Its size differs from the painted area, so it has to be fitted
        // to it.
        const QImage picture =
            benchsupport::GradientPicture(640, 480, QColor(190, 210, 240), QColor(240, 230, 200));
        const std::string file = (folder / "back.bmp").string();
        picture.save(QString::fromStdString(file));

        QFont font = QApplication::font();
        font.setBold(true);

        grid = std::make_unique<kit::TXBrowse>(nullptr, 0, 0, 800, 483);
        grid->setFont(font);
        grid->SetDataBase(*table);
        grid->lBorder = false;
        grid->nRowHeight = kRowHeight;
        grid->nRowDividerStyle = 1;
        grid->nColDividerStyle = 1;
        grid->lColDividerComplete = true;
        grid->nMarqueeStyle = kit::kMarqueeNone;
        grid->lContrastClr = false;
        grid->nHeadStrAligns = kit::kAlignCenter;
        for (int c = 0; c < kCols; ++c)
            grid->aCols[c]->nWidth = kColWidth;
        // The preview's after-paint: every column with a glow border, its own text colour, the
        // picture kept in FILL.
        v.nBKMode = dbf::Value(kit::kBackFill);
        benchsupport::GlowBorderOnEveryColumn(v, 0xFF8000);
        // These arrays count columns from 1 and kTextColours from 0: column 1 takes entry 0,
        // column 11 entry 10.
        for (int k = 1; k <= kCols; ++k) {
            v.aTranpL[k] = dbf::Value(255);
            v.aTextCol[k] = dbf::Value::Num(static_cast<double>(kTextColours[k - 1]));
        }
        // Reads `v` at every paint, so a later change to the values shows in the next repaint
        // without setting the callback again.
        grid->bPainted = [this](kit::HDC hDC, const QRect&, kit::TXBrowse& oBrw) {
            designer::PreviewAfterPaint(v, hDC, oBrw);
        };
        grid->SetBackGround(file, kit::kBackFill);
        grid->CreateFromCode();

        std::vector<std::vector<QString>> cells(kRows);
        // Walks the table that the grid is also bound to, so the record position is shared. Skip
        // runs after the inner loop has read the whole row, and FieldGet counts fields from 1,
        // hence c + 1.
        table->GoTop();
        for (int r = 0; r < kRows; ++r, table->Skip())
            for (int c = 0; c < kCols; ++c)
                cells[r].push_back(
                    QString::fromStdString(kit::XBrwValueText(table->FieldGet(c + 1))));
        // Back to the first record, as the loop above has moved the shared position past the last
        // row.
        table->GoTop();
        QStringList headers;
        for (const auto& f : fields)
            headers << QString::fromStdString(f.name);
        model = std::make_unique<CellModel>(std::move(cells), headers);
        view = std::make_unique<QTableView>();
        view->setFont(font);
        // QTableView takes ownership of neither the model nor the delegate. Both belong to Scene
        // and must outlive the view.
        view->setModel(model.get());
        view->setItemDelegate(&delegate);
        view->resize(800, 483);
        view->setFrameShape(QFrame::NoFrame);
        // Forced on because both widgets are compared with two scroll bars, and columns that fit
        // the width would not bring up the horizontal one by themselves.
        view->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
        view->verticalHeader()->setDefaultSectionSize(kRowHeight);
        view->verticalHeader()->setFixedWidth(25);
        for (int c = 0; c < kCols; ++c)
            view->setColumnWidth(c, kColWidth + 2);
        // The picture is fitted once, for this viewport size, and kept as the Base brush. A later
        // resize of the view would not fit it again.
        const QSize area = view->viewport()->size();
        QPalette pal = view->viewport()->palette();
        pal.setBrush(QPalette::Base,
                     QBrush(kit::XBrwBackgroundImage(picture, kit::kBackFill, area)));
        view->viewport()->setPalette(pal);
        view->show();
        grid->show();
        // Handles the events that show() queued now, so that they don't fall into the first
        // measured repaint.
        QApplication::processEvents();
    }
    // The grid works on `*table` and goes before it. The view goes while the model and the
    // delegate it points to still exist.
    ~Scene() {
        grid.reset();
        view.reset();
        table.reset();
    }
};

// One scene serves all four benchmarks, so whatever one of them changes in it is seen by the next.
benchsupport::SharedScene<Scene> theScene;

void BM_TXBrowseRepaint(benchmark::State& state) {
    Scene* scene = theScene.Get(state);
    if (!scene)
        return;
    Scene& s = *scene;
    for (auto _ : state)
        s.grid->render(&s.target);
    state.counters["rows"] = s.grid->nRowsPainted();
    // The glow round the selected cell is in the picture: its innermost, opaque ring.
    const QRgb ring = kit::ColorFromNumber(0xFF8000).rgb();
    int ringPixels = 0;
    // Runs after the timed loop, on the image of the last repaint. An RGB32 pixel reads back with
    // alpha 255, as rgb() gives it, so only exact matches count and blended outer rings of another
    // colour do not.
    for (int y = 0; y < s.target.height(); ++y)
        for (int x = 0; x < s.target.width(); ++x)
            ringPixels += s.target.pixel(x, y) == ring;
    // Marks the run as failed, so a time measured without the border is not taken for a valid
    // result.
    if (ringPixels == 0)
        state.SkipWithError("no glow border in the repainted grid");
    state.counters["glow_pixels"] = ringPixels;
}
BENCHMARK(BM_TXBrowseRepaint)->Unit(benchmark::kMillisecond);

void BM_QTableViewRepaint(benchmark::State& state) {
    Scene* scene = theScene.Get(state);
    if (!scene)
        return;
    Scene& s = *scene;
    // Earlier paints, such as those from show(), are already in the counter. If a repaint paints
    // 18 rows of 11 cells, 1000 iterations add 198000 and the result is 198.
    const long before = s.delegate.cells;
    for (auto _ : state)
        s.view->render(&s.target);
    state.counters["cell_paints_per_repaint"] =
        static_cast<double>(s.delegate.cells - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_QTableViewRepaint)->Unit(benchmark::kMillisecond);

// The grid's own drawing into its off-screen surface, without putting it anywhere.
void BM_TXBrowsePaintGridOnly(benchmark::State& state) {
    Scene* scene = theScene.Get(state);
    if (!scene)
        return;
    Scene& s = *scene;
    QImage surface(s.grid->ClientRect().size(), QImage::Format_RGB32);
    for (auto _ : state) {
        // Made and ended within each iteration, so the painter's own set-up is part of the
        // measured time.
        QPainter p(&surface);
        s.grid->PaintGrid(p);
    }
}
BENCHMARK(BM_TXBrowsePaintGridOnly)->Unit(benchmark::kMillisecond);

// Both repainted in turn in the same loop; the ratio is TXBrowse time over QTableView time.
void BM_RepaintRatio(benchmark::State& state) {
    Scene* scene = theScene.Get(state);
    if (!scene)
        return;
    Scene& s = *scene;
    using clock = std::chrono::steady_clock;
    clock::duration grid{}, view{};
    for (auto _ : state) {
        auto t0 = clock::now();
        s.grid->render(&s.target);
        // t1 ends the grid's span and starts the view's, so no time falls between the two. Taking
        // turns spreads a slowdown of the machine over both sums.
        auto t1 = clock::now();
        s.view->render(&s.target);
        auto t2 = clock::now();
        grid += t1 - t0;
        view += t2 - t1;
    }
    const double n = static_cast<double>(state.iterations());
    const double gridMs = std::chrono::duration<double, std::milli>(grid).count() / n;
    const double viewMs = std::chrono::duration<double, std::milli>(view).count() / n;
    state.counters["txbrowse_ms"] = gridMs;
    state.counters["qtableview_ms"] = viewMs;
    // The iteration count cancels out: 6 ms against 4 ms gives 1.5, and a value below 1 means the
    // grid is faster.
    state.counters["ratio"] = gridMs / viewMs;
}
BENCHMARK(BM_RepaintRatio)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Qt widgets have to be gone before the application object, so the runner is handed a way to
    // drop the scene and does not depend on the destruction of globals.
    return benchsupport::RunQtBenchmarks(argc, argv, [] { theScene.Drop(); });
}
