/*
 * Writes tags into compound index files and reads them back three ways: with the engine's
 * CdxReader, with the external index_dump program and with CheckCdxFile, which looks for
 * structural faults. Sorted and ManyKeys make the entries, Source hands them to WriteCdxTag
 * through a callback, and Expected gives the listing a correct file must produce. Other tests
 * patch single bytes of a sound file, or swap the file during a read, and check that the damaged
 * bytes are kept under a new name while a good index takes their place.
 */
#include "dbf/cdx_check.h"
#include "dbf/cdx_file.h"

#include "tests/dbf/dbf_test_support.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

namespace {

using dbf::CdxEntry;
using dbf::CdxReader;
using dbf::CdxTagSource;
using dbf::WriteCdxTag;

// Keys of `length` bytes, blank-padded, sorted byte by byte and then by record number.
std::vector<CdxEntry> Sorted(std::vector<CdxEntry> entries, int length) {
    // Padding comes before sorting because it can make keys equal: "AB" and "AB " become the same
    // key and are then ordered by record number. A key longer than the length is cut.
    for (CdxEntry& e : entries)
        e.key.resize(std::size_t(length), ' ');
    // std::string compares bytes as unsigned, so bytes of 0x80 and above sort after the ASCII
    // letters.
    std::sort(entries.begin(), entries.end(), [](const CdxEntry& a, const CdxEntry& b) {
        return a.key != b.key ? a.key < b.key : a.recno < b.recno;
    });
    return entries;
}

// The source refers to the entries without copying them, so they must outlive its use. A temporary
// passed inside the WriteCdxTag call lives until that call ends, which is enough.
CdxTagSource Source(const std::string& name, const std::string& expr, int length,
                    const std::vector<CdxEntry>& entries) {
    CdxTagSource s;
    s.name = name;
    s.keyExpr = expr;
    s.keyLength = length;
    s.count = entries.size();
    for (const CdxEntry& e : entries)
        s.maxRecno = std::max(s.maxRecno, e.recno);
    // Fills the caller's buffers with entries first to first + n - 1. Keys lie back to back
    // without terminators: with length 20, key 3 of a batch starts at byte 60. Each key must hold
    // at least length bytes, which Sorted sees to, or memcpy would read past its end.
    s.fetch = [&entries, length](std::size_t first, std::size_t n, char* keys,
                                 std::uint32_t* recnos) {
        for (std::size_t i = 0; i < n; ++i) {
            std::memcpy(keys + i * std::size_t(length), entries[first + i].key.data(),
                        std::size_t(length));
            recnos[i] = entries[first + i].recno;
        }
    };
    return s;
}

// What index_dump prints for a tag: one "key recno" line per entry, trailing blanks dropped.
std::string Expected(const std::vector<CdxEntry>& entries) {
    std::ostringstream out;
    for (const CdxEntry& e : entries) {
        std::string key = e.key;
        // For a key of blanks find_last_not_of gives npos, and npos + 1 wraps to 0, so the whole
        // key goes and the line is a blank and the record number.
        key.erase(key.find_last_not_of(' ') + 1);
        out << key << ' ' << e.recno << '\n';
    }
    return out.str();
}

std::string IndexDump(const std::filesystem::path& file, const std::string& tag) {
#ifdef _WIN32
    // The build machine's index_dump does not run under Wine: there the engine's own reader
    // lists the tag (the native build checks the same files against index_dump).
    return dbftest::TagListing(file.string(), tag);
#endif
    int status = 0;
    // Error output is merged into the listing, so a complaint by the program shows up in the
    // failure text or breaks the comparison.
    std::string out = testsupport::RunCommand(
        "index_dump --type=char '" + file.string() + "' " + tag + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// Surnames with long shared prefixes, equal keys and keys that are all blanks, so that every
// kind of compression and many leaves occur.
std::vector<CdxEntry> ManyKeys(std::size_t n, int length) {
    std::vector<CdxEntry> entries;
    for (std::size_t i = 0; i < n; ++i) {
        std::string key;
        // Each fifth of the entries gets one kind of key. The blank keys are all trailing blanks
        // and the Z keys have none, the two extremes for trimming.
        switch (i % 5) {
        case 0:
            key = "SMITH";
            break;
        case 1:
            key = "SMITHSON" + std::to_string(i % 997);
            break;
        case 2:
            key = "";
            break;
        case 3:
            key = std::string(std::size_t(length), 'Z');
            break;
        default:
            // The product wraps at 100003, so the keys come in scattered order: i = 4 gives
            // A31676, i = 9 gives A71271 and i = 14 gives A10863.
            key = "A" + std::to_string(i * 7919 % 100003);
            break;
        }
        // Record numbers are given out before sorting, so the sorted list holds each of 1 to n
        // once, but not in order.
        entries.push_back({key, std::uint32_t(i + 1)});
    }
    return Sorted(std::move(entries), length);
}

TEST(CdxFile, IndependentReaderListsEveryKeyInOrderForOneTwoAndThreeLevels) {
    testsupport::TempDir dir;
    const auto file = dir / "PEOPLE.cdx";
    // One leaf, a root over leaves, and a tree with two interior levels.
    for (std::size_t n : {std::size_t(0), std::size_t(7), std::size_t(300), std::size_t(3000)}) {
        SCOPED_TRACE(n);
        const auto entries = ManyKeys(n, 20);
        // The file stays from one size to the next, so every pass after the first also replaces
        // the NAMES tag of the pass before.
        const auto result =
            WriteCdxTag(file.string(), Source("NAMES", "UPPER(LAST)", 20, entries), true);
        ASSERT_TRUE(result.ok) << result.error;
        if (n > 0) {
            EXPECT_EQ(IndexDump(file, "NAMES"), Expected(entries));
        }

        CdxReader reader;
        ASSERT_TRUE(reader.Open(file.string())) << reader.Error();
        // The tag was written as NAMES; finding it in lower case shows that case does not matter.
        const auto* tag = reader.FindTag("names");
        ASSERT_NE(tag, nullptr);
        EXPECT_EQ(tag->keyExpr, "UPPER(LAST)");
        EXPECT_EQ(tag->keyLength, 20);
        std::vector<CdxEntry> back;
        // For n = 0 the read must succeed and give an empty list.
        ASSERT_TRUE(reader.ReadEntries(*tag, &back)) << reader.Error();
        ASSERT_EQ(back.size(), entries.size());
        for (std::size_t i = 0; i < n; ++i)
            ASSERT_TRUE(back[i].key == entries[i].key && back[i].recno == entries[i].recno) << i;
        std::vector<std::vector<std::uint32_t>> levels;
        ASSERT_TRUE(reader.CollectNodes(*tag, &levels));
        // The leaves count as a level, so an empty tag still has one.
        EXPECT_EQ(levels.size(), n == 3000 ? 3u : n == 300 ? 2u : 1u);
    }
}

TEST(CdxFile, ReplacingATagKeepsTheOtherTagsReadable) {
    testsupport::TempDir dir;
    const auto file = dir / "T.cdx";
    const auto other = ManyKeys(5000, 12);
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("OWN", "CITY", 12, other), true).ok);
    const auto first = ManyKeys(100, 20);
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("CUST1", "UPPER(LAST)", 20, first), true).ok);
    // Two equal keys, so the listing must give ABLE 2 before ABLE 3.
    const auto second = Sorted({{"ZED", 1}, {"ABLE", 2}, {"ABLE", 3}}, 20);
    // The lower-case name must replace CUST1, not add a third tag.
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("cust1", "UPPER(LAST)", 20, second), true).ok);

    EXPECT_EQ(IndexDump(file, "OWN"), Expected(other));
    EXPECT_EQ(IndexDump(file, "CUST1"), Expected(second));
    CdxReader reader;
    ASSERT_TRUE(reader.Open(file.string()));
    ASSERT_EQ(reader.Tags().size(), 2u);
    // Tags are listed by name, not in the order written: OWN went in first.
    EXPECT_EQ(reader.Tags()[0].name, "CUST1");
    EXPECT_EQ(reader.Tags()[1].name, "OWN");
    EXPECT_EQ(reader.Tags()[1].keyExpr, "CITY");
}

TEST(CdxFile, DamagedOrForeignFileIsKeptUnderANewName) {
    testsupport::TempDir dir;
    const auto file = dir / "T.cdx";
    const auto entries = Sorted({{"B", 2}, {"A", 1}}, 10);
    struct Case {
        const char* what;
        std::string bytes;
    };
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("OTHER", "X", 10, entries), true).ok);
    const std::string valid = dbftest::FileBytes(file.string());
    std::filesystem::remove(file);
    std::string badRoot = valid;
    badRoot[0] = '\x7f'; // directory root outside the file
    std::string badChild = valid;
    // The OTHER tag's root leaf claims more entries than a node can hold.
    badChild[valid.size() - 512 + 2] = '\xff';
    const Case cases[] = {{"text file", "hello, this is not an index\n"},
                          {"short", std::string(600, '\0')},
                          {"bad directory root", badRoot},
                          {"bad tag leaf", badChild}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Clears away the file kept by the previous case, so that the plain .damaged name is free
        // again.
        std::filesystem::remove_all(dir.path());
        std::filesystem::create_directory(dir.path());
        // The temporary stream closes at the end of the statement, so the bytes are in the file
        // before the index is written.
        std::ofstream(file, std::ios::binary) << c.bytes;
        const auto result = WriteCdxTag(file.string(), Source("CUST1", "LAST", 10, entries), true);
        ASSERT_TRUE(result.ok) << result.error;
        EXPECT_EQ(result.keptAs, file.string() + ".damaged");
        EXPECT_NE(result.notice.find("T.cdx"), std::string::npos) << result.notice;
        EXPECT_NE(result.notice.find("T.cdx.damaged"), std::string::npos) << result.notice;
        std::ifstream kept(result.keptAs, std::ios::binary);
        EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), c.bytes);
        EXPECT_EQ(IndexDump(file, "CUST1"), "A 1\nB 2\n");
    }
    // A second damaged file does not overwrite the first one kept.
    std::ofstream(file, std::ios::binary) << "again";
    // The last case's .damaged file is still there, so the next free name ends in 2.
    const auto again = WriteCdxTag(file.string(), Source("CUST1", "LAST", 10, entries), true);
    EXPECT_EQ(again.keptAs, file.string() + ".damaged2");
}

TEST(CdxFile, DamagedFileReplacedWhileReadIsNotMovedAsideTwice) {
    testsupport::TempDir dir;
    const auto file = dir / "T.cdx";
    const auto entries = Sorted({{"B", 2}, {"A", 1}}, 10);
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("OTHER", "X", 10, entries), true).ok);
    const std::string good = dbftest::FileBytes(file.string());
    const std::string junk(2048, 'x'); // long enough to be read
    dbftest::WriteBytes(file.string(), junk);
    // Another copy of the tool keeps the damaged file aside and makes a good one, while this
    // rebuild is reading the damaged one.
    testsupport::FaultFileSystem files;
    // The rename must come before the write, or the junk would be overwritten and there would be
    // nothing to find under .damaged.
    files.before_read = [&] {
        EXPECT_EQ(dbf::Files().Rename(file.string(), file.string() + ".damaged"), "");
        dbftest::WriteBytes(file.string(), good);
    };
    // Declared outside the block so that the checks run after the substitute file system is gone.
    dbf::CdxWriteResult result;
    {
        testsupport::FileSystemScope scope(files);
        result = WriteCdxTag(file.string(), Source("CUST1", "LAST", 10, entries), true);
    }
    ASSERT_TRUE(result.ok) << result.error;
    // No notice, because this call moved nothing aside; the junk was already kept by the other
    // copy.
    EXPECT_EQ(result.notice, "");
    EXPECT_FALSE(std::filesystem::exists(file.string() + ".damaged2"));
    EXPECT_EQ(dbftest::FileBytes(file.string() + ".damaged"), junk);
    // OTHER is still there, so the new tag was added to the good file and did not start an empty
    // one.
    EXPECT_EQ(IndexDump(file, "OTHER"), "A 1\nB 2\n");
    EXPECT_EQ(IndexDump(file, "CUST1"), "A 1\nB 2\n");
}

std::string ReadAll(const std::filesystem::path& file) {
    // Stream buffer iterators copy every byte, blanks and line ends included. A file that cannot
    // be opened gives an empty string.
    std::ifstream in(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}
void WriteAll(const std::filesystem::path& file, const std::string& bytes) {
    std::ofstream(file, std::ios::binary | std::ios::trunc) << bytes;
}
// Low byte first: 0x600 is stored as 00 06 00 00. The four bytes must already exist in the string.
void PutLe32At(std::string& bytes, std::size_t at, std::uint32_t v) {
    for (int i = 0; i < 4; ++i)
        bytes[at + std::size_t(i)] = char(v >> (8 * i));
}

TEST(CdxFile, LeafWhoseBitCountsFillTheWholeEntryIsDamaged) {
    testsupport::TempDir dir;
    const auto file = dir / "T.cdx";
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("T", "X", 10, Sorted({{"A", 1}}, 10)), true).ok);
    CdxReader probe;
    ASSERT_TRUE(probe.Open(file.string()));
    // With a single entry the root is itself the leaf.
    const std::size_t leaf = probe.FindTag("T")->rootOffset;
    // One 8-byte entry of 32 record bits and 32 duplicate-count bits: decoding the trailing
    // count would shift a 64-bit value by 64.
    std::string bytes = ReadAll(file);
    PutLe32At(bytes, leaf + 14, 0xFFFFFFFFu);
    bytes[leaf + 18] = 0;
    bytes[leaf + 19] = 0;
    // The bit counts 32 + 32 + 0 make 64, which agrees with the 8 bytes per entry set below, so a
    // check of the sum alone would let this leaf pass.
    bytes[leaf + 20] = 32;
    bytes[leaf + 21] = 32;
    bytes[leaf + 22] = 0;
    bytes[leaf + 23] = 8;
    // The length 8 is needed because the literal holds NULs; without it the string would be one
    // byte long and the replacement would shorten the file by seven.
    bytes.replace(leaf + 24, 8, std::string("\x01\0\0\0\0\0\0\0", 8));
    // Keys are stored from the end of the 512-byte node, and 502 + 10 = 512.
    bytes.replace(leaf + 502, 10, "A         ");
    WriteAll(file, bytes);

    CdxReader reader;
    // Opening still succeeds; the damage appears when the leaf is decoded.
    ASSERT_TRUE(reader.Open(file.string())) << reader.Error();
    std::vector<CdxEntry> entries;
    EXPECT_FALSE(reader.ReadEntries(*reader.FindTag("T"), &entries));
    EXPECT_NE(reader.Error().find("damaged leaf"), std::string::npos) << reader.Error();
    EXPECT_NE(dbf::CheckCdxFile(file.string(), 1), "");
    const auto result =
        WriteCdxTag(file.string(), Source("T", "X", 10, Sorted({{"B", 1}}, 10)), true);
    ASSERT_TRUE(result.ok) << result.error;
    // The tag being replaced is the broken one, and even so the old file is kept byte for byte.
    EXPECT_EQ(ReadAll(result.keptAs), bytes);
}

TEST(CdxFile, CheckerFindsEachKindOfBrokenTree) {
    testsupport::TempDir dir;
    const auto file = dir / "T.cdx";
    const auto big = ManyKeys(3000, 20); // three levels
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("BIG", "LAST", 20, big), true).ok);
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("SMALL", "LAST", 20, ManyKeys(50, 20)), true).ok);
    // The undamaged file must pass first, so that a complaint below comes from the break made
    // there.
    EXPECT_EQ(dbf::CheckCdxFile(file.string(), 3000), "");
    const std::string sound = ReadAll(file);
    CdxReader reader;
    ASSERT_TRUE(reader.Open(file.string()));
    // Copies of the tag data, whose offsets are used to aim the breaks.
    const dbf::CdxTagInfo bigTag = *reader.FindTag("BIG");
    const dbf::CdxTagInfo smallTag = *reader.FindTag("SMALL");
    std::vector<std::vector<std::uint32_t>> levels;
    ASSERT_TRUE(reader.CollectNodes(bigTag, &levels));
    ASSERT_EQ(levels.size(), 3u);
    const std::size_t root = bigTag.rootOffset;
    // Level 0 is the root and level 2 the leaves, so this is a leaf with others after it, and
    // ending the chain here cuts them off.
    const std::size_t secondLeaf = levels[2][1];

    struct Case {
        const char* what;
        std::function<void(std::string&)> breakIt;
        std::uint32_t records;
        const char* says;
    };
    // The 2999 case leaves the file as it is: the keys name records 1 to 3000, so a table of 2999
    // puts the last one out of range. The shared node case points the header of SMALL at the root
    // of BIG, so both tags reach the same nodes.
    const Case cases[] = {
        {"interior key that is not its child's last", [&](std::string& b) { b[root + 12] = 'z'; },
         3000, "is not the last key of child"},
        {"broken leaf chain", [&](std::string& b) { PutLe32At(b, secondLeaf + 8, 0xFFFFFFFFu); },
         3000, "sibling links"},
        {"record number past the table", [](std::string&) {}, 2999, "outside 1..2999"},
        {"node of one tag used by another",
         [&](std::string& b) { PutLe32At(b, smallTag.headerOffset, bigTag.rootOffset); }, 3000,
         "used twice"},
        {"root not marked root", [&](std::string& b) { b[root] = 0; }, 3000,
         "root not marked root"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::string bytes = sound;
        c.breakIt(bytes);
        WriteAll(file, bytes);
        const std::string problems = dbf::CheckCdxFile(file.string(), c.records);
        // One break can cause several complaints, so the expected one is searched for among them.
        EXPECT_NE(problems.find(c.says), std::string::npos) << problems;
    }
    // Keys handed over out of order are written as they come; the checker sees it.
    WriteAll(file, sound);
    auto unsorted = big;
    // The 600 blank keys sort first, so entry 10 is blank and entry 2000 is a SMITHSON key;
    // swapped, each stands on the wrong side of its neighbours.
    std::swap(unsorted[10], unsorted[2000]);
    // The write succeeds all the same, so the order of the keys is the caller's duty.
    ASSERT_TRUE(WriteCdxTag(file.string(), Source("BIG", "LAST", 20, unsorted), true).ok);
    EXPECT_NE(dbf::CheckCdxFile(file.string(), 3000).find("out of order"), std::string::npos);
}

} // namespace
