// Compound index files: reading every tag, and rebuilding one tag in place.
//
// Index of this file
//  [SECTION] Constants and names
//  [SECTION] Leaf entries: layout and decoding
//  [SECTION] Page allocation and coalesced node writes (PageMap, NodeSink)
//  [SECTION] Tree writer (leaves left to right, then the interior levels up to the root)
//  [SECTION] Tag headers
//  [SECTION] CdxReader
//  [SECTION] WriteCdxTag: the in-place rebuild
//
// Flow of a rebuild (WriteCdxTag)
//  1. Open the file for reading and writing, shared, making it when it is missing; take the
//     index lock (write lock on byte 0x7FFFFFFE) through the caller's waiter (the table
//     object: four attempts with half-second waits, then the retry question).
//     Once the lock is taken, the open file must still be the one at the name (another
//     program may have renamed or replaced it meanwhile); if not, the next attempt opens anew.
//  2. An empty file gets a fresh layout. Otherwise read the directory and every tag, marking
//     each page they use (directory header and tree, tag headers, tag trees) in a PageMap; a
//     file whose bytes are no compound index is renamed aside (".damaged") and a fresh one
//     made, while a read the system fails ends the rebuild with the file unchanged. When a
//     header names a free list (pages another program keeps), new pages come from past the
//     end only. A fresh file gets its directory header last, so a stop while it is made leaves
//     a header of zeros, which the next start takes for a fresh file.
//  3. Write the tag's new tree into pages no tag uses (left by an earlier rebuild), then at
//     the end of the file. Same name and definition: sync, then one 12-byte write of the tag
//     header (root, free list, update counter), sync. A new tag or a new definition: also a new
//     tag header and a new directory tree into unused pages; sync; then one 16-byte write of
//     the directory header (root, free list, update counter, options), sync.
//  4. The pages of the old tree are now unused and are taken by the next rebuild, so the file
//     keeps its size from one start to the next. Unlock.
#include "dbf/cdx_file.h"
#include "dbf/utf8_path.h"

#include "dbf/bytes.h"
#include "dbf/file_io.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <thread>
#include <unordered_set>

namespace dbf {

// [SECTION] Constants and names

namespace {

using bytes::GetBe32;
using bytes::GetLe16;
using bytes::GetLe32;
using bytes::PutBe32;
using bytes::PutLe16;
using bytes::PutLe32;

constexpr std::uint32_t kNodeSize = 512;
constexpr std::uint32_t kHeaderSize = 1024;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr int kLeafHeader = 24;
constexpr int kInteriorHeader = 12;
constexpr int kMaxDepth = 64;

// Node attributes: bit 0 root, bit 1 leaf.
constexpr std::uint16_t kAttrInterior = 0;
constexpr std::uint16_t kAttrRoot = 1;
constexpr std::uint16_t kAttrLeaf = 2;

// Index options of a header.
constexpr std::uint8_t kOptUnique = 0x01;
constexpr std::uint8_t kOptCompact = 0x20;
constexpr std::uint8_t kOptCompound = 0x40;
constexpr std::uint8_t kOptStructural = 0x80;

// Bits needed to hold every value from 0 to `v`.
int BitsFor(std::uint64_t v) {
    int bits = 0;
    while (v != 0) {
        ++bits;
        v >>= 1;
    }
    return std::max(bits, 1);
}

std::string PadName(std::string_view name) {
    std::string padded(kCdxMaxTagName, ' ');
    for (std::size_t i = 0; i < name.size() && i < padded.size(); ++i)
        padded[i] = bytes::AsciiUpper(name[i]);
    return padded;
}

std::string TrimName(std::string_view key) {
    std::size_t end = key.size();
    while (end > 0 && (key[end - 1] == ' ' || key[end - 1] == '\0'))
        --end;
    return std::string(key.substr(0, end));
}

std::string BaseName(const std::string& path) {
    return Utf8FromPath(PathFromUtf8(path).filename());
}

} // namespace

// [SECTION] Leaf entries: layout and decoding

namespace {

// Entry layout of the leaves of one tree: record number in the low bits, then the count of
// bytes shared with the previous key, then the count of trailing blanks.
struct LeafFormat {
    int recBits = 0;
    int countBits = 0; // bits of the duplicate count and of the trailing count each
    int bytesPerEntry = 0;

    static LeafFormat For(int keyLength, std::uint32_t maxRecno) {
        LeafFormat f;
        f.countBits = BitsFor(std::uint64_t(keyLength));
        const int needed = BitsFor(maxRecno) + 2 * f.countBits;
        f.bytesPerEntry = std::max(3, (needed + 7) / 8);
        f.recBits = std::min(32, 8 * f.bytesPerEntry - 2 * f.countBits);
        return f;
    }
};

// Decodes the entries of a leaf node, checking that every count and every byte lies inside the
// node. Trailing bytes come back as `pad`.
bool DecodeLeaf(const unsigned char* node, int keyLength, char pad, std::string* key,
                const std::function<void(std::string_view, std::uint32_t)>& visit) {
    const int count = GetLe16(node + 2);
    const std::uint32_t recMask = GetLe32(node + 14);
    const int dupMask = node[18];
    const int trailMask = node[19];
    const int recBits = node[20];
    const int dupBits = node[21];
    const int trailBits = node[22];
    const int bpe = node[23];
    // The two counts have one-byte masks, so more than 8 bits for either is no leaf of ours or
    // anyone's; with that, every shift below stays under 64 bits.
    if (bpe < 1 || bpe > 8 || recBits > 32 || dupBits > 8 || trailBits > 8 ||
        recBits + dupBits + trailBits > 8 * bpe)
        return false;
    if (kLeafHeader + count * bpe > int(kNodeSize))
        return false;
    key->assign(std::size_t(keyLength), pad);
    int keyEnd = int(kNodeSize);
    const int entriesEnd = kLeafHeader + count * bpe;
    for (int i = 0; i < count; ++i) {
        const unsigned char* e = node + kLeafHeader + i * bpe;
        const std::uint64_t v = bytes::GetLeN(e, bpe);
        const std::uint32_t recno = std::uint32_t(v) & recMask;
        const int dup = int(v >> recBits) & dupMask;
        const int trail = int(v >> (recBits + dupBits)) & trailMask;
        if ((i == 0 && dup != 0) || dup + trail > keyLength)
            return false;
        const int len = keyLength - dup - trail;
        if (keyEnd - len < entriesEnd)
            return false;
        keyEnd -= len;
        std::memcpy(key->data() + dup, node + keyEnd, std::size_t(len));
        std::fill(key->begin() + dup + len, key->end(), pad);
        visit(*key, recno);
    }
    return true;
}

} // namespace

bool DecodeCdxLeaf(const unsigned char* node, int keyLength, std::vector<CdxEntry>* out) {
    out->clear();
    std::string key;
    return DecodeLeaf(node, keyLength, ' ', &key, [&](std::string_view k, std::uint32_t recno) {
        out->push_back({std::string(k), recno});
    });
}

// [SECTION] Page allocation and coalesced node writes (PageMap, NodeSink)

namespace {

// Which 512-byte pages of the file are in use; hands out the others, then pages past the end.
class PageMap {
public:
    explicit PageMap(std::uint64_t fileSize)
        : used_(std::size_t((fileSize + kNodeSize - 1) / kNodeSize), false) {}

    // Marks `size` bytes at `offset` used; false when one of the pages was already.
    bool Use(std::uint32_t offset, std::uint32_t size) {
        bool fresh = true;
        const std::uint64_t end = (std::uint64_t(offset) + size) / kNodeSize;
        for (std::uint64_t p = offset / kNodeSize; p < end; ++p) {
            if (p >= used_.size())
                used_.resize(p + 1, false);
            fresh = fresh && !used_[p];
            used_[p] = true;
        }
        return fresh;
    }
    // With reuse off every page comes from past the end (see HasFreeList).
    void KeepUnusedPages() { reuse_ = false; }

    std::uint32_t Allocate() {
        if (reuse_) {
            while (next_ < used_.size() && used_[next_])
                ++next_;
        } else {
            next_ = std::max<std::size_t>(next_, used_.size());
        }
        if (next_ >= used_.size())
            used_.resize(next_ + 1, false);
        used_[next_] = true;
        return std::uint32_t(next_++ * kNodeSize);
    }
    // Two adjacent pages for a tag header.
    std::uint32_t AllocatePair() {
        std::size_t p = reuse_ ? 2 : used_.size();
        auto taken = [&](std::size_t q) { return q < used_.size() && used_[q]; };
        while (taken(p) || taken(p + 1))
            ++p;
        if (p + 2 > used_.size())
            used_.resize(p + 2, false);
        used_[p] = used_[p + 1] = true;
        return std::uint32_t(p * kNodeSize);
    }

private:
    std::vector<bool> used_;
    std::size_t next_ = 0;
    bool reuse_ = true;
};

// Writes nodes at the offsets the PageMap gives, joining nodes at adjacent offsets into one
// write of up to 1 MiB. Each write runs on a thread of its own while the next buffer fills, one
// at a time and in order; the first failure is kept and ends all further writing.
class NodeSink {
public:
    NodeSink(File& file, PageMap& pages, std::string path)
        : file_(file), pages_(pages), path_(std::move(path)) {
        buffer_.reserve(kFlushBytes);
    }
    ~NodeSink() { Wait(); }
    std::uint32_t Allocate() { return pages_.Allocate(); }
    const std::string& Error() const { return error_; }

    void Put(std::uint32_t offset, const unsigned char* bytes, std::size_t size) {
        if (!buffer_.empty() &&
            (offset != start_ + buffer_.size() || buffer_.size() + size > kFlushBytes))
            Issue();
        if (buffer_.empty())
            start_ = offset;
        buffer_.insert(buffer_.end(), bytes, bytes + size);
    }
    void Put(std::uint32_t offset, const unsigned char* node) { Put(offset, node, kNodeSize); }

    // Writes what is buffered and waits for every write; false after a failure.
    bool Flush() {
        Issue();
        Wait();
        return error_.empty();
    }

private:
    void Issue() {
        Wait();
        if (!buffer_.empty() && error_.empty()) {
            std::swap(buffer_, writing_);
            const std::uint64_t at = start_;
            writer_ = std::thread(
                [this, at] { why_ = file_.WriteAt(at, writing_.data(), writing_.size()); });
        }
        buffer_.clear();
    }
    void Wait() {
        if (!writer_.joinable())
            return;
        writer_.join();
        if (!why_.empty() && error_.empty())
            error_ = BaseName(path_) + " cannot be written: " + why_;
    }

    static constexpr std::size_t kFlushBytes = 1 << 20;
    File& file_;
    PageMap& pages_;
    std::string path_;
    std::vector<unsigned char> buffer_;
    std::vector<unsigned char> writing_;
    std::uint64_t start_ = 0;
    std::thread writer_;
    std::string why_;
    std::string error_;
};

// [SECTION] Tree writer (leaves left to right, then the interior levels up to the root)

struct ChildRef {
    std::string key;
    std::uint32_t recno;
    std::uint32_t offset;
};

// Writes the interior levels above `children` until one node is left; returns the root.
std::uint32_t WriteInteriorLevels(NodeSink& sink, int keyLength, std::vector<ChildRef> children) {
    const std::size_t perNode = std::size_t((kNodeSize - kInteriorHeader) / (keyLength + 8));
    while (children.size() > 1) {
        std::vector<ChildRef> parents;
        const std::size_t nodes = (children.size() + perNode - 1) / perNode;
        std::vector<std::uint32_t> at(nodes);
        for (std::uint32_t& offset : at)
            offset = sink.Allocate();
        for (std::size_t n = 0; n < nodes; ++n) {
            unsigned char node[kNodeSize] = {};
            const std::size_t begin = n * perNode;
            const std::size_t end = std::min(children.size(), begin + perNode);
            PutLe16(node, nodes == 1 ? kAttrRoot : kAttrInterior);
            PutLe16(node + 2, std::uint32_t(end - begin));
            PutLe32(node + 4, n == 0 ? kNone : at[n - 1]);
            PutLe32(node + 8, n + 1 == nodes ? kNone : at[n + 1]);
            unsigned char* p = node + kInteriorHeader;
            for (std::size_t i = begin; i < end; ++i) {
                std::memcpy(p, children[i].key.data(), std::size_t(keyLength));
                PutBe32(p + keyLength, children[i].recno);
                PutBe32(p + keyLength + 4, children[i].offset);
                p += keyLength + 8;
            }
            sink.Put(at[n], node);
            parents.push_back({children[end - 1].key, children[end - 1].recno, at[n]});
        }
        children = std::move(parents);
    }
    return children.front().offset;
}

// Writes a whole B-tree over `count` keys in index order; returns the root offset.
std::uint32_t
WriteTree(NodeSink& sink, int keyLength, std::size_t count, std::uint32_t maxRecno,
          const std::function<void(std::size_t, std::size_t, char*, std::uint32_t*)>& fetch) {
    const LeafFormat fmt = LeafFormat::For(keyLength, maxRecno);
    const int bpe = fmt.bytesPerEntry;
    const std::uint32_t countMask = (1u << fmt.countBits) - 1;
    const std::size_t K = std::size_t(keyLength);

    std::vector<ChildRef> leaves;
    unsigned char node[kNodeSize];
    int entries = 0;
    int entryEnd = kLeafHeader;
    int keyStart = int(kNodeSize);
    // The previous key of the current leaf (copied: the source may reuse its buffer).
    std::string prevKey(K, ' ');
    bool hasPrev = false;
    std::uint32_t prevRecno = 0;
    bool pending = false; // a finished leaf waits in `held` for its right sibling's offset
    unsigned char held[kNodeSize];
    std::uint32_t heldAt = kNone;

    auto startLeaf = [&] {
        std::memset(node, 0, kNodeSize);
        entries = 0;
        entryEnd = kLeafHeader;
        keyStart = int(kNodeSize);
        hasPrev = false;
    };
    auto finishLeaf = [&](bool last) {
        const std::uint32_t self = sink.Allocate();
        PutLe16(node + 2, std::uint32_t(entries));
        PutLe32(node + 4, pending ? heldAt : kNone);
        PutLe32(node + 8, kNone);
        PutLe16(node + 12, std::uint32_t(keyStart - entryEnd));
        PutLe32(node + 14, fmt.recBits == 32 ? kNone : (1u << fmt.recBits) - 1);
        node[18] = std::uint8_t(countMask);
        node[19] = std::uint8_t(countMask);
        node[20] = std::uint8_t(fmt.recBits);
        node[21] = std::uint8_t(fmt.countBits);
        node[22] = std::uint8_t(fmt.countBits);
        node[23] = std::uint8_t(bpe);
        if (pending) {
            PutLe32(held + 8, self);
            sink.Put(heldAt, held);
        }
        PutLe16(node, (last && leaves.empty()) ? kAttrLeaf | kAttrRoot : kAttrLeaf);
        std::memcpy(held, node, kNodeSize);
        heldAt = self;
        pending = true;
        leaves.push_back({prevKey, prevRecno, self});
        if (last) {
            sink.Put(heldAt, held);
            pending = false;
        }
    };

    // Keys come in batches, so that the source is called once per few thousand keys.
    constexpr std::size_t kBatch = 4096;
    std::vector<char> keys(kBatch * K);
    std::vector<std::uint32_t> recnos(kBatch);
    startLeaf();
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t slot = i % kBatch;
        if (slot == 0)
            fetch(i, std::min(kBatch, count - i), keys.data(), recnos.data());
        const char* k = keys.data() + slot * K;
        const std::uint32_t recno = recnos[slot];
        std::size_t trail = 0;
        while (trail < K && k[K - 1 - trail] == ' ')
            ++trail;
        std::size_t dup = 0;
        if (hasPrev) {
            const std::size_t limit = K - trail;
            while (dup < limit && prevKey[dup] == k[dup])
                ++dup;
        }
        if (bpe + int(K - dup - trail) > keyStart - entryEnd) {
            finishLeaf(false);
            startLeaf();
            dup = 0;
        }
        const std::size_t len = K - dup - trail;
        const std::uint64_t v = std::uint64_t(recno) | (std::uint64_t(dup) << fmt.recBits) |
                                (std::uint64_t(trail) << (fmt.recBits + fmt.countBits));
        bytes::PutLeN(node + entryEnd, v, bpe);
        entryEnd += bpe;
        keyStart -= int(len);
        std::memcpy(node + keyStart, k + dup, len);
        ++entries;
        std::memcpy(prevKey.data(), k, K);
        hasPrev = true;
        prevRecno = recno;
    }
    finishLeaf(true);
    return WriteInteriorLevels(sink, keyLength, std::move(leaves));
}

// [SECTION] Tag headers

void PutTagHeader(unsigned char* h, std::uint32_t root, int keyLength, std::uint8_t options,
                  const std::string& keyExpr) {
    std::memset(h, 0, kHeaderSize);
    PutLe32(h, root);
    PutLe32(h + 4, kNone);
    PutLe16(h + 12, std::uint32_t(keyLength));
    h[14] = options;
    h[15] = 1; // signature
    // Expression pool from byte 512: the key expression, then the (empty) FOR expression, each
    // ending in NUL; 504/506 give the FOR expression's place and length, 508/510 the key's.
    const std::size_t keyLen = std::min<std::size_t>(keyExpr.size(), 500);
    std::memcpy(h + 512, keyExpr.data(), keyLen);
    PutLe16(h + 504, std::uint32_t(keyLen + 1));
    PutLe16(h + 506, 1);
    PutLe16(h + 508, 0);
    PutLe16(h + 510, std::uint32_t(keyLen + 1));
}

void PutDirectoryHeader(unsigned char* h, std::uint32_t root, bool structural) {
    PutTagHeader(h, root, kCdxMaxTagName,
                 std::uint8_t(kOptCompact | kOptCompound | (structural ? kOptStructural : 0)), "");
    PutLe16(h + 504, 0);
    PutLe16(h + 506, 0);
    PutLe16(h + 510, 0);
}

// Picks a free name beside `path` for keeping a damaged file.
std::string KeepName(const std::string& path) {
    std::string candidate = path + ".damaged";
    for (int n = 2; Files().Exists(candidate); ++n)
        candidate = path + ".damaged" + std::to_string(n);
    return candidate;
}

} // namespace

// [SECTION] CdxReader

CdxReader::CdxReader() = default;
CdxReader::~CdxReader() = default;

bool CdxReader::Fail(std::string message) {
    if (!readFailed_) // the system's reason for a failed read stays what the caller sees
        error_ = BaseName(path_) + ": " + std::move(message);
    return false;
}

bool CdxReader::ReadFailure(const std::string& why) {
    if (!readFailed_)
        error_ = BaseName(path_) + " cannot be read: " + why;
    readFailed_ = true;
    return false;
}

bool CdxReader::ReadBlock(std::uint32_t offset, std::size_t size, unsigned char* out) {
    if (offset % kNodeSize != 0 || std::uint64_t(offset) + size > size_)
        return Fail("offset " + std::to_string(offset) + " lies outside the file");
    const std::string why = file_->ReadAt(offset, out, size);
    if (!why.empty())
        return ReadFailure(why);
    return true;
}

bool CdxReader::Open(const std::string& path) {
    path_ = path;
    tags_.clear();
    OpenResult opened = Files().Open(path, Access::kReadOnly, Share::kUnlocked);
    if (!opened.file)
        return Fail("cannot be opened: " + opened.error);
    owned_ = std::move(opened.file);
    return Open(*owned_, path);
}

bool CdxReader::Open(File& file, const std::string& path) {
    path_ = path;
    file_ = &file;
    tags_.clear();
    error_.clear();
    hasFreeList_ = false;
    readFailed_ = false;
    if (const std::string why = file.Size(size_); !why.empty())
        return ReadFailure(why);
    return ReadDirectory();
}

bool CdxReader::ReadDirectory() {
    if (size_ < kHeaderSize + kNodeSize)
        return Fail("too short for a compound index");
    unsigned char header[kHeaderSize];
    if (!ReadBlock(0, kHeaderSize, header))
        return false;
    if (GetLe16(header + 12) != kCdxMaxTagName || (header[14] & kOptCompact) == 0)
        return Fail("no compound index tag directory");
    directoryRoot_ = GetLe32(header);
    hasFreeList_ = GetLe32(header + 4) != 0 && GetLe32(header + 4) != kNone;
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    if (!WalkLeaves(directoryRoot_, kCdxMaxTagName, ' ',
                    [&](std::string_view key, std::uint32_t offset) {
                        entries.emplace_back(TrimName(key), offset);
                    }))
        return false;
    for (const auto& [name, offset] : entries) {
        CdxTagInfo tag;
        if (!ReadTagHeader(name, offset, &tag))
            return false;
        tags_.push_back(std::move(tag));
    }
    return true;
}

bool CdxReader::ReadTagHeader(const std::string& name, std::uint32_t offset, CdxTagInfo* tag) {
    unsigned char h[kHeaderSize];
    if (offset < kHeaderSize || !ReadBlock(offset, kHeaderSize, h))
        return Fail("tag " + name + " has no readable header");
    tag->name = name;
    tag->headerOffset = offset;
    tag->rootOffset = GetLe32(h);
    tag->updateCount = GetLe32(h + 8);
    tag->keyLength = GetLe16(h + 12);
    tag->options = h[14];
    tag->descending = GetLe16(h + 502) != 0;
    hasFreeList_ = hasFreeList_ || (GetLe32(h + 4) != 0 && GetLe32(h + 4) != kNone);
    if (tag->keyLength < 1 || tag->keyLength > kCdxMaxKeyLength)
        return Fail("tag " + name + " has a key length of " + std::to_string(tag->keyLength));
    auto expression = [&](int posAt, int lenAt) {
        const std::size_t pos = GetLe16(h + posAt);
        const std::size_t len = GetLe16(h + lenAt);
        if (pos >= 512 || len == 0)
            return std::string();
        const char* start = reinterpret_cast<const char*>(h + 512 + pos);
        const std::size_t room = std::min<std::size_t>(len, 512 - pos);
        return std::string(start, strnlen(start, room));
    };
    tag->keyExpr = expression(508, 510);
    tag->forExpr = expression(504, 506);
    return true;
}

const CdxTagInfo* CdxReader::FindTag(std::string_view name) const {
    const std::string wanted = TrimName(PadName(name));
    for (const CdxTagInfo& tag : tags_)
        if (tag.name == wanted)
            return &tag;
    return nullptr;
}

bool CdxReader::CollectNodes(const CdxTagInfo& tag, std::vector<std::vector<std::uint32_t>>* levels,
                             bool readLeaves) {
    levels->clear();
    const int K = tag.keyLength;
    std::unordered_set<std::uint32_t> seen;
    std::vector<std::uint32_t> level{tag.rootOffset};
    unsigned char node[kNodeSize];
    std::string scratch;
    for (int depth = 0; depth < kMaxDepth; ++depth) {
        std::vector<std::uint32_t> below;
        bool leafLevel = false;
        for (std::size_t i = 0; i < level.size(); ++i) {
            const std::uint32_t offset = level[i];
            if (offset < kHeaderSize || !seen.insert(offset).second)
                return Fail("tag " + tag.name + " has a node used twice or in the header");
            if (i > 0 && leafLevel && !readLeaves) {
                if (offset % kNodeSize != 0 || std::uint64_t(offset) + kNodeSize > size_)
                    return Fail("offset " + std::to_string(offset) + " lies outside the file");
                continue;
            }
            if (!ReadBlock(offset, kNodeSize, node))
                return false;
            const std::uint16_t attr = GetLe16(node);
            const bool leaf = (attr & kAttrLeaf) != 0;
            if (attr > 3 || (i > 0 && leaf != leafLevel))
                return Fail("tag " + tag.name + " has a damaged node at " + std::to_string(offset));
            leafLevel = leaf;
            const int count = GetLe16(node + 2);
            if (leaf) {
                if (!DecodeLeaf(node, K, ' ', &scratch, [](std::string_view, std::uint32_t) {}))
                    return Fail("tag " + tag.name + " has a damaged leaf at " +
                                std::to_string(offset));
                continue;
            }
            if (count < 1 || kInteriorHeader + count * (K + 8) > int(kNodeSize))
                return Fail("tag " + tag.name + " has a damaged node at " + std::to_string(offset));
            for (int e = 0; e < count; ++e)
                below.push_back(GetBe32(node + kInteriorHeader + e * (K + 8) + K + 4));
        }
        levels->push_back(level);
        if (leafLevel)
            return true;
        if (seen.size() + below.size() > size_ / kNodeSize)
            return Fail("tag " + tag.name + " has more nodes than the file holds");
        level = std::move(below);
    }
    return Fail("tag " + tag.name + " is deeper than any index tree");
}

bool CdxReader::CollectDirectoryNodes(std::vector<std::vector<std::uint32_t>>* levels) {
    CdxTagInfo tree;
    tree.name = "directory";
    tree.rootOffset = directoryRoot_;
    tree.keyLength = kCdxMaxTagName;
    return CollectNodes(tree, levels);
}

bool CdxReader::WalkLeaves(std::uint32_t root, int keyLength, char pad,
                           const std::function<void(std::string_view, std::uint32_t)>& visit) {
    CdxTagInfo tree;
    tree.name = "directory";
    tree.rootOffset = root;
    tree.keyLength = keyLength;
    std::vector<std::vector<std::uint32_t>> levels;
    if (!CollectNodes(tree, &levels))
        return false;
    unsigned char node[kNodeSize];
    std::string scratch;
    for (std::uint32_t offset : levels.back()) {
        if (!ReadBlock(offset, kNodeSize, node) ||
            !DecodeLeaf(node, keyLength, pad, &scratch, visit))
            return Fail("damaged leaf at " + std::to_string(offset));
    }
    return true;
}

bool CdxReader::ReadEntries(const CdxTagInfo& tag, std::vector<CdxEntry>* out) {
    out->clear();
    return WalkLeaves(tag.rootOffset, tag.keyLength, ' ',
                      [&](std::string_view key, std::uint32_t recno) {
                          out->push_back({std::string(key), recno});
                      });
}

// [SECTION] WriteCdxTag: the in-place rebuild

namespace {

// The file as the rebuild found it under its lock: its tags and the pages they use.
struct Layout {
    bool fresh = true; // no directory yet: the whole file is made anew
    std::uint32_t directoryCount = 0;
    std::vector<CdxTagInfo> tags;
};

enum class MapResult {
    kMapped,     // a compound index: `layout` holds its tags, `pages` the pages they use
    kFresh,      // empty, or a header of zeros (a stop while the file was first made)
    kDamaged,    // not a compound index
    kReadFailed, // the system could not read the file; that says nothing about its bytes
};

// Reads the directory and every tag, marking each page they use; `why` says what kept the
// file from being read as a compound index.
MapResult MapPages(File& file, const std::string& path, const std::string& replacing,
                   std::uint64_t size, Layout* layout, PageMap* pages, std::string* why) {
    if (size == 0)
        return MapResult::kFresh;
    if (size >= kHeaderSize) {
        // A new file gets its header last: a stop before that leaves zeros there and no page
        // any tag uses.
        unsigned char header[kHeaderSize];
        if (const std::string failed = file.ReadAt(0, header, kHeaderSize); !failed.empty()) {
            *why = BaseName(path) + " cannot be read: " + failed;
            return MapResult::kReadFailed;
        }
        if (std::all_of(header, header + kHeaderSize, [](unsigned char b) { return b == 0; }))
            return MapResult::kFresh;
    }
    CdxReader reader;
    auto failed = [&] {
        *why = reader.Error();
        return reader.ReadFailed() ? MapResult::kReadFailed : MapResult::kDamaged;
    };
    if (!reader.Open(file, path))
        return failed();
    auto damaged = [&](const std::string& message) {
        *why = BaseName(path) + ": " + message;
        return MapResult::kDamaged;
    };
    pages->Use(0, kHeaderSize);
    std::vector<std::vector<std::uint32_t>> levels;
    if (!reader.CollectDirectoryNodes(&levels))
        return failed();
    auto useTree = [&](const std::vector<std::vector<std::uint32_t>>& tree) {
        for (const auto& level : tree)
            for (std::uint32_t offset : level)
                if (!pages->Use(offset, kNodeSize))
                    return false;
        return true;
    };
    if (!useTree(levels))
        return damaged("the directory shares a page with another tree");
    for (const CdxTagInfo& tag : reader.Tags()) {
        if (!pages->Use(tag.headerOffset, kHeaderSize))
            return damaged("the header of tag " + tag.name + " shares a page");
        // The leaves of the tag being replaced are not read: only their pages matter.
        if (!reader.CollectNodes(tag, &levels, PadName(tag.name) != replacing))
            return failed();
        if (!useTree(levels))
            return damaged("tag " + tag.name + " shares a page with another tree");
    }
    // Pages on another program's free list must stay as they are: take new pages only.
    if (reader.HasFreeList())
        pages->KeepUnusedPages();
    layout->fresh = false;
    layout->tags = reader.Tags();
    return MapResult::kMapped;
}

// Whether the tag in the file is the one to be written, but for its keys.
bool SameDefinition(const CdxTagInfo& old, const CdxTagSource& tag, std::uint8_t options) {
    return old.keyLength == tag.keyLength && old.options == options && old.keyExpr == tag.keyExpr &&
           old.forExpr.empty() && !old.descending;
}

struct Writer {
    File& file;
    const std::string& path;
    const CdxTagSource& tag;
    bool structural;
    Layout layout;
    PageMap pages;

    std::string Fail(const char* doing, const std::string& why) const {
        return BaseName(path) + " cannot be " + doing + ": " + why;
    }

    // Writes the new tree and switches the file to it; "" or why not.
    std::string Run() {
        const std::string newName = PadName(tag.name);
        const std::uint8_t options =
            std::uint8_t(kOptCompact | kOptCompound | (tag.unique ? kOptUnique : 0));
        const CdxTagInfo* old = nullptr;
        for (const CdxTagInfo& t : layout.tags)
            if (PadName(t.name) == newName)
                old = &t;
        if (layout.fresh)
            pages.Use(0, kHeaderSize);
        // The start of the directory header, read before any write so that a failed read
        // leaves the file as it was.
        unsigned char head[16];
        if (!layout.fresh) {
            if (const std::string why = file.ReadAt(0, head, sizeof head); !why.empty())
                return Fail("read", why);
        }

        NodeSink sink(file, pages, path);
        const std::uint32_t root =
            WriteTree(sink, tag.keyLength, tag.count, tag.maxRecno, tag.fetch);
        unsigned char header[kHeaderSize];

        if (old && SameDefinition(*old, tag, options)) {
            // Only the root moves: one write of the header's first 12 bytes.
            if (!sink.Flush())
                return sink.Error();
            if (const std::string why = file.Sync(); !why.empty())
                return Fail("written", why);
            PutLe32(header, root);
            PutLe32(header + 4, kNone);
            PutLe32(header + 8, old->updateCount + 1);
            if (const std::string why = file.WriteAt(old->headerOffset, header, 12); !why.empty())
                return Fail("written", why);
            if (const std::string why = file.Sync(); !why.empty())
                return Fail("written", why);
            return "";
        }

        // A new header for the tag and a new directory that names it.
        const std::uint32_t headerAt = pages.AllocatePair();
        PutTagHeader(header, root, tag.keyLength, options, tag.keyExpr);
        sink.Put(headerAt, header, kHeaderSize);
        std::vector<std::pair<std::string, std::uint32_t>> names;
        for (const CdxTagInfo& t : layout.tags)
            if (PadName(t.name) != newName)
                names.emplace_back(PadName(t.name), t.headerOffset);
        names.emplace_back(newName, headerAt);
        std::sort(names.begin(), names.end());
        std::uint32_t maxOffset = 0;
        for (const auto& n : names)
            maxOffset = std::max(maxOffset, n.second);
        const std::uint32_t directoryRoot =
            WriteTree(sink, kCdxMaxTagName, names.size(), maxOffset,
                      [&](std::size_t first, std::size_t n, char* keys, std::uint32_t* offsets) {
                          for (std::size_t i = 0; i < n; ++i) {
                              std::memcpy(keys + i * kCdxMaxTagName, names[first + i].first.data(),
                                          kCdxMaxTagName);
                              offsets[i] = names[first + i].second;
                          }
                      });
        if (!sink.Flush())
            return sink.Error();
        if (const std::string why = file.Sync(); !why.empty())
            return Fail("written", why);
        if (layout.fresh) {
            PutDirectoryHeader(header, directoryRoot, structural);
            if (const std::string why = file.WriteAt(0, header, kHeaderSize); !why.empty())
                return Fail("written", why);
        } else {
            PutLe32(head, directoryRoot);
            PutLe32(head + 4, kNone);
            PutLe32(head + 8, GetLe32(head + 8) + 1);
            if (structural)
                head[14] |= kOptStructural;
            if (const std::string why = file.WriteAt(0, head, sizeof head); !why.empty())
                return Fail("written", why);
        }
        if (const std::string why = file.Sync(); !why.empty())
            return Fail("written", why);
        return "";
    }
};

// The file open for writing with its lock taken, or why not.
struct LockedFile {
    std::unique_ptr<File> file;
    std::string error;
    bool busy = false; // another program holds the lock or an exclusive open

    ~LockedFile() {
        if (file)
            file->Unlock(kCdxLockOffset, 1);
    }
};

// One attempt to open (or make) the file and take its write lock.
void TryOpenLocked(const std::string& path, LockedFile* out) {
    out->error.clear();
    out->busy = false;
    if (!out->file) {
        OpenResult opened = Files().Open(path, Access::kReadWrite, Share::kShared);
        if (opened.failure == FileFailure::kMissing) {
            opened = Files().Open(path, Access::kReadWrite, Share::kShared, Creation::kCreateNew);
            if (opened.failure == FileFailure::kExists) // made by another program just now
                opened = Files().Open(path, Access::kReadWrite, Share::kShared);
            if (!opened.file && opened.failure != FileFailure::kBusy) {
                out->error = BaseName(path) + " cannot be created: " + opened.error;
                return;
            }
        }
        if (opened.failure == FileFailure::kBusy) {
            out->busy = true;
            out->error = BaseName(path) + " is open for exclusive use by another program";
            return;
        }
        if (!opened.file) {
            out->error = BaseName(path) + " cannot be written: " + opened.error;
            return;
        }
        out->file = std::move(opened.file);
    }
    std::string why;
    if (out->file->TryLock(kCdxLockOffset, 1, LockKind::kWrite, &why)) {
        if (out->file->SameFileAs(path))
            return;
        // While this attempt waited the file was renamed, replaced or deleted by another
        // program: writing into it would be writing into a file no one reads. Open what is at
        // the name now on the next attempt.
        out->file->Unlock(kCdxLockOffset, 1);
        out->file.reset();
        out->busy = true;
        out->error = BaseName(path) + " was replaced by another program";
        return;
    }
    out->busy = why.empty();
    out->error = why.empty() ? BaseName(path) + " is locked by another program"
                             : BaseName(path) + " cannot be locked: " + why;
    if (!out->busy)
        out->file.reset();
}

} // namespace

CdxWriteResult WriteCdxTag(const std::string& path, const CdxTagSource& tag, bool structural,
                           const CdxLockWait& wait) {
    CdxWriteResult result;
    if (tag.keyLength < 1 || tag.keyLength > kCdxMaxKeyLength) {
        result.error = "The key of tag " + TrimName(PadName(tag.name)) + " is " +
                       std::to_string(tag.keyLength) + " bytes long; an index key holds 1 to " +
                       std::to_string(kCdxMaxKeyLength);
        return result;
    }

    LockedFile locked;
    auto attempt = [&] {
        TryOpenLocked(path, &locked);
        return !locked.busy; // taken, or failed for a reason waiting does not mend
    };
    const bool waited = wait ? wait(attempt) : attempt();
    if (!waited || locked.busy) {
        result.cancelled = true;
        result.error = locked.error;
        return result;
    }
    if (!locked.error.empty()) {
        result.error = locked.error;
        return result;
    }

    // Read the file as it is under the lock; a file that is not a compound index is kept
    // aside (still locked by us) and a new one made in its place. A read the system fails
    // changes nothing.
    Layout layout;
    PageMap pages(0);
    bool keptAside = false;
    for (int round = 0;; ++round) {
        std::uint64_t size = 0;
        if (const std::string why = locked.file->Size(size); !why.empty()) {
            result.error = BaseName(path) + " cannot be read: " + why;
            return result;
        }
        layout = Layout{};
        pages = PageMap(size);
        std::string reason;
        const MapResult mapped =
            MapPages(*locked.file, path, PadName(tag.name), size, &layout, &pages, &reason);
        if (mapped == MapResult::kMapped || mapped == MapResult::kFresh)
            break;
        // A new file made by another program in the meantime that is no index either, or a
        // name that keeps changing, is left to the user.
        if (mapped == MapResult::kReadFailed || keptAside || round > 2) {
            result.error = reason;
            return result;
        }
        // Renaming moves whatever is at the name: only the file just read, still ours.
        if (locked.file->SameFileAs(path)) {
            result.keptAs = KeepName(path);
            if (const std::string why = Files().Rename(path, result.keptAs); !why.empty()) {
                result.error = BaseName(path) + " is not a valid compound index (" + reason +
                               ") and could not be moved aside: " + why;
                result.keptAs.clear();
                return result;
            }
            keptAside = true;
            result.notice = BaseName(path) + " was not a valid compound index file (" + reason +
                            "). It has been kept as " + BaseName(result.keptAs) +
                            " and a new index file has been made.";
        }
        LockedFile fresh;
        TryOpenLocked(path, &fresh);
        if (!fresh.error.empty()) {
            result.error = fresh.error;
            return result;
        }
        std::swap(locked.file, fresh.file); // `fresh` now unlocks and closes the file read
    }

    Writer writer{*locked.file, path, tag, structural, std::move(layout), std::move(pages)};
    const std::string why = writer.Run();
    if (!why.empty()) {
        result.error = why;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace dbf
