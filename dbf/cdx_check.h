#pragma once
#include "dbf/cdx_file.h"

#include <cstdint>
#include <string>
#include <unordered_set>

// Integrity checks of compound index files, walking each tree from its root the way a B-tree
// checker does (in the manner of SQLite's checkTreePage), for tests and the fuzz target.
namespace dbf {

// Checks one tag of an open file:
//  - every node lies inside the file, on a 512-byte boundary, past the directory header;
//  - no node is used twice, within the tag or (through `seen`) across the trees of the file;
//  - the root is marked root and no other node is; a node is a leaf or an interior node;
//  - every leaf lies at the same depth;
//  - an interior node holds 1 or more entries that fit in it, and each entry's key and record
//    number are the last (largest) of its child;
//  - keys ascend through the whole tag, equal keys by record number (a unique tag has no two
//    equal keys);
//  - on each level the sibling links chain the nodes left to right, with none at both ends;
//  - record numbers lie in 1..recordCount.
// Returns "" when all hold, else one line for each problem found.
std::string CheckTag(CdxReader& reader, const CdxTagInfo& tag, std::uint32_t recordCount,
                     std::unordered_set<std::uint32_t>* seen = nullptr);

// The directory and every tag of the file at `path`, with no node used twice in the file;
// `recordCount` is the table's. "" when sound.
std::string CheckCdxFile(const std::string& path, std::uint32_t recordCount);

} // namespace dbf
