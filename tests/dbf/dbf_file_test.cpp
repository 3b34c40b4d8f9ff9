/*
 * Writes a table of known records byte by byte, then checks that a full scan and reads by record
 * number return exactly those bytes. Filling the file directly, not through the engine's own
 * append, keeps the reading tests independent of the writing code. A second test checks that table
 * creation turns down bad field lists with a fitting message and leaves the directory empty.
 */
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>

namespace {

using dbf::DbfFile;

// A table of `count` records "<recno right-aligned in 12>" written straight into the file.
void WriteNumberedTable(const std::string& path, uint32_t count) {
    ASSERT_TRUE(dbf::CreateTable(path, {{"N", 'C', 12, 0}}));
    std::string bytes = dbftest::FileBytes(path);
    // The end mark of the empty table has to go, so that the records start right after the header;
    // it is put back once they are written.
    bytes.pop_back();
    for (uint32_t i = 1; i <= count; ++i) {
        char rec[16];
        std::snprintf(rec, sizeof rec, " %12u", i);
        // Each record is one blank for the deleted flag plus 12 digits or blanks; the terminating
        // null of snprintf is left out.
        bytes.append(rec, 13);
    }
    bytes += '\x1A';
    // The header keeps the record count in bytes 4 to 7, low byte first: 200000 is 0x00030D40 and
    // is stored as 40 0D 03 00.
    for (int b = 0; b < 4; ++b)
        bytes[4 + b] = static_cast<char>((count >> (8 * b)) & 0xFF);
    dbftest::WriteBytes(path, bytes);
}

TEST(DbfFileTest, ScanVisitsEveryRecordInOrderAcrossBlocks) {
    testsupport::TempDir dir;
    dir.Enter();
    const uint32_t count = 200000; // 2.6 MB: three blocks of the scan
    WriteNumberedTable("BIG.dbf", count);
    std::string error;
    auto file = DbfFile::Open("BIG.dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->RecordCount(), count);
    // 32 bytes of header, 32 for the one field descriptor and 1 terminator make 65.
    EXPECT_EQ(file->HeaderLength(), 65);
    EXPECT_EQ(file->RecordLength(), 13);
    EXPECT_EQ(file->Fields()[0].offset, 1);
    EXPECT_EQ(file->FieldIndex("n"), 0);
    uint32_t expected = 1;
    bool in_order = true;
    // The visitor gathers its verdict in one flag, so a broken scan gives one failure and not
    // thousands.
    ASSERT_TRUE(file->ScanRecords([&](uint32_t recno, const char* rec) {
        char want[16];
        std::snprintf(want, sizeof want, " %12u", recno);
        in_order = in_order && recno == expected && std::string(rec, 13) == want;
        ++expected;
        return true;
    }));
    EXPECT_TRUE(in_order);
    EXPECT_EQ(expected, count + 1);

    std::string rec(13, '\0');
    ASSERT_TRUE(file->ReadRecord(123456, rec.data()));
    EXPECT_EQ(rec, "       123456");
    // Record numbers run from 1 to count, so both neighbours of that range must be refused.
    EXPECT_FALSE(file->ReadRecord(count + 1, rec.data()));
    EXPECT_FALSE(file->ReadRecord(0, rec.data()));

    // A visitor can stop the scan.
    uint32_t seen = 0;
    // The tenth call returns false; stopping early still counts as a successful scan.
    EXPECT_TRUE(file->ScanRecords([&](uint32_t, const char*) { return ++seen < 10; }));
    EXPECT_EQ(seen, 10u);
}

TEST(DbfFileTest, CreateRefusesUnsoundFieldsAndWritesNothing) {
    testsupport::TempDir dir;
    dir.Enter();
    struct Case {
        std::vector<dbf::FieldInfo> fields;
        const char* message;
    };
    const Case cases[] = {
        {{}, "at least one field"},
        {{{"", 'C', 5, 0}}, "a field has no name"},
        {{{"ELEVENCHARS", 'C', 5, 0}}, "longer than 10"},
        {{{"A", 'C', 5, 0}, {"a", 'N', 2, 0}}, "given twice"},
        {{{"M", 'M', 10, 0}}, "only C, N, F, L and D"},
        {{{"N", 'N', 3, 2}}, "need a length of at least 4"},
        {{{"L", 'L', 2, 0}}, "a logical field is 1 byte long"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(dbf::CreateTable("X", c.fields, &error));
        EXPECT_NE(error.find(c.message), std::string::npos) << error;
    }
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

} // namespace
