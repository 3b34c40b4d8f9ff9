#include "dbf/cdx_file.h"
#include "dbf/utf8_path.h"

#include "dbf/file_io.h"

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace dbf {

namespace {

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

std::uint16_t GetLe16(const unsigned char* p) {
    return std::uint16_t(p[0] | (p[1] << 8));
}
std::uint32_t GetLe32(const unsigned char* p) {
    return std::uint32_t(p[0]) | (std::uint32_t(p[1]) << 8) | (std::uint32_t(p[2]) << 16) |
           (std::uint32_t(p[3]) << 24);
}
std::uint32_t GetBe32(const unsigned char* p) {
    return (std::uint32_t(p[0]) << 24) | (std::uint32_t(p[1]) << 16) | (std::uint32_t(p[2]) << 8) |
           std::uint32_t(p[3]);
}
void PutLe16(unsigned char* p, std::uint32_t v) {
    p[0] = std::uint8_t(v);
    p[1] = std::uint8_t(v >> 8);
}
void PutLe32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (8 * i));
}
void PutBe32(unsigned char* p, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        p[i] = std::uint8_t(v >> (24 - 8 * i));
}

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
    for (std::size_t i = 0; i < name.size() && i < padded.size(); ++i) {
        const char c = name[i];
        padded[i] = (c >= 'a' && c <= 'z') ? char(c - 'a' + 'A') : c;
    }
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
    if (bpe < 1 || bpe > 8 || recBits + dupBits + trailBits > 8 * bpe || recBits > 32)
        return false;
    if (kLeafHeader + count * bpe > int(kNodeSize))
        return false;
    key->assign(std::size_t(keyLength), pad);
    int keyEnd = int(kNodeSize);
    const int entriesEnd = kLeafHeader + count * bpe;
    for (int i = 0; i < count; ++i) {
        const unsigned char* e = node + kLeafHeader + i * bpe;
        std::uint64_t v = 0;
        for (int b = bpe - 1; b >= 0; --b)
            v = (v << 8) | e[b];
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

// Writes 512-byte nodes one after another from a start offset.
// Writes nodes one after another from `start`, gathered into large writes.
class NodeSink {
public:
    NodeSink(File& file, std::uint32_t start) : file_(file), next_(start), flushed_(start) {}
    std::uint32_t Next() const { return next_; }
    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    void Put(const unsigned char* node) {
        pending_.insert(pending_.end(), node, node + kNodeSize);
        next_ += kNodeSize;
        if (pending_.size() >= kFlushSize)
            Flush();
    }
    void Flush() {
        if (error_.empty() && !pending_.empty())
            error_ = file_.WriteAt(flushed_, pending_.data(), pending_.size());
        flushed_ = next_;
        pending_.clear();
    }

private:
    static constexpr std::size_t kFlushSize = 1 << 20;
    File& file_;
    std::uint32_t next_;
    std::uint32_t flushed_;
    std::vector<unsigned char> pending_;
    std::string error_;
};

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
        const std::uint32_t first = sink.Next();
        for (std::size_t n = 0; n < nodes; ++n) {
            unsigned char node[kNodeSize] = {};
            const std::size_t begin = n * perNode;
            const std::size_t end = std::min(children.size(), begin + perNode);
            const std::uint32_t self = first + std::uint32_t(n) * kNodeSize;
            PutLe16(node, nodes == 1 ? kAttrRoot : kAttrInterior);
            PutLe16(node + 2, std::uint32_t(end - begin));
            PutLe32(node + 4, n == 0 ? kNone : self - kNodeSize);
            PutLe32(node + 8, n + 1 == nodes ? kNone : self + kNodeSize);
            unsigned char* p = node + kInteriorHeader;
            for (std::size_t i = begin; i < end; ++i) {
                std::memcpy(p, children[i].key.data(), std::size_t(keyLength));
                PutBe32(p + keyLength, children[i].recno);
                PutBe32(p + keyLength + 4, children[i].offset);
                p += keyLength + 8;
            }
            sink.Put(node);
            parents.push_back({children[end - 1].key, children[end - 1].recno, self});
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

    auto startLeaf = [&] {
        std::memset(node, 0, kNodeSize);
        entries = 0;
        entryEnd = kLeafHeader;
        keyStart = int(kNodeSize);
        hasPrev = false;
    };
    auto finishLeaf = [&](bool last) {
        const std::uint32_t self = sink.Next() + (pending ? kNodeSize : 0);
        PutLe16(node + 2, std::uint32_t(entries));
        PutLe32(node + 4, leaves.empty() ? kNone : self - kNodeSize);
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
            sink.Put(held);
        }
        PutLe16(node, (last && leaves.empty()) ? kAttrLeaf | kAttrRoot : kAttrLeaf);
        std::memcpy(held, node, kNodeSize);
        pending = true;
        leaves.push_back({prevKey, prevRecno, self});
        if (last) {
            sink.Put(held);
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
        for (int b = 0; b < bpe; ++b)
            node[entryEnd + b] = std::uint8_t(v >> (8 * b));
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

// Picks a free name beside `path` for keeping a damaged file.
std::string KeepName(const std::string& path) {
    std::string candidate = path + ".damaged";
    for (int n = 2; Files().Exists(candidate); ++n)
        candidate = path + ".damaged" + std::to_string(n);
    return candidate;
}

} // namespace

CdxReader::~CdxReader() = default;

bool CdxReader::Fail(std::string message) {
    error_ = BaseName(path_) + ": " + std::move(message);
    return false;
}

bool CdxReader::ReadBlock(std::uint32_t offset, std::size_t size, unsigned char* out) {
    if (offset % kNodeSize != 0 || std::uint64_t(offset) + size > size_)
        return Fail("offset " + std::to_string(offset) + " lies outside the file");
    if (std::string why = file_->ReadAt(offset, out, size); !why.empty())
        return Fail("cannot be read: " + why);
    return true;
}

bool CdxReader::Open(const std::string& path) {
    path_ = path;
    tags_.clear();
    error_.clear();
    OpenResult opened = Files().Open(path, Access::kReadOnly, Share::kUnlocked);
    if (!opened.file)
        return Fail("cannot be opened: " + opened.error);
    file_ = std::move(opened.file);
    if (std::string why = file_->Size(size_); !why.empty())
        return Fail("cannot be read: " + why);
    if (size_ < kHeaderSize + kNodeSize)
        return Fail("too short for a compound index");

    unsigned char header[kHeaderSize];
    if (!ReadBlock(0, kHeaderSize, header))
        return false;
    if (GetLe16(header + 12) != kCdxMaxTagName || (header[14] & kOptCompact) == 0)
        return Fail("no compound index tag directory");
    std::vector<std::pair<std::string, std::uint32_t>> entries;
    if (!WalkLeaves(GetLe32(header), kCdxMaxTagName, ' ',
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
    tag->keyLength = GetLe16(h + 12);
    tag->options = h[14];
    tag->descending = GetLe16(h + 502) != 0;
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

bool CdxReader::CollectNodes(const CdxTagInfo& tag,
                             std::vector<std::vector<std::uint32_t>>* levels) {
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

namespace {

// One tag of the file being written: either the new one or one copied from the old file.
struct PlannedTag {
    std::string paddedName;
    const CdxTagInfo* old = nullptr; // copied from the old file when set
    std::vector<std::vector<std::uint32_t>> oldLevels;
    std::uint32_t headerOffset = 0;
};

// Copies the nodes of an old tag, level by level, giving them new offsets; returns the new
// root offset.
bool CopyTag(CdxReader& reader, NodeSink& sink, const PlannedTag& tag, std::uint32_t* root) {
    std::unordered_map<std::uint32_t, std::uint32_t> moved;
    std::uint32_t next = sink.Next();
    for (const auto& level : tag.oldLevels)
        for (std::uint32_t offset : level) {
            moved[offset] = next;
            next += kNodeSize;
        }
    const int K = tag.old->keyLength;
    unsigned char node[kNodeSize];
    for (const auto& level : tag.oldLevels)
        for (std::size_t i = 0; i < level.size(); ++i) {
            if (!reader.ReadBlock(level[i], kNodeSize, node))
                return false;
            PutLe32(node + 4, i == 0 ? kNone : moved[level[i - 1]]);
            PutLe32(node + 8, i + 1 == level.size() ? kNone : moved[level[i + 1]]);
            if ((GetLe16(node) & kAttrLeaf) == 0) {
                const int count = GetLe16(node + 2);
                for (int e = 0; e < count; ++e) {
                    unsigned char* child = node + kInteriorHeader + e * (K + 8) + K + 4;
                    PutBe32(child, moved[GetBe32(child)]);
                }
            }
            sink.Put(node);
        }
    *root = moved[tag.oldLevels.front().front()];
    return true;
}

} // namespace

CdxWriteResult WriteCdxTag(const std::string& path, const CdxTagSource& tag, bool structural) {
    CdxWriteResult result;
    if (tag.keyLength < 1 || tag.keyLength > kCdxMaxKeyLength) {
        result.error = "The key of tag " + TrimName(PadName(tag.name)) + " is " +
                       std::to_string(tag.keyLength) + " bytes long; an index key holds 1 to " +
                       std::to_string(kCdxMaxKeyLength);
        return result;
    }
    const std::string newName = PadName(tag.name);

    // The tags to keep from the old file; a file that cannot be read as a compound index is
    // kept under another name.
    std::unique_ptr<CdxReader> reader;
    std::vector<PlannedTag> plan;
    if (Files().Exists(path)) {
        reader = std::make_unique<CdxReader>();
        bool readable = reader->Open(path);
        if (readable) {
            for (const CdxTagInfo& old : reader->Tags()) {
                if (PadName(old.name) == newName)
                    continue;
                PlannedTag kept{PadName(old.name), &old, {}, 0};
                if (!reader->CollectNodes(old, &kept.oldLevels)) {
                    readable = false;
                    break;
                }
                plan.push_back(std::move(kept));
            }
        } else if (!Files().Open(path, Access::kReadOnly, Share::kUnlocked).file) {
            result.error = reader->Error();
            return result;
        }
        if (!readable) {
            const std::string reason = reader->Error();
            reader.reset();
            plan.clear();
            result.keptAs = KeepName(path);
            if (std::string why = Files().Rename(path, result.keptAs); !why.empty()) {
                result.error = BaseName(path) + " is not a valid compound index (" + reason +
                               ") and could not be moved aside: " + why;
                return result;
            }
            result.notice = BaseName(path) + " was not a valid compound index file (" + reason +
                            "). It has been kept as " + BaseName(result.keptAs) +
                            " and a new index file has been made.";
        }
    }
    plan.push_back({newName, nullptr, {}, 0});
    std::sort(plan.begin(), plan.end(),
              [](const PlannedTag& a, const PlannedTag& b) { return a.paddedName < b.paddedName; });
    for (std::size_t i = 0; i < plan.size(); ++i)
        plan[i].headerOffset = kHeaderSize * std::uint32_t(i + 1);

    const std::string temp = path + ".tmp";
    OpenResult created =
        Files().Open(temp, Access::kReadWrite, Share::kUnlocked, Creation::kCreateOrTruncate);
    if (!created.file) {
        result.error = "Cannot write " + BaseName(temp) + ": " + created.error;
        return result;
    }
    File& file = *created.file;

    // Layout: directory header, the tag headers, the directory tree, then each tag's tree.
    const std::uint32_t treesStart = kHeaderSize * std::uint32_t(plan.size() + 1);
    std::string why;
    NodeSink sink(file, treesStart);
    const std::uint32_t directoryRoot =
        WriteTree(sink, kCdxMaxTagName, plan.size(), plan.back().headerOffset,
                  [&](std::size_t first, std::size_t n, char* keys, std::uint32_t* offsets) {
                      for (std::size_t i = 0; i < n; ++i) {
                          std::memcpy(keys + i * kCdxMaxTagName, plan[first + i].paddedName.data(),
                                      kCdxMaxTagName);
                          offsets[i] = plan[first + i].headerOffset;
                      }
                  });

    bool ok = true;
    std::vector<std::uint32_t> roots(plan.size());
    for (std::size_t i = 0; i < plan.size() && ok; ++i) {
        if (plan[i].old)
            ok = CopyTag(*reader, sink, plan[i], &roots[i]);
        else
            roots[i] = WriteTree(sink, tag.keyLength, tag.count, tag.maxRecno, tag.fetch);
    }
    if (!ok)
        why = reader->Error();
    sink.Flush();
    if (ok && !sink.Ok()) {
        why = sink.Error();
        ok = false;
    }

    unsigned char header[kHeaderSize];
    const std::uint8_t compound = kOptCompact | kOptCompound;
    PutTagHeader(header, directoryRoot, kCdxMaxTagName,
                 std::uint8_t(compound | (structural ? kOptStructural : 0)), "");
    PutLe16(header + 504, 0);
    PutLe16(header + 506, 0);
    PutLe16(header + 510, 0);
    if (ok)
        why = file.WriteAt(0, header, kHeaderSize);
    ok = ok && why.empty();
    for (std::size_t i = 0; i < plan.size() && ok; ++i) {
        if (plan[i].old) {
            ok = reader->ReadBlock(plan[i].old->headerOffset, kHeaderSize, header);
            PutLe32(header, roots[i]);
            PutLe32(header + 4, kNone);
        } else {
            PutTagHeader(header, roots[i], tag.keyLength,
                         std::uint8_t(compound | (tag.unique ? kOptUnique : 0)), tag.keyExpr);
        }
        if (!ok)
            why = reader->Error();
        else if (why = file.WriteAt(plan[i].headerOffset, header, kHeaderSize); !why.empty())
            ok = false;
    }
    if (ok && !(why = file.Sync()).empty())
        ok = false;
    created.file.reset();
    reader.reset();
    if (ok && !(why = Files().Rename(temp, path)).empty())
        ok = false;
    if (!ok) {
        Files().Remove(temp);
        result.error = "Cannot write " + BaseName(path) + ": " + why;
        return result;
    }
    result.ok = true;
    return result;
}

} // namespace dbf
