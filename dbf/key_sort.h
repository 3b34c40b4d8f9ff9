#pragma once
#include <cstddef>
#include <cstdint>
#include <memory>
#include <new>
#include <utility>
#include <vector>

namespace dbf {

// Collects index keys with their record numbers and sorts them byte by byte, equal keys by
// record number. Each entry is held as the key bytes followed by the record number (big-endian),
// padded to whole 64-bit words that are compared as numbers, so the sort needs no look-up
// outside the entries and memory stays at the bytes of the keys and record numbers rounded up
// to eight.
class KeySorter {
public:
    explicit KeySorter(int keyLength, std::size_t expected = 0);

    int KeyLength() const { return keyLength_; }
    std::size_t Count() const { return count_; }

    // Adds a key of KeyLength() bytes.
    void Add(const char* key, std::uint32_t recno);
    // Makes room for `count` entries, to be filled with Set; Set on distinct entries may run on
    // several threads at once.
    void Resize(std::size_t count);
    void Set(std::size_t i, const char* key, std::uint32_t recno);
    // Sorts the entries; `threads` > 1 sorts parts of the key range side by side.
    void Sort(unsigned threads = 1);

    // Sort first spreads the entries over kBuckets buckets by their first two bytes (key bytes,
    // then the record number's), one serial pass. A caller that fills the entries on several
    // threads can place each entry in its bucket itself: BucketOf tells the bucket, and
    // SetBuckets (kBuckets + 1 values, bucket b holding entries starts[b] to starts[b + 1] - 1)
    // lets Sort go straight to sorting the buckets.
    static constexpr std::size_t kBuckets = std::size_t(1) << 16;
    static std::size_t BucketOf(const char* key, int keyLength, std::uint32_t recno) {
        const auto first = static_cast<unsigned char>(key[0]);
        const unsigned second =
            keyLength > 1 ? static_cast<unsigned char>(key[1]) : unsigned(recno >> 24);
        return (std::size_t(first) << 8) | second;
    }
    void SetBuckets(std::vector<std::size_t> starts) { buckets_ = std::move(starts); }

    // Entry i after Sort: its key bytes (KeyLength() written to `out`) and record number.
    void Key(std::size_t i, char* out) const;
    std::uint32_t RecNo(std::size_t i) const;
    // Entries first to first + n - 1: keys back to back into `keys`, record numbers into
    // `recnos`.
    void Fetch(std::size_t first, std::size_t n, char* keys, std::uint32_t* recnos) const;

    // Frees the entries.
    void Clear();

private:
    int keyLength_;
    int words_;
    std::size_t count_ = 0;
    std::vector<std::size_t> buckets_; // set by SetBuckets: the entries lie in their buckets
    // Entries are written before they are read, so the buffer is not zero-filled when it
    // grows: its pages are first touched by the threads that fill them.
    template <typename T> struct NoZeroFill : std::allocator<T> {
        template <typename U> struct rebind { using other = NoZeroFill<U>; };
        template <typename U> void construct(U* p) noexcept { ::new (static_cast<void*>(p)) U; }
        template <typename U, typename... A> void construct(U* p, A&&... a) {
            ::new (static_cast<void*>(p)) U(std::forward<A>(a)...);
        }
    };
    std::vector<std::uint64_t, NoZeroFill<std::uint64_t>> data_;
};

} // namespace dbf
