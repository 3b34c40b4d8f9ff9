// Moving through a table of 1,000,000 rows the way the data grid does: opening reads no
// records, each move reads one. And the raw scan an index builder uses.
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

namespace {

constexpr uint32_t kRows = 1000000;

// "<tmp>/bd-bench-nav/BIG.dbf": NAME C 15, AGE N 3, OK L 1; written once per run.
const std::string& BigTable() {
    static const std::string path = [] {
        auto folder = std::filesystem::temp_directory_path() / "bd-bench-nav";
        std::filesystem::create_directories(folder);
        std::string file = (folder / "BIG").string();
        dbf::CreateTable(file, {{"NAME", 'C', 15, 0}, {"AGE", 'N', 3, 0}, {"OK", 'L', 1, 0}});
        std::string bytes;
        {
            std::ifstream in(file + ".dbf", std::ios::binary);
            bytes.assign(std::istreambuf_iterator<char>(in), {});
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
        std::ofstream(file + ".dbf", std::ios::binary | std::ios::trunc)
            .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
        return file;
    }();
    return path;
}

void BM_UseMillionRows(benchmark::State& state) {
    for (auto _ : state) {
        dbf::TDataBase db("", BigTable());
        benchmark::DoNotOptimize(db.Use());
        db.Close();
    }
}
BENCHMARK(BM_UseMillionRows);

void BM_SkipOneRow(benchmark::State& state) {
    dbf::TDataBase db("", BigTable());
    db.Use();
    for (auto _ : state) {
        if (db.Skip(1) == 0)
            db.GoTop();
        benchmark::DoNotOptimize(db.FieldGet("NAME"));
    }
}
BENCHMARK(BM_SkipOneRow);

void BM_GoToScattered(benchmark::State& state) {
    dbf::TDataBase db("", BigTable());
    db.Use();
    uint32_t n = 1;
    for (auto _ : state) {
        n = (n * 7919 + 13) % kRows + 1;
        db.GoTo(n);
        benchmark::DoNotOptimize(db.FieldGet(1));
    }
}
BENCHMARK(BM_GoToScattered);

void BM_ScanAllRecords(benchmark::State& state) {
    std::string error;
    auto file = dbf::DbfFile::Open(BigTable() + ".dbf", dbf::OpenMode::kShared, error);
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

BENCHMARK_MAIN();
