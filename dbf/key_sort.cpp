#include "dbf/key_sort.h"

#include "dbf/bytes.h"

#include <algorithm>
#include <atomic>
#include <cstring>
#include <thread>
#include <utility>

namespace dbf {

namespace {

std::uint64_t LoadBe(const unsigned char* p) {
    std::uint64_t v;
    std::memcpy(&v, p, 8);
    return __builtin_bswap64(v);
}

template <int W> struct Entry {
    std::uint64_t w[W];
    bool operator<(const Entry& o) const {
        for (int i = 0; i < W; ++i)
            if (w[i] != o.w[i])
                return w[i] < o.w[i];
        return false;
    }
};

// Sorts `count` entries of W words: the entries are first spread into buckets by their top 16
// bits (in place), then the buckets are sorted, on several threads when asked.
// With `placed` (kBuckets + 1 starts) the entries already lie in their buckets.
template <int W>
void SortEntries(std::uint64_t* data, std::size_t count, unsigned threads,
                 const std::vector<std::size_t>& placed) {
    auto* e = reinterpret_cast<Entry<W>*>(data);
    constexpr std::size_t kBuckets = KeySorter::kBuckets;
    const bool bucketed = placed.size() == kBuckets + 1;
    if (!bucketed && (threads <= 1 || count < 100000)) {
        std::sort(e, e + count);
        return;
    }
    std::vector<std::size_t> start = placed;
    if (!bucketed) {
        start.assign(kBuckets + 1, 0);
        for (std::size_t i = 0; i < count; ++i)
            ++start[(e[i].w[0] >> 48) + 1];
        for (std::size_t b = 0; b < kBuckets; ++b)
            start[b + 1] += start[b];
    }
    std::vector<std::size_t> next(start.begin(), start.end() - 1);
    // American-flag permutation: each entry is swapped straight into its bucket (nothing moves
    // when the entries were placed in their buckets already).
    for (std::size_t b = 0; b < kBuckets && !bucketed; ++b) {
        while (next[b] < start[b + 1]) {
            Entry<W> item = e[next[b]];
            std::size_t target = std::size_t(item.w[0] >> 48);
            while (target != b) {
                std::swap(item, e[next[target]++]);
                target = std::size_t(item.w[0] >> 48);
            }
            e[next[b]++] = item;
        }
    }
    // Buckets are handed out in turn so that the threads finish at about the same time.
    std::vector<std::thread> pool;
    std::atomic<std::size_t> cursor{0};
    for (unsigned t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            for (;;) {
                const std::size_t b = cursor.fetch_add(1);
                if (b >= kBuckets)
                    return;
                if (start[b + 1] - start[b] > 1)
                    std::sort(e + start[b], e + start[b + 1]);
            }
        });
    for (std::thread& t : pool)
        t.join();
}

// Entries wider than the specialised sizes are sorted through an index.
template <typename Buffer> void SortWide(Buffer& data, int words, std::size_t count) {
    std::vector<std::uint32_t> index(count);
    for (std::size_t i = 0; i < count; ++i)
        index[i] = std::uint32_t(i);
    const std::uint64_t* d = data.data();
    const std::size_t W = std::size_t(words);
    std::sort(index.begin(), index.end(), [&](std::uint32_t a, std::uint32_t b) {
        return std::lexicographical_compare(d + a * W, d + a * W + W, d + b * W, d + b * W + W);
    });
    Buffer sorted(data.size());
    for (std::size_t i = 0; i < count; ++i)
        std::copy_n(d + index[i] * W, W, sorted.data() + i * W);
    data = std::move(sorted);
}

} // namespace

KeySorter::KeySorter(int keyLength, std::size_t expected)
    : keyLength_(keyLength), words_((keyLength + 4 + 7) / 8) {
    data_.reserve(expected * std::size_t(words_));
}

void KeySorter::Add(const char* key, std::uint32_t recno) {
    data_.resize(data_.size() + std::size_t(words_));
    ++count_;
    Set(count_ - 1, key, recno);
}

void KeySorter::Resize(std::size_t count) {
    data_.resize(count * std::size_t(words_));
    count_ = count;
}

void KeySorter::Set(std::size_t i, const char* key, std::uint32_t recno) {
    unsigned char bytes[8 * 32];
    const std::size_t size = std::size_t(8 * words_);
    std::memcpy(bytes, key, std::size_t(keyLength_));
    unsigned char* r = bytes + keyLength_;
    dbf::bytes::PutBe32(r, recno);
    std::memset(r + 4, 0, size - std::size_t(keyLength_) - 4);
    std::uint64_t* w = data_.data() + i * std::size_t(words_);
    for (int k = 0; k < words_; ++k)
        w[k] = LoadBe(bytes + 8 * k);
}

void KeySorter::Sort(unsigned threads) {
    switch (words_) {
    case 1:
        SortEntries<1>(data_.data(), count_, threads, buckets_);
        break;
    case 2:
        SortEntries<2>(data_.data(), count_, threads, buckets_);
        break;
    case 3:
        SortEntries<3>(data_.data(), count_, threads, buckets_);
        break;
    case 4:
        SortEntries<4>(data_.data(), count_, threads, buckets_);
        break;
    case 5:
        SortEntries<5>(data_.data(), count_, threads, buckets_);
        break;
    case 6:
        SortEntries<6>(data_.data(), count_, threads, buckets_);
        break;
    default:
        SortWide(data_, words_, count_);
        break;
    }
}

void KeySorter::Key(std::size_t i, char* out) const {
    unsigned char bytes[8 * 32];
    const std::uint64_t* w = data_.data() + i * std::size_t(words_);
    for (int k = 0; k < words_; ++k) {
        const std::uint64_t be = __builtin_bswap64(w[k]);
        std::memcpy(bytes + 8 * k, &be, 8);
    }
    std::memcpy(out, bytes, std::size_t(keyLength_));
}

std::uint32_t KeySorter::RecNo(std::size_t i) const {
    // The record number's four bytes start at byte KeyLength() of the entry and may run over
    // into the next word.
    const std::uint64_t* w = data_.data() + i * std::size_t(words_) + keyLength_ / 8;
    const int at = keyLength_ % 8;
    if (at <= 4)
        return std::uint32_t(w[0] >> (32 - 8 * at));
    return std::uint32_t((w[0] << (8 * at - 32)) | (w[1] >> (96 - 8 * at)));
}

void KeySorter::Fetch(std::size_t first, std::size_t n, char* keys, std::uint32_t* recnos) const {
    for (std::size_t i = 0; i < n; ++i) {
        Key(first + i, keys + i * std::size_t(keyLength_));
        recnos[i] = RecNo(first + i);
    }
}

void KeySorter::Clear() {
    buckets_.clear();
    data_.clear();
    data_.shrink_to_fit();
    count_ = 0;
}

} // namespace dbf
