/*
 * Walks the directory tree and the tag trees of a compound index depth first and gathers what it
 * finds wrong as text, one line for a problem, going on past a bad node where it can. CheckCdxFile
 * opens the file, checks the directory and then hands the tags to CheckTag, with one set of used
 * pages passed through all the walks. In a TreeChecker, Visit takes the nodes from left to right,
 * Next compares the leaf keys in that order, and Run tests the sibling links once the walk has
 * ended.
 */
#include "dbf/cdx_check.h"

#include "dbf/bytes.h"

#include <cstring>
#include <vector>

namespace dbf {

namespace {

constexpr std::uint32_t kNodeSize = 512;
constexpr std::uint32_t kHeaderSize = 1024;
constexpr std::uint32_t kNone = 0xFFFFFFFFu;
constexpr int kInteriorHeader = 12;
// Bounds the recursion in Visit, whose frames each hold a 512-byte node.
constexpr int kMaxDepth = 64;
constexpr std::size_t kMaxProblems = 20;

// Checks one tree in one call of Run: the levels, the previous key and the problem text are not
// reset, and a second walk would find its pages already in `seen_`.
class TreeChecker {
public:
    TreeChecker(CdxReader& reader, std::string label, int keyLength, std::uint32_t recordCount,
                bool unique, std::unordered_set<std::uint32_t>& seen)
        : reader_(reader), label_(std::move(label)), keyLength_(keyLength),
          recordCount_(recordCount), unique_(unique), seen_(seen) {}

    std::string Run(std::uint32_t root) {
        std::string lastKey;
        std::uint32_t lastRecno = 0;
        Visit(root, 0, &lastKey, &lastRecno);
        // Links are compared after the walk because a node's right neighbour is not known when it
        // is visited. With 0x600, 0x800 and 0xA00 on a level, the middle node must hold
        // 0x600/0xA00 and the last one 0x800/0xFFFFFFFF.
        for (std::size_t depth = 0; depth < levels_.size(); ++depth) {
            const auto& level = levels_[depth];
            for (std::size_t i = 0; i < level.size(); ++i) {
                const std::uint32_t left = i == 0 ? kNone : level[i - 1].offset;
                const std::uint32_t right = i + 1 == level.size() ? kNone : level[i + 1].offset;
                if (level[i].left != left || level[i].right != right)
                    Problem(level[i].offset, "sibling links " + Hex(level[i].left) + "/" +
                                                 Hex(level[i].right) + " where the level has " +
                                                 Hex(left) + "/" + Hex(right));
            }
        }
        return problems_;
    }

private:
    struct Placed {
        std::uint32_t offset, left, right;
    };

    static std::string Hex(std::uint32_t v) {
        char text[16];
        std::snprintf(text, sizeof text, "0x%X", v);
        return text;
    }

    // The limit holds for one tree: after 20 lines further problems are counted but add no text,
    // so a badly damaged tree cannot flood the result.
    void Problem(std::uint32_t offset, const std::string& what) {
        if (count_++ < kMaxProblems)
            problems_ += label_ + ": node " + Hex(offset) + ": " + what + "\n";
    }

    // Keys ascend through the tree, equal keys by record number.
    void Next(std::uint32_t offset, const std::string& key, std::uint32_t recno) {
        // A record count of 0 turns the range check off.
        if (recordCount_ != 0 && (recno < 1 || recno > recordCount_))
            Problem(offset, "record number " + std::to_string(recno) + " outside 1.." +
                                std::to_string(recordCount_));
        if (hasPrev_) {
            const int order = std::memcmp(prevKey_.data(), key.data(), key.size());
            // After key K with record 7, K with record 9 passes in a tree that is not unique,
            // while K with record 7 or 5 is reported. In a unique tree a second K is reported
            // whatever its record.
            if (order > 0 || (order == 0 && (unique_ || prevRecno_ >= recno)))
                Problem(offset, "key \"" + key + "\" (record " + std::to_string(recno) +
                                    ") out of order after \"" + prevKey_ + "\" (record " +
                                    std::to_string(prevRecno_) + ")");
        }
        prevKey_ = key;
        prevRecno_ = recno;
        hasPrev_ = true;
    }

    // Checks the subtree at `offset` and gives its last key and record number; false when the
    // node could not be checked at all.
    bool Visit(std::uint32_t offset, int depth, std::string* lastKey, std::uint32_t* lastRecno) {
        if (depth >= kMaxDepth) {
            Problem(offset, "deeper than any index tree");
            return false;
        }
        // The sum is taken in 64 bits because offset 0xFFFFFE00 plus 512 would wrap to 0 in 32
        // bits and pass.
        if (offset < kHeaderSize || offset % kNodeSize != 0 ||
            std::uint64_t(offset) + kNodeSize > reader_.FileSize()) {
            Problem(offset, "outside the file or off a node boundary");
            return false;
        }
        // This also ends cycles: a child pointer back to an ancestor stops here.
        if (!seen_.insert(offset).second) {
            Problem(offset, "used twice");
            return false;
        }
        unsigned char node[kNodeSize];
        if (!reader_.ReadBlock(offset, kNodeSize, node)) {
            Problem(offset, reader_.Error());
            return false;
        }
        const std::uint16_t attr = bytes::GetLe16(node);
        const bool leaf = (attr & 2) != 0;
        if (attr > 3)
            Problem(offset, "attributes " + std::to_string(attr));
        if (((attr & 1) != 0) != (depth == 0))
            Problem(offset, depth == 0 ? "root not marked root" : "marked root below the root");
        if (std::size_t(depth) >= levels_.size())
            levels_.resize(std::size_t(depth) + 1);
        // Recorded before the contents are checked, so a node with bad entries still takes its
        // place in the sibling chain.
        levels_[std::size_t(depth)].push_back(
            {offset, bytes::GetLe32(node + 4), bytes::GetLe32(node + 8)});

        if (leaf) {
            if (leafDepth_ < 0)
                leafDepth_ = depth;
            else if (leafDepth_ != depth)
                Problem(offset, "leaf at depth " + std::to_string(depth) + ", others at " +
                                    std::to_string(leafDepth_));
            std::vector<CdxEntry> entries;
            // On failure, entries decoded so far are dropped and none reaches the order check.
            if (!DecodeCdxLeaf(node, keyLength_, &entries)) {
                Problem(offset, "leaf entries do not fit the node");
                return false;
            }
            // A root leaf may be empty, as the tree of an index without keys is.
            if (entries.empty() && depth > 0)
                Problem(offset, "empty leaf below the root");
            for (const CdxEntry& e : entries)
                Next(offset, e.key, e.recno);
            if (!entries.empty()) {
                *lastKey = entries.back().key;
                *lastRecno = entries.back().recno;
            }
            return true;
        }

        const int count = bytes::GetLe16(node + 2);
        // The key is followed by a 4-byte record number and a 4-byte child offset, both high byte
        // first, unlike the node's header. With a 10-byte key an entry takes 18 bytes, so 27 fit:
        // 12 + 27 * 18 = 498.
        const int entrySize = keyLength_ + 8;
        if (count < 1 || kInteriorHeader + count * entrySize > int(kNodeSize)) {
            Problem(offset, "interior node with " + std::to_string(count) + " entries");
            return false;
        }
        for (int i = 0; i < count; ++i) {
            const unsigned char* e = node + kInteriorHeader + i * entrySize;
            const std::string key(reinterpret_cast<const char*>(e), std::size_t(keyLength_));
            const std::uint32_t recno = bytes::GetBe32(e + keyLength_);
            const std::uint32_t child = bytes::GetBe32(e + keyLength_ + 4);
            std::string childKey;
            std::uint32_t childRecno = 0;
            // A child that could not be checked is already reported, so its entry is not compared
            // and the walk goes on with the next one.
            if (!Visit(child, depth + 1, &childKey, &childRecno))
                continue;
            // The entry's own key is passed up even when it differs from the child's, so that one
            // mismatch is not reported again by the levels above.
            if (childKey != key || childRecno != recno)
                Problem(offset, "entry " + std::to_string(i) + " (\"" + key + "\", record " +
                                    std::to_string(recno) + ") is not the last key of child " +
                                    Hex(child) + " (\"" + childKey + "\", record " +
                                    std::to_string(childRecno) + ")");
            *lastKey = key;
            *lastRecno = recno;
        }
        return true;
    }

    CdxReader& reader_;
    std::string label_;
    int keyLength_;
    std::uint32_t recordCount_;
    bool unique_;
    std::unordered_set<std::uint32_t>& seen_;
    std::vector<std::vector<Placed>> levels_;
    int leafDepth_ = -1;
    // Kept from one leaf to the next, so the order is also checked across leaf boundaries.
    std::string prevKey_;
    std::uint32_t prevRecno_ = 0;
    bool hasPrev_ = false;
    std::string problems_;
    std::size_t count_ = 0;
};

// A header fills two pages: one at 1024 takes 1024 and 1536. False when either was taken before.
bool UseHeader(std::uint32_t offset, std::unordered_set<std::uint32_t>& seen) {
    return seen.insert(offset).second && seen.insert(offset + kNodeSize).second;
}

} // namespace

// Without `seen`, reuse is looked for within this tag alone. A header clash is reported and the
// tree is walked all the same.
std::string CheckTag(CdxReader& reader, const CdxTagInfo& tag, std::uint32_t recordCount,
                     std::unordered_set<std::uint32_t>* seen) {
    std::unordered_set<std::uint32_t> own;
    std::unordered_set<std::uint32_t>& used = seen ? *seen : own;
    std::string problems;
    if (!UseHeader(tag.headerOffset, used))
        problems = "tag " + tag.name + ": its header shares a page with another node\n";
    TreeChecker checker(reader, "tag " + tag.name, tag.keyLength, recordCount,
                        (tag.options & 0x01) != 0, used);
    return problems + checker.Run(tag.rootOffset);
}

std::string CheckCdxFile(const std::string& path, std::uint32_t recordCount) {
    CdxReader reader;
    if (!reader.Open(path))
        return reader.Error() + "\n";
    // Shared by all trees, so a page claimed by two of them is reported in the one walked later.
    std::unordered_set<std::uint32_t> seen;
    UseHeader(0, seen);
    // The directory's "record numbers" are header offsets, not records: no range to check.
    TreeChecker directory(reader, "directory", kCdxMaxTagName, 0, true, seen);
    std::string problems = directory.Run(reader.DirectoryRoot());
    for (const CdxTagInfo& tag : reader.Tags())
        problems += CheckTag(reader, tag, recordCount, &seen);
    return problems;
}

} // namespace dbf
