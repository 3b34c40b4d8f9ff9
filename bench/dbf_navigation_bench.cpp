// Moving through a table of 1,000,000 rows the way the data grid does: opening reads no
// records, each move reads one; a paint's walk over the visible rows in an index order, at the
// top of the order and near its end (where finding a record's place used to cost most). And the
// raw scan an index builder uses. The table and its index live in a folder of their own under
// the temporary folder, removed when the program ends.
#include "bench/bench_support.h"
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>

namespace {

constexpr uint32_t kRows = 1000000;

// "BIG.dbf" in a scratch folder of this run: NAME C 15, AGE N 3, OK L 1; written once per run,
// when the first benchmark asks for it.
struct BigTable {
    benchsupport::ScratchFolder folder{"bd-bench-nav-" + std::to_string(getpid())};
    std::string file = (folder / "BIG").string(); // as the table object names it: no extension
    std::string error;

    BigTable() {
        if (!dbf::CreateTable(file, {{"NAME", 'C', 15, 0}, {"AGE", 'N', 3, 0}, {"OK", 'L', 1, 0}},
                              &error))
            return;
        std::string bytes;
        {
            std::ifstream in(file + ".dbf", std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
        }
        if (bytes.empty()) {
            error = "cannot read the new table " + file + ".dbf";
            return;
        }
        bytes.pop_back();
        char rec[32];
        for (uint32_t i = 1; i <= kRows; ++i) {
            std::snprintf(rec, sizeof rec, " Person%-9u%3uT", i, i % 100);
            bytes.append(rec, 20);
        }
        bytes += '\x1A';
        for (int b = 0; b < 4; ++b)
            bytes[4 + b] = static_cast<char>((kRows >> (8 * b)) & 0xFF);
        std::ofstream out(file + ".dbf", std::ios::binary | std::ios::trunc);
        out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        out.close();
        if (!out)
            error = "cannot write " + file + ".dbf";
    }
};

benchsupport::SharedScene<BigTable> theTable;

void BM_UseMillionRows(benchmark::State& state) {
    const BigTable* big = theTable.Get(state);
    if (!big)
        return;
    for (auto _ : state) {
        dbf::TDataBase db("", big->file);
        benchmark::DoNotOptimize(db.Use());
        db.Close();
    }
}
BENCHMARK(BM_UseMillionRows);

void BM_SkipOneRow(benchmark::State& state) {
    const BigTable* big = theTable.Get(state);
    if (!big)
        return;
    dbf::TDataBase db("", big->file);
    db.Use();
    for (auto _ : state) {
        if (db.Skip(1) == 0)
            db.GoTop();
        benchmark::DoNotOptimize(db.FieldGet("NAME"));
    }
}
BENCHMARK(BM_SkipOneRow);

void BM_GoToScattered(benchmark::State& state) {
    const BigTable* big = theTable.Get(state);
    if (!big)
        return;
    dbf::TDataBase db("", big->file);
    db.Use();
    uint32_t n = 1;
    for (auto _ : state) {
        n = (n * 7919 + 13) % kRows + 1;
        db.GoTo(n);
        benchmark::DoNotOptimize(db.FieldGet(1));
    }
}
BENCHMARK(BM_GoToScattered);

// Rows a paint walks: the visible rows from the one at the top of the grid.
constexpr int kVisibleRows = 30;

// The table in the order of tag CUST1 on UPPER(NAME) (names are unique, so the order is the
// text order of "Person<n>", far from record order), with the cursor `fromEnd` rows before the
// end of the order (0: at its top).
void PaintWalk(benchmark::State& state, long fromEnd) {
    const BigTable* big = theTable.Get(state);
    if (!big)
        return;
    dbf::TDataBase db("", big->file);
    if (!db.Use() || !db.CreateIndex("BIG", "CUST1", "UPPER(NAME)", false)) {
        state.SkipWithError("no index");
        return;
    }
    if (fromEnd == 0) {
        db.GoTop();
    } else {
        db.GoBottom();
        db.Skip(-fromEnd);
    }
    const long top = db.RecNo();
    long sum = 0;
    for (auto _ : state) {
        // What a paint does: back to the top row, then each row's values and its place.
        db.GoTo(top);
        for (int row = 0; row < kVisibleRows && !db.Eof(); ++row) {
            benchmark::DoNotOptimize(db.FieldGet(1));
            sum += db.KeyNo();
            db.Skip(1);
        }
    }
    benchmark::DoNotOptimize(sum);
}
void BM_PaintWalkInOrderAtTop(benchmark::State& state) {
    PaintWalk(state, 0);
}
void BM_PaintWalkInOrderNearEnd(benchmark::State& state) {
    PaintWalk(state, kVisibleRows + 10);
}
BENCHMARK(BM_PaintWalkInOrderAtTop)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PaintWalkInOrderNearEnd)->Unit(benchmark::kMicrosecond);

void BM_ScanAllRecords(benchmark::State& state) {
    const BigTable* big = theTable.Get(state);
    if (!big)
        return;
    std::string error;
    auto file = dbf::DbfFile::Open(big->file + ".dbf", dbf::OpenMode::kShared, error);
    if (!file) {
        state.SkipWithError(error.c_str());
        return;
    }
    for (auto _ : state) {
        uint64_t sum = 0;
        file->ScanRecords([&](uint32_t, const char* rec) {
            sum += static_cast<unsigned char>(rec[17]);
            return true;
        });
        benchmark::DoNotOptimize(sum);
    }
    state.SetBytesProcessed(int64_t(state.iterations()) * kRows * file->RecordLength());
}
BENCHMARK(BM_ScanAllRecords)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return benchsupport::RunBenchmarks(argc, argv, [] {
        dbf::DbCloseAll(); // the tables close before their folder goes
        theTable.Drop();
    });
}
