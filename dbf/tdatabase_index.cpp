#include "dbf/bytes.h"
#include "dbf/cdx_file.h"
#include "dbf/key_expr.h"
#include "dbf/key_sort.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase.h"
#include "dbf/tdatabase_impl.h"
#include "dbf/utf8_path.h"

#include <algorithm>
#include <atomic>
#include <filesystem>
#include <thread>

namespace dbf {

namespace {

// "<file>.cdx" beside the table when `file` names no folder; an existing file whose name
// differs only in case is taken on a case-sensitive file system.
std::filesystem::path IndexPath(const std::string& file, const std::string& tablePath) {
    namespace fs = std::filesystem;
    fs::path wanted = PathFromUtf8(file);
    if (!wanted.has_extension())
        wanted += ".cdx";
    if (!wanted.has_parent_path())
        wanted = PathFromUtf8(tablePath).parent_path() / wanted;
    std::error_code ec;
    if (fs::exists(wanted, ec))
        return wanted;
    const fs::path folder = wanted.has_parent_path() ? wanted.parent_path() : fs::path(".");
    const std::string name = Utf8FromPath(wanted.filename());
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec))
        if (bytes::AsciiEqualNoCase(Utf8FromPath(it->path().filename()), name))
            return wanted.parent_path() / it->path().filename();
    return wanted;
}

// The key of every record into `sorter`, records 1 to RecordCount() split over `threads`, each
// reading its share in blocks of about 1 MiB. With several threads the table is read twice:
// first each thread counts its keys per bucket of the sorter, then each puts every key straight
// into its bucket, so the sort needs no serial pass to spread them.
bool ScanKeys(const DbfFile& table, const KeyExpr& expr, unsigned threads, KeySorter& sorter) {
    const std::uint32_t count = table.RecordCount();
    sorter.Resize(count);
    const std::size_t length = table.RecordLength();
    const std::uint32_t perBlock = std::uint32_t(std::max<std::size_t>(1, (1 << 20) / length));
    if (count < 4 * perBlock)
        threads = 1;
    const int K = expr.Length();
    std::atomic<bool> ok{true};
    // Calls visit(recno, key) for records from..to-1.
    auto each = [&](std::uint32_t from, std::uint32_t to, auto&& visit) {
        std::vector<char> block(std::size_t(perBlock) * length);
        std::string key(std::size_t(K), ' ');
        for (std::uint32_t first = from; first < to && ok; first += perBlock) {
            const std::uint32_t n = std::min(perBlock, to - first);
            if (!table.ReadRecords(first, n, block.data())) {
                ok = false;
                return;
            }
            for (std::uint32_t i = 0; i < n; ++i) {
                expr.Evaluate(block.data() + std::size_t(i) * length, key.data());
                visit(first + i, key.data());
            }
        }
    };
    const std::uint32_t share = count / threads + 1;
    auto from = [&](unsigned t) { return 1 + std::min(count, t * share); };
    auto onThreads = [&](const auto& work) { // work(t) for every thread t
        std::vector<std::thread> pool;
        for (unsigned t = 1; t < threads; ++t)
            pool.emplace_back(work, t);
        work(0u);
        for (std::thread& t : pool)
            t.join();
    };
    auto inRecordOrder = [&] {
        each(1, 1 + count,
             [&](std::uint32_t recno, const char* key) { sorter.Set(recno - 1, key, recno); });
        return bool(ok);
    };
    if (threads == 1)
        return inRecordOrder();

    constexpr std::size_t kBuckets = KeySorter::kBuckets;
    // Counts and places fit 32 bits (record numbers do); 512 KiB for each thread.
    std::vector<std::vector<std::uint32_t>> next(threads, std::vector<std::uint32_t>(kBuckets, 0));
    onThreads([&](unsigned t) {
        std::vector<std::uint32_t>& counts = next[t];
        each(from(t), from(t + 1), [&](std::uint32_t recno, const char* key) {
            ++counts[KeySorter::BucketOf(key, K, recno)];
        });
    });
    if (!ok)
        return false;
    // Thread t's keys of bucket b go after those of bucket b - 1 and of threads before t.
    std::vector<std::size_t> starts(kBuckets + 1, 0);
    std::vector<std::vector<std::uint32_t>> end = next;
    std::uint32_t at = 0;
    for (std::size_t b = 0; b < kBuckets; ++b) {
        starts[b] = at;
        for (unsigned t = 0; t < threads; ++t) {
            next[t][b] = at;
            at += end[t][b];
            end[t][b] = at;
        }
    }
    starts[kBuckets] = at;
    std::atomic<bool> moved{false};
    onThreads([&](unsigned t) {
        std::vector<std::uint32_t>& slot = next[t];
        const std::vector<std::uint32_t>& last = end[t];
        each(from(t), from(t + 1), [&](std::uint32_t recno, const char* key) {
            const std::size_t b = KeySorter::BucketOf(key, K, recno);
            if (slot[b] == last[b])
                moved = true; // the key changed since the count
            else
                sorter.Set(slot[b]++, key, recno);
        });
        if (next[t] != end[t])
            moved = true;
    });
    if (!ok)
        return false;
    // Another program changed a key between the two reads: take the keys once more, in record
    // order, and let the sort spread them.
    if (moved)
        return inRecordOrder();
    sorter.SetBuckets(std::move(starts));
    return true;
}

} // namespace

bool TDataBase::CreateIndex(const std::string& file, const std::string& tag, const std::string& key,
                            bool unique) {
    Impl& d = *impl_;
    d.last_error.clear();
    auto fail = [&](const std::string& message) {
        d.last_error = message;
        CurrentPrompter().Alert(message, "Alert");
        return false;
    };
    if (!d.table)
        return fail("The index " + bytes::AsciiUpper(tag) + " cannot be built: the table " +
                    bytes::AsciiUpper(d.file) + " is not open.");
    DbfFile& table = *d.table;

    std::string error;
    const auto expr = KeyExpr::Compile(key, table.Fields(), &error, table.Header().code_page);
    if (!expr) {
        // The table stays usable in record-number order.
        d.SetOrder({});
        d.MoveToPlace(d.eof ? 1 : long(d.recno));
        return fail(error);
    }

    // Keys straight from the raw records, then one sort.
    table.RefreshRecordCount();
    const unsigned threads = std::max(1u, std::min(8u, std::thread::hardware_concurrency()));
    KeySorter sorter(expr->Length());
    if (!ScanKeys(table, *expr, threads, sorter)) {
        d.SetOrder({});
        d.MoveToPlace(1);
        return fail("The index " + bytes::AsciiUpper(tag) + " cannot be built: " + table.Path() +
                    " cannot be read.");
    }
    sorter.Sort(threads);

    // A unique tag holds the first record of each key only.
    const std::size_t K = std::size_t(expr->Length());
    std::vector<std::size_t> kept;
    if (unique) {
        std::string key(K, ' ');
        std::string previous(K, ' ');
        for (std::size_t i = 0; i < sorter.Count(); ++i) {
            sorter.Key(i, key.data());
            if (i == 0 || key != previous)
                kept.push_back(i);
            std::swap(key, previous);
        }
    }
    auto entry = [&](std::size_t i) { return unique ? kept[i] : i; };

    const std::filesystem::path path = IndexPath(file, table.Path());
    const bool structural = bytes::AsciiEqualNoCase(
        Utf8FromPath(path.stem()), Utf8FromPath(PathFromUtf8(table.Path()).stem()));
    CdxTagSource source;
    source.name = tag;
    source.keyExpr = key;
    source.unique = unique;
    source.keyLength = expr->Length();
    source.count = unique ? kept.size() : sorter.Count();
    source.maxRecno = table.RecordCount();
    source.fetch = [&](std::size_t first, std::size_t n, char* keys, std::uint32_t* recnos) {
        if (!unique)
            return sorter.Fetch(first, n, keys, recnos);
        for (std::size_t i = 0; i < n; ++i) {
            sorter.Key(entry(first + i), keys + i * K);
            recnos[i] = sorter.RecNo(entry(first + i));
        }
    };
    // Another program may hold the index file's lock while it changes the file: wait for it
    // as for a table that cannot be opened.
    const std::string question =
        "Unable to open " + bytes::AsciiUpper(Utf8FromPath(path.stem())) + ". Retry?";
    const CdxWriteResult written = WriteCdxTag(
        Utf8FromPath(path), source, structural,
        [&](const std::function<bool()>& attempt) { return RetryOrCancel(attempt, question); });

    // The order holds even when the file could not be written: the rows are sorted already.
    std::vector<uint32_t> order(source.count);
    for (std::size_t i = 0; i < order.size(); ++i)
        order[i] = sorter.RecNo(entry(i));
    sorter.Clear();
    d.SetOrder(std::move(order));
    d.MoveToPlace(1);

    if (!written.notice.empty())
        CurrentPrompter().Alert(written.notice, "Alert");
    if (written.cancelled) { // the user chose Cancel: no further message
        d.last_error =
            "The index " + bytes::AsciiUpper(tag) + " could not be saved: " + written.error;
        return false;
    }
    if (!written.ok)
        return fail("The index " + bytes::AsciiUpper(tag) +
                    " could not be saved: " + written.error);
    if (structural) {
        if (!(table.Header().flags & kFlagStructuralIndex) && !table.ReadOnly()) {
            const std::string flagError = table.SetStructuralFlag(true);
            if (!flagError.empty())
                return fail(flagError);
        }
        table.SetScheme(LockScheme::kStructuralIndex);
    }
    return true;
}

} // namespace dbf
