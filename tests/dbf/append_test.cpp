// Appends that would harm records: records the header does not count, and a table another
// program has locked as a whole.
#include "dbf/dbf_file.h"
#include "dbf/file_io.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using dbf::DbfFile;
using dbf::LockScheme;
using dbf::TDataBase;
using dbf::Value;

// T with `records` records N1, N2, ... (NAME C 4).
void MakeTable(int records) {
    ASSERT_TRUE(dbf::CreateTable("T", {{"NAME", 'C', 4, 0}}));
    TDataBase db("", "T");
    ASSERT_TRUE(db.Use());
    for (int i = 1; i <= records; ++i) {
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("N" + std::to_string(i)));
        ASSERT_TRUE(db.Save()) << db.LastError();
    }
}

void SetHeaderCount(std::string& bytes, uint32_t count) {
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<char>((count >> (8 * i)) & 0xFF);
}

bool AppendName(const char* name, std::string* error = nullptr) {
    TDataBase db("", "T");
    if (!db.Use())
        return false;
    db.GoBottom();
    db.Skip();
    db.FieldPut("NAME", Value(name));
    bool ok = db.Save();
    EXPECT_TRUE(dbftest::TableSound(db));
    if (error)
        *error = db.LastError();
    return ok;
}

TEST(AppendTest, UncountedRecordsBeyondOneAreNotOverwritten) {
    testsupport::TempDir dir;
    dir.Enter();
    MakeTable(1000);
    std::string bytes = dbftest::FileBytes("T.dbf");
    SetHeaderCount(bytes, 10);
    dbftest::WriteBytes("T.dbf", bytes);
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope(prompter);
    std::string error;
    EXPECT_FALSE(AppendName("NEW", &error));
    EXPECT_NE(error.find("T.dbf: the file holds 1000 records but its header counts 10"),
              std::string::npos)
        << error;
    EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert|" + error});
    EXPECT_EQ(dbftest::FileBytes("T.dbf"), bytes);
}

TEST(AppendTest, TheOneRecordAnInterruptedAppendLeftIsOverwritten) {
    testsupport::TempDir dir;
    dir.Enter();
    MakeTable(3);
    std::string bytes = dbftest::FileBytes("T.dbf");
    SetHeaderCount(bytes, 2); // as an append stopped before its count was written
    dbftest::WriteBytes("T.dbf", bytes);
    ASSERT_TRUE(AppendName("NEW"));
    TDataBase db("", "T");
    ASSERT_TRUE(db.Use());
    EXPECT_EQ(db.RecCount(), 3);
    db.GoTo(3);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "NEW ");
    dbftest::ExpectDbfDumpAgrees("T.dbf");
}

// Another program locks the whole table (the lock ranges of the two schemes) through an open
// file description of its own; our append must not pass it.
TEST(AppendTest, AWholeFileLockOfAnotherProgramStopsTheAppend) {
    struct Case {
        LockScheme scheme;
        uint64_t from, length;
    } cases[] = {{LockScheme::kNoIndex, 0x40000001, 0x3FFFFFFD},
                 {LockScheme::kStructuralIndex, 0x77FFFFFF, 0x07FFFFFF}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.from);
        testsupport::TempDir dir;
        dir.Enter();
        MakeTable(2);
        const std::string before = dbftest::FileBytes("T.dbf");
        dbf::OpenResult other =
            dbf::Files().Open("T.dbf", dbf::Access::kReadWrite, dbf::Share::kShared);
        ASSERT_TRUE(other.file) << other.error;
        ASSERT_TRUE(other.file->TryLock(c.from, c.length, dbf::LockKind::kWrite));

        std::string error;
        auto table = DbfFile::Open("T.dbf", dbf::OpenMode::kShared, error);
        ASSERT_TRUE(table) << error;
        table->SetScheme(c.scheme);
        ASSERT_TRUE(table->TryLockHeader()); // the header byte lies outside the range
        std::string record(table->RecordLength(), ' ');
        uint32_t recno = 0;
        EXPECT_EQ(table->AppendRecord(record.data(), recno),
                  table->Path() + ": another program has locked the table");
        EXPECT_EQ(dbftest::FileBytes("T.dbf"), before);

        other.file->Unlock(c.from, c.length);
        EXPECT_EQ(table->AppendRecord(record.data(), recno), "");
        EXPECT_EQ(recno, 3u);
    }
}

} // namespace

namespace {

// Two users of one table whose lock schemes differ: A opened it before its structural index was
// made, B made the index and switched. Each lock one holds keeps the other out, so B cannot
// take A's appended but not yet counted record for one of its own and overwrite it.
TEST(AppendTest, UsersOfEitherSchemeExcludeEachOther) {
    testsupport::TempDir dir;
    dir.Enter();
    MakeTable(2);
    std::string error;
    auto a = DbfFile::Open("T.dbf", dbf::OpenMode::kShared, error);
    auto b = DbfFile::Open("T.dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(a && b) << error;
    b->SetScheme(LockScheme::kStructuralIndex);
    for (auto [holder, other] : {std::pair{a.get(), b.get()}, std::pair{b.get(), a.get()}}) {
        SCOPED_TRACE(holder == a.get() ? "A holds" : "B holds");
        ASSERT_TRUE(holder->TryLockHeader());
        EXPECT_FALSE(other->TryLockHeader());
        holder->UnlockHeader();
        EXPECT_TRUE(other->TryLockHeader());
        other->UnlockHeader();

        ASSERT_TRUE(holder->TryLockRecord(2));
        EXPECT_FALSE(other->TryLockRecord(2));
        EXPECT_TRUE(other->TryLockRecord(1));
        other->UnlockRecord(1);
        holder->UnlockRecord(2);
        EXPECT_TRUE(other->TryLockRecord(2));
        other->UnlockRecord(2);

        // The record an append would add, locked by the other user: the append is refused.
        const std::string before = dbftest::FileBytes("T.dbf");
        const uint32_t next = holder->RefreshRecordCount() + 1;
        ASSERT_TRUE(other->TryLockRecord(next));
        std::string record(holder->RecordLength(), ' ');
        uint32_t recno = 0;
        EXPECT_EQ(holder->AppendRecord(record.data(), recno),
                  holder->Path() + ": another program has locked the table");
        EXPECT_EQ(dbftest::FileBytes("T.dbf"), before);
        other->UnlockRecord(next);
    }
}

// A lock of which only one byte is to be had takes neither: nothing stays held.
TEST(AppendTest, ALockRefusedInOneSchemeLeavesTheOtherByteFree) {
    testsupport::TempDir dir;
    dir.Enter();
    MakeTable(2);
    std::string error;
    auto table = DbfFile::Open("T.dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(table) << error;
    dbf::OpenResult other =
        dbf::Files().Open("T.dbf", dbf::Access::kReadWrite, dbf::Share::kShared);
    ASSERT_TRUE(other.file) << other.error;
    const uint16_t hl = table->HeaderLength(), rl = table->RecordLength();
    struct Case {
        uint64_t busy, free;
        bool header;
    } cases[] = {
        {DbfFile::HeaderLockOffset(LockScheme::kStructuralIndex),
         DbfFile::HeaderLockOffset(LockScheme::kNoIndex), true},
        {DbfFile::HeaderLockOffset(LockScheme::kNoIndex),
         DbfFile::HeaderLockOffset(LockScheme::kStructuralIndex), true},
        {DbfFile::RecordLockOffset(LockScheme::kStructuralIndex, hl, rl, 2),
         DbfFile::RecordLockOffset(LockScheme::kNoIndex, hl, rl, 2), false},
        {DbfFile::RecordLockOffset(LockScheme::kNoIndex, hl, rl, 2),
         DbfFile::RecordLockOffset(LockScheme::kStructuralIndex, hl, rl, 2), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.busy);
        ASSERT_TRUE(other.file->TryLock(c.busy, 1, dbf::LockKind::kWrite));
        EXPECT_FALSE(c.header ? table->TryLockHeader() : table->TryLockRecord(2));
        other.file->Unlock(c.busy, 1);
        EXPECT_TRUE(other.file->TryLock(c.free, 1, dbf::LockKind::kWrite));
        other.file->Unlock(c.free, 1);
    }
}

} // namespace
