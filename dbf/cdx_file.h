#pragma once
#include "dbf/file_io.h"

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
};

// One key of a tag with its record number, in index order.
struct CdxEntry {
    std::string key; // keyLength bytes; compressed trailing bytes come back as blanks
    std::uint32_t recno = 0;
};

// Reads the tags of a compound index file. Every node it touches is checked, so a damaged or
// foreign file ends in an error rather than in wrong keys.
class CdxReader {
public:
    CdxReader() = default;
    ~CdxReader();
    CdxReader(const CdxReader&) = delete;
    CdxReader& operator=(const CdxReader&) = delete;

    // Opens the file and reads its tag directory; false with Error() when that fails.
    bool Open(const std::string& path);
    const std::string& Error() const { return error_; }

    const std::vector<CdxTagInfo>& Tags() const { return tags_; }
    // The tag of that name without regard to case; nullptr when the file has none.
    const CdxTagInfo* FindTag(std::string_view name) const;

    // Every key of the tag in index order.
    bool ReadEntries(const CdxTagInfo& tag, std::vector<CdxEntry>* out);

    // The offsets of the tag's nodes, level by level from the root down, each level left to
    // right; every node is checked on the way.
    bool CollectNodes(const CdxTagInfo& tag, std::vector<std::vector<std::uint32_t>>* levels);
    // The 512 bytes of the node at `offset`, or the 1,024 of the tag header there.
    bool ReadBlock(std::uint32_t offset, std::size_t size, unsigned char* out);

private:
    bool Fail(std::string message);
    bool ReadTagHeader(const std::string& name, std::uint32_t offset, CdxTagInfo* tag);
    bool WalkLeaves(std::uint32_t root, int keyLength, char pad,
                    const std::function<void(std::string_view, std::uint32_t)>& visit);

    std::unique_ptr<File> file_;
    std::uint64_t size_ = 0;
    std::string path_;
    std::string error_;
    std::vector<CdxTagInfo> tags_;
};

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
    std::string error;  // why the file could not be written
    std::string keptAs; // file name a damaged or foreign index file was kept under, or ""
    std::string notice; // message for the user about the kept file, or ""
};

// Writes `tag` into the compound index file at `path`: a tag of the same name is replaced and
// every other tag is copied unchanged. The new file is written beside the old one and renamed
// over it, so a failure leaves the old file as it was. A file that cannot be read as a compound
// index is not overwritten: it is renamed to a free name beside it first (see CdxWriteResult).
// `structural` marks the file as the table's structural index.
CdxWriteResult WriteCdxTag(const std::string& path, const CdxTagSource& tag, bool structural);

} // namespace dbf
