#pragma once
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

// Compound index files (".cdx") in the FoxPro compact layout: a 1,024-byte tag directory header
// whose own B-tree maps tag names to the offsets of the tags' 1,024-byte headers, and per tag a
// B-tree of 512-byte nodes. Leaves hold compressed keys (the prefix shared with the previous key
// and the trailing blanks are left out); interior nodes hold the largest key of each child.
namespace dbf {

inline constexpr int kCdxMaxKeyLength = 240;
inline constexpr int kCdxMaxTagName = 10;

// A tag as its header describes it.
struct CdxTagInfo {
    std::string name; // upper case, without the blank padding
    std::string keyExpr;
    std::string forExpr;
    int keyLength = 0;
    std::uint8_t options = 0;
    bool descending = false;
    std::uint32_t headerOffset = 0;
    std::uint32_t rootOffset = 0;
    std::uint32_t updateCount = 0;
};

// One key of a tag with its record number, in index order.
struct CdxEntry {
    std::string key; // keyLength bytes; compressed trailing bytes come back as blanks
    std::uint32_t recno = 0;
};

class File;

// Reads the tags of a compound index file. Every node it touches is checked, so a damaged or
// foreign file ends in an error rather than in wrong keys.
class CdxReader {
public:
    CdxReader();
    ~CdxReader();
    CdxReader(const CdxReader&) = delete;
    CdxReader& operator=(const CdxReader&) = delete;

    // Opens the file and reads its tag directory; false with Error() when that fails.
    bool Open(const std::string& path);
    // The same over a file the caller has open (and keeps open, under its own lock); `path`
    // only names it in messages.
    bool Open(File& file, const std::string& path);
    const std::string& Error() const { return error_; }
    // True when the error is the system's (a read or the size failed), not the file's layout.
    bool ReadFailed() const { return readFailed_; }

    const std::vector<CdxTagInfo>& Tags() const { return tags_; }
    // The tag of that name without regard to case; nullptr when the file has none.
    const CdxTagInfo* FindTag(std::string_view name) const;
    // The offset of the tag directory's root node.
    std::uint32_t DirectoryRoot() const { return directoryRoot_; }
    // True when the directory header or a tag header names a free list (pages another program
    // keeps for reuse).
    bool HasFreeList() const { return hasFreeList_; }
    // Bytes in the file when it was opened.
    std::uint64_t FileSize() const { return size_; }

    // Every key of the tag in index order.
    bool ReadEntries(const CdxTagInfo& tag, std::vector<CdxEntry>* out);

    // The offsets of the tag's nodes, level by level from the root down, each level left to
    // right; every node is checked on the way. With `readLeaves` false the leaves are known
    // from their parents alone (the first of them is read to see that its level is the leaf
    // level): enough to find the pages of a tree that is about to be replaced.
    bool CollectNodes(const CdxTagInfo& tag, std::vector<std::vector<std::uint32_t>>* levels,
                      bool readLeaves = true);
    // The same for the tag directory's own tree.
    bool CollectDirectoryNodes(std::vector<std::vector<std::uint32_t>>* levels);
    // The 512 bytes of the node at `offset`, or the 1,024 of the tag header there.
    bool ReadBlock(std::uint32_t offset, std::size_t size, unsigned char* out);

private:
    bool Fail(std::string message);
    bool ReadFailure(const std::string& why);
    bool ReadDirectory();
    bool ReadTagHeader(const std::string& name, std::uint32_t offset, CdxTagInfo* tag);
    bool WalkLeaves(std::uint32_t root, int keyLength, char pad,
                    const std::function<void(std::string_view, std::uint32_t)>& visit);

    std::unique_ptr<File> owned_;
    File* file_ = nullptr;
    std::uint64_t size_ = 0;
    std::uint32_t directoryRoot_ = 0;
    bool hasFreeList_ = false;
    bool readFailed_ = false;
    std::string path_;
    std::string error_;
    std::vector<CdxTagInfo> tags_;
};

// The entries of one leaf node (512 bytes) of a tree with keys of `keyLength` bytes; false when
// the node is no well-formed leaf (a count or a key that runs outside it, bit counts that do
// not fit an entry).
bool DecodeCdxLeaf(const unsigned char* node, int keyLength, std::vector<CdxEntry>* out);

// The keys of a tag to be written, already in index order. fetch(first, n, keys, recnos)
// gives entries first to first + n - 1: their keys back to back (`keyLength` bytes each) and
// their record numbers, all at most `maxRecno`.
struct CdxTagSource {
    std::string name;
    std::string keyExpr;
    bool unique = false;
    int keyLength = 0;
    std::size_t count = 0;
    std::uint32_t maxRecno = 0;
    std::function<void(std::size_t, std::size_t, char*, std::uint32_t*)> fetch;
};

struct CdxWriteResult {
    bool ok = false;
    bool cancelled = false; // the file stayed locked by another program and the user gave up
    std::string error;      // why the file could not be written, with the system's reason
    std::string keptAs;     // file name a damaged or foreign index file was kept under, or ""
    std::string notice;     // message for the user about the kept file, or ""
};

// How the writer waits for the file and its lock: `attempt` tries once (true: done, taken or
// failed for good); the waiter retries as its caller's rules say and returns false when the
// user gave up. Without a waiter there is one attempt.
using CdxLockWait = std::function<bool(const std::function<bool()>& attempt)>;

// Byte of the index file that xBase programs lock to change it (write lock) or read it (read
// lock).
inline constexpr std::uint64_t kCdxLockOffset = 0x7FFFFFFE;

// Writes `tag` into the compound index file at `path`, in place and under the file's lock: a
// tag of the same name is replaced, every other tag stays byte for byte as it was. The new
// tree goes into pages no tag uses (left over from an earlier rebuild, or at the end of the
// file); after a sync one write switches the tag (or the directory) to it, so a stop at any
// point leaves the old tag or the new one. The file keeps its identity (owner, mode, links, the
// handles other programs hold). A missing file is made; a file that cannot be read as a
// compound index is renamed to a free name beside it first (see CdxWriteResult) and a new one
// made. `structural` marks a new file as the table's structural index.
CdxWriteResult WriteCdxTag(const std::string& path, const CdxTagSource& tag, bool structural,
                           const CdxLockWait& wait = {});

} // namespace dbf
