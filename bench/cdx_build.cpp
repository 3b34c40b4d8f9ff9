// Start-up cost of the sample table's index: building tag CUST1 on UPPER(LAST) over a
// 1,000,000-row CUSTOMER.dbf, next to sqlite3's CREATE INDEX on upper(last) over the same rows
// and a plain sequential read of the table file. BM_OurCust1Build repeats the build in one
// process (the index file exists, so each is a rebuild in place); BM_OurCust1FirstBuild runs
// each build in a fresh process, as a start does, and times the build inside that process.
//
//   bench_cdx_build --benchmark_counters_tabular=true
#include "bench/bench_support.h"
#include "dbf/tdatabase.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <random>
#include <set>
#include <string>
#include <vector>

#include <malloc.h>
#include <sys/resource.h>
#include <unistd.h>

// Counts the bytes held through operator new, so that a benchmark can report the peak of what
// one operation allocates.
namespace {
// Counted in usable block size rather than requested size, because that is what can be read back
// from the pointer alone when the block is freed.
std::atomic<long long> g_heldBytes{0};
// Only rises by itself; a benchmark sets it back to the held count before the operation it
// measures.
std::atomic<long long> g_peakBytes{0};

void* CountedAlloc(std::size_t size) {
    // malloc(0) may return null, which would look like exhausted memory here, so one byte is asked
    // for instead.
    void* p = std::malloc(size ? size : 1);
    if (!p)
        throw std::bad_alloc();
    const long long held = g_heldBytes += (long long)malloc_usable_size(p);
    long long peak = g_peakBytes.load();
    // A failed exchange reloads peak, so the loop ends once this value is stored or another thread
    // has recorded one at least as high.
    while (held > peak && !g_peakBytes.compare_exchange_weak(peak, held)) {
    }
    return p;
}
void CountedFree(void* p) {
    if (p) {
        // The size has to be read before free, while the block is still valid.
        g_heldBytes -= (long long)malloc_usable_size(p);
        std::free(p);
    }
}
} // namespace

// Replaces the operator for the whole program. The array and sized forms below share the same two
// helpers, so a block is added and subtracted by the same measure.
void* operator new(std::size_t size) {
    return CountedAlloc(size);
}
void* operator new[](std::size_t size) {
    return CountedAlloc(size);
}
void operator delete(void* p) noexcept {
    CountedFree(p);
}
void operator delete[](void* p) noexcept {
    CountedFree(p);
}
void operator delete(void* p, std::size_t) noexcept {
    CountedFree(p);
}
void operator delete[](void* p, std::size_t) noexcept {
    CountedFree(p);
}

namespace {

constexpr long kRows = 1000000;
constexpr int kLastLength = 20;

struct Field {
    const char* name;
    char type;
    int length;
    int decimals;
};
// The order here must match the PutField calls in Data and the columns of the SQLite table, since
// both go by position. The lengths add up to 138.
const Field kFields[] = {
    {"FIRST", 'C', 20, 0}, {"LAST", 'C', kLastLength, 0}, {"STREET", 'C', 30, 0},
    {"CITY", 'C', 20, 0},  {"STATE", 'C', 2, 0},          {"ZIP", 'C', 10, 0},
    {"PHONE", 'C', 14, 0}, {"HIREDATE", 'D', 8, 0},       {"MARRIED", 'L', 1, 0},
    {"AGE", 'N', 3, 0},    {"SALARY", 'N', 10, 2}};

struct Row {
    std::string first, last, street, city, state, zip, phone, hiredate;
    bool married;
    int age;
    double salary;
};

// Surnames made of syllables: over 60,000 distinct upper-case forms, written in mixed case.
std::vector<std::string> Surnames() {
    const char* syl[] = {"al",   "ber",   "co",  "dan", "el",  "fer", "gar", "ha",  "in",  "jo",
                         "ka",   "lo",    "mac", "ne",  "or",  "pe",  "qui", "ro",  "sa",  "ton",
                         "ul",   "van",   "wi",  "xi",  "yo",  "zu",  "son", "man", "ley", "ford",
                         "berg", "stein", "ski", "ez",  "ini", "ova", "dt",  "th",  "ch",  "sh"};
    const int n = int(sizeof syl / sizeof *syl);
    std::vector<std::string> names;
    // 40 syllables give 40 * 40 = 1,600 two-part and 64,000 three-part names, 65,600 entries in
    // all. The longest, "steinsteinstein", has 15 letters and fits the 20-character columns uncut.
    for (int a = 0; a < n; ++a)
        for (int b = 0; b < n; ++b) {
            names.push_back(std::string(syl[a]) + syl[b]);
            for (int c = 0; c < n; ++c)
                names.push_back(std::string(syl[a]) + syl[b] + syl[c]);
        }
    return names;
}

// Of ten equally likely draws, one gives all capitals, one leaves lower case, one adds an inner
// capital ("macfer" becomes "MacFer") and seven capitalize the first letter only. The name must
// not be empty, as its first letter is accessed directly.
std::string MixCase(std::string s, std::mt19937& rng) {
    switch (rng() % 10) {
    case 0: // UPPER
        for (char& c : s)
            c = char(std::toupper(c));
        break;
    case 1: // lower
        break;
    case 2: // McDonald-style inner capital
        s[0] = char(std::toupper(s[0]));
        if (s.size() > 3)
            s[3] = char(std::toupper(s[3]));
        break;
    default:
        s[0] = char(std::toupper(s[0]));
    }
    return s;
}

// Appends exactly `length` characters, which keeps the later fields at their fixed offsets: "25"
// in width 3 becomes "25 ", or " 25" when right-aligned. Cutting the text first also keeps the
// unsigned pad size from wrapping round.
void PutField(std::string& rec, const std::string& text, int length, bool right = false) {
    std::string v = text.substr(0, std::size_t(length));
    std::string pad(std::size_t(length) - v.size(), ' ');
    rec += right ? pad + v : v + pad;
}

// CUSTOMER.dbf in a scratch folder of this run, written when the first benchmark asks for it,
// and how many distinct upper-case surnames it holds.
struct Data {
    // Declared before dbf, whose initializer uses it. The process id keeps runs going on at the
    // same time in separate folders.
    benchsupport::ScratchFolder dir{"bd-bench-cdx-" + std::to_string(getpid())};
    std::filesystem::path dbf = dir / "CUSTOMER.dbf";
    std::size_t distinctUpper = 0;
    // SharedScene reads this after construction; any text in it makes the benchmarks skip with
    // that reason.
    std::string error;

    Data() {
        dir.Enter(); // the index build opens the table by bare name
        const auto names = Surnames();
        // The fixed seed repeats the same rows in each run of the program, so timings stay
        // comparable.
        std::mt19937 rng(12345);
        std::FILE* f = std::fopen(dbf.c_str(), "wb");
        if (!f) {
            error = "cannot write " + dbf.string();
            return;
        }
        const int fieldCount = int(sizeof kFields / sizeof *kFields);
        // Starts at 1 for the deletion flag in front of the fields, giving 1 + 138 = 139 bytes per
        // record.
        int recLen = 1;
        for (const Field& fd : kFields)
            recLen += fd.length;
        // A 32-byte file header, 32 bytes per field and the terminator: 32 + 32 * 11 + 1 = 385.
        const int headerLen = 32 + 32 * fieldCount + 1;
        unsigned char h[32] = {};
        h[0] = 0x03;
        h[1] = 125;
        h[2] = 1;
        h[3] = 1;
        // Multi-byte header values are little-endian: 1,000,000 is 0x000F4240 and is stored as 40
        // 42 0F 00. ReadHeader puts them together the same way.
        for (int i = 0; i < 4; ++i)
            h[4 + i] = std::uint8_t(kRows >> (8 * i));
        h[8] = std::uint8_t(headerLen);
        h[9] = std::uint8_t(headerLen >> 8);
        h[10] = std::uint8_t(recLen);
        h[11] = std::uint8_t(recLen >> 8);
        h[29] = 0x03;
        std::fwrite(h, 1, 32, f);
        for (const Field& fd : kFields) {
            unsigned char desc[32] = {};
            // The name is copied without its terminator; the zeroed descriptor supplies it. Names
            // must stay within 10 characters, because byte 11 holds the type.
            std::memcpy(desc, fd.name, std::strlen(fd.name));
            desc[11] = std::uint8_t(fd.type);
            desc[16] = std::uint8_t(fd.length);
            desc[17] = std::uint8_t(fd.decimals);
            std::fwrite(desc, 1, 32, f);
        }
        // Ends the field descriptors; this is the final 1 counted in headerLen.
        std::fputc(0x0D, f);
        std::set<std::string> distinct;
        std::string rec;
        for (long r = 0; r < kRows; ++r) {
            std::string last = MixCase(names[rng() % names.size()], rng);
            std::string upper = last;
            for (char& c : upper)
                c = char(std::toupper(c));
            // The upper-case form is what gets counted, so spellings that differ only in case are
            // one surname, as they are one key under UPPER(LAST).
            distinct.insert(upper);
            // A blank deletion flag marks the record as live.
            rec.assign(1, ' ');
            // The list is ordered by first syllable and its first 1,640 entries start with "al",
            // so first names and cities vary far less than surnames.
            PutField(rec, MixCase(names[rng() % 1600], rng), 20);
            PutField(rec, last, kLastLength);
            PutField(rec, std::to_string(rng() % 9999) + " Main Street", 30);
            PutField(rec, MixCase(names[rng() % 500], rng), 20);
            PutField(rec, "NY", 2);
            PutField(rec, std::to_string(10000 + rng() % 89999), 10);
            PutField(rec, "555-" + std::to_string(1000000 + rng() % 8999999), 14);
            // Years run from 2010 to 2024, months from 01 to 09 and days from 10 to 18, so the
            // text is 8 digits long and a valid date.
            PutField(rec,
                     "20" + std::to_string(10 + rng() % 15) + "0" + std::to_string(1 + rng() % 9) +
                         "1" + std::to_string(rng() % 9),
                     8);
            PutField(rec, rng() % 2 ? "T" : "F", 1);
            PutField(rec, std::to_string(18 + rng() % 60), 3, true);
            PutField(rec, std::to_string(20000 + rng() % 80000) + ".00", 10, true);
            std::fwrite(rec.data(), 1, rec.size(), f);
        }
        std::fputc(0x1A, f);
        // The stream's error flag has to be read before fclose ends the stream; fclose itself
        // reports a failure to flush the last buffer.
        const bool writeFailed = std::ferror(f) != 0;
        if (std::fclose(f) != 0 || writeFailed)
            error = "cannot write " + dbf.string();
        distinctUpper = distinct.size();
    }
};

benchsupport::SharedScene<Data> theData;

struct Table {
    std::vector<dbf::FieldInfo> fields;
    int headerLen = 0;
    int recLen = 0;
    long count = 0;
};

// Stops after the last descriptor, with the terminator still unread, so the caller must seek to
// headerLen before reading records.
Table ReadHeader(std::FILE* f) {
    unsigned char h[32];
    std::fread(h, 1, 32, f);
    Table t;
    t.count = long(h[4] | (h[5] << 8) | (h[6] << 16) | (long(h[7]) << 24));
    t.headerLen = h[8] | (h[9] << 8);
    t.recLen = h[10] | (h[11] << 8);
    // 33 is the file header plus the terminator: (385 - 33) / 32 = 11 fields.
    for (int i = 0; i < (t.headerLen - 33) / 32; ++i) {
        unsigned char d[32];
        std::fread(d, 1, 32, f);
        t.fields.push_back({std::string(reinterpret_cast<char*>(d)), char(d[11]), d[16], d[17]});
    }
    return t;
}

// Our build: the table object's CreateIndex as the tool runs it at start-up.
bool BuildCust1(const std::filesystem::path& folder) {
    // The table is named without a path, so the current directory of the whole process is changed
    // here, and stays changed.
    std::filesystem::current_path(folder);
    dbf::TDataBase customer("", "CUSTOMER", "DBFCDX", true);
    // The index is attempted only if the table opened. Opening is part of what callers time,
    // because the table object is made anew in each call.
    return customer.Use() && customer.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false);
}

void BM_OurCust1Build(benchmark::State& state) {
    const Data* d = theData.Get(state);
    if (!d)
        return;
    long long peak = 0;
    for (auto _ : state) {
        // Memory already held, such as the shared data, is subtracted, so the peak is what the
        // build adds on top of it.
        const long long base = g_heldBytes.load();
        g_peakBytes = base;
        if (!BuildCust1(d->dir.path()))
            state.SkipWithError("build failed");
        peak = std::max(peak, g_peakBytes.load() - base);
    }
    // The divisor is 24 bytes for each of 1,000,000 rows, or 24 MB. The counter below is therefore
    // a ratio: a peak of 48 MB shows as 2.
    const double keyBytes = double(kRows) * (kLastLength + 4);
    state.counters["peak_MB"] = double(peak) / 1e6;
    state.counters["peak_per_key_bytes"] = double(peak) / keyBytes;
    state.counters["distinct_surnames"] = double(d->distinctUpper);
    struct rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    // Linux gives ru_maxrss in kilobytes. It is the high-water mark of the whole process, so
    // writing the table and earlier benchmarks count in it too.
    state.counters["maxrss_MB"] = double(ru.ru_maxrss) / 1e3;
}

// One build in a fresh process: this program started again with "--first-build <folder>",
// which prints the milliseconds its build took.
void BM_OurCust1FirstBuild(benchmark::State& state) {
    const Data* d = theData.Get(state);
    if (!d)
        return;
    if (!BuildCust1(d->dir.path())) // the index file exists before the start, as at any later start
        state.SkipWithError("build failed");
    // The link is resolved to an absolute path because the current directory is now the scratch
    // folder, where a relative program name would not be found. The quotes keep paths with spaces
    // whole in the shell that popen starts.
    const std::string command = "'" + std::filesystem::read_symlink("/proc/self/exe").string() +
                                "' --first-build '" + d->dir.path().string() + "'";
    for (auto _ : state) {
        std::FILE* child = popen(command.c_str(), "r");
        double ms = -1;
        // pclose waits for the child and returns its exit status, so a time counts only if the
        // child also ended with 0.
        if (!child || std::fscanf(child, "%lf", &ms) != 1 || pclose(child) != 0 || ms < 0) {
            state.SkipWithError("the build in a fresh process failed");
            break;
        }
        // The library expects seconds: 250 ms becomes 0.25. Starting the process and reading the
        // pipe stay out of the result.
        state.SetIterationTime(ms / 1000.0);
    }
}

int FirstBuild(const char* folder) {
    const auto start = std::chrono::steady_clock::now();
    if (!BuildCust1(folder))
        return 1;
    // Taken before printing and after the table object inside BuildCust1 has been destroyed, so
    // its destruction is part of the time.
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;
    // The number must be the first thing on standard output, as the parent parses it from there
    // with "%lf".
    std::printf("%.3f\n", took.count());
    return 0;
}

// Row and done are normal results of stepping a statement, so they pass along with OK; other codes
// skip the benchmark with the connection's latest message.
void Check(int rc, sqlite3* db, benchmark::State& state) {
    if (rc != SQLITE_OK && rc != SQLITE_DONE && rc != SQLITE_ROW)
        state.SkipWithError(sqlite3_errmsg(db));
}

void BM_SqliteCreateIndex(benchmark::State& state) {
    const Data* d = theData.Get(state);
    if (!d)
        return;
    sqlite3* db = nullptr;
    // An in-memory database keeps disk writes out of the index timing.
    sqlite3_open(":memory:", &db);
    Check(sqlite3_exec(db,
                       "CREATE TABLE customer(first TEXT, last TEXT, street TEXT, city TEXT, "
                       "state TEXT, zip TEXT, phone TEXT, hiredate TEXT, married INTEGER, "
                       "age INTEGER, salary REAL)",
                       nullptr, nullptr, nullptr),
          db, state);
    {
        std::FILE* f = std::fopen(d->dbf.c_str(), "rb");
        Table t = ReadHeader(f);
        std::fseek(f, t.headerLen, SEEK_SET);
        sqlite3_stmt* ins = nullptr;
        sqlite3_prepare_v2(db, "INSERT INTO customer VALUES(?,?,?,?,?,?,?,?,?,?,?)", -1, &ins,
                           nullptr);
        // One transaction round all the inserts avoids a commit for each row.
        sqlite3_exec(db, "BEGIN", nullptr, nullptr, nullptr);
        std::vector<char> rec(std::size_t(t.recLen));
        for (long r = 0; r < t.count; ++r) {
            std::fread(rec.data(), 1, rec.size(), f);
            // Skips the deletion flag at the start of the record.
            int at = 1;
            for (std::size_t i = 0; i < t.fields.size(); ++i) {
                std::string v(rec.data() + at, std::size_t(t.fields[i].length));
                at += t.fields[i].length;
                // For an all-blank field the search gives npos, and npos + 1 wraps to 0, so the
                // whole text is erased.
                v.erase(v.find_last_not_of(' ') + 1);
                const char type = t.fields[i].type;
                // Parameters are numbered from 1, hence i + 1. Text is bound as SQLITE_TRANSIENT
                // so that SQLite copies it, because v is gone before the statement is stepped.
                if (type == 'N')
                    sqlite3_bind_double(ins, int(i + 1), std::atof(v.c_str()));
                else if (type == 'L')
                    sqlite3_bind_int(ins, int(i + 1), v == "T");
                else
                    sqlite3_bind_text(ins, int(i + 1), v.c_str(), int(v.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(ins);
            // A stepped statement must be reset before it can be bound again; old values need no
            // clearing, as the next row binds all the columns.
            sqlite3_reset(ins);
        }
        sqlite3_finalize(ins);
        sqlite3_exec(db, "COMMIT", nullptr, nullptr, nullptr);
        std::fclose(f);
    }
    for (auto _ : state) {
        Check(sqlite3_exec(db, "CREATE INDEX cust1 ON customer(upper(last))", nullptr, nullptr,
                           nullptr),
              db, state);
        // The index has to go before the next round, or CREATE INDEX would fail on the existing
        // name; dropping it is not timed.
        state.PauseTiming();
        sqlite3_exec(db, "DROP INDEX cust1", nullptr, nullptr, nullptr);
        state.ResumeTiming();
    }
    sqlite3_close(db);
}

void BM_SequentialRead(benchmark::State& state) {
    const Data* d = theData.Get(state);
    if (!d)
        return;
    std::vector<char> buf(1 << 20);
    for (auto _ : state) {
        std::FILE* f = std::fopen(d->dbf.c_str(), "rb");
        unsigned long sum = 0;
        std::size_t n;
        // Adding up one byte in 64 uses the data at little cost beside the read, and DoNotOptimize
        // keeps the sum from being removed.
        while ((n = std::fread(buf.data(), 1, buf.size(), f)) > 0)
            for (std::size_t i = 0; i < n; i += 64)
                sum += static_cast<unsigned char>(buf[i]);
        std::fclose(f);
        benchmark::DoNotOptimize(sum);
    }
    // The file has 385 + 139 * 1,000,000 + 1 = 139,000,386 bytes, read once per iteration.
    state.SetBytesProcessed(state.iterations() * std::int64_t(std::filesystem::file_size(d->dbf)));
}

BENCHMARK(BM_OurCust1Build)->Unit(benchmark::kMillisecond)->MinTime(2);
// UseManualTime makes the library use the times given to SetIterationTime. The fixed count means
// five child processes in a run.
BENCHMARK(BM_OurCust1FirstBuild)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(5);
BENCHMARK(BM_SqliteCreateIndex)->Unit(benchmark::kMillisecond)->MinTime(2);
BENCHMARK(BM_SequentialRead)->Unit(benchmark::kMillisecond)->MinTime(2);

} // namespace

int main(int argc, char** argv) {
    // Handled before the benchmark library sees the arguments. The child builds in the parent's
    // folder and never creates theData, so it writes no table of its own.
    if (argc == 3 && std::string(argv[1]) == "--first-build")
        return FirstBuild(argv[2]);
    return benchsupport::RunBenchmarks(argc, argv, [] { theData.Drop(); });
}
