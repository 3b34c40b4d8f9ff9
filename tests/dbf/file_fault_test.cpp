// Failures of the file system below the engine, driven through the fault-injecting file system:
// every failure reaches the caller with the system's reason, nothing reported saved is lost,
// and a run stopped at any write ("power loss") leaves a table that opens with every save it
// reported.
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>
#include <functional>

namespace {

using dbf::TDataBase;
using dbf::Value;
using testsupport::FaultFileSystem;
using testsupport::FileSystemScope;

// The values one save gives a record of PEOPLE. The same object is handed to Put for writing and
// to ExpectStored for checking.
struct Row {
    long recno;
    std::string name;
    double age;
    double pay;
};

// PEOPLE with two records, made through the real file system.
void MakePeople() {
    // The tests call this before they install a FaultFileSystem, so these writes are neither
    // counted nor made to fail.
    ASSERT_TRUE(
        dbf::CreateTable("PEOPLE", {{"NAME", 'C', 8, 0}, {"AGE", 'N', 3, 0}, {"PAY", 'N', 8, 2}}));
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    for (int i = 1; i <= 2; ++i) {
        // GoBottom and Skip step past the last record, and a Save from there appends. PAY is never
        // set here, which is why the tests expect 0 for it in these two records.
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("P" + std::to_string(i)));
        db.FieldPut("AGE", Value(20 + i));
        ASSERT_TRUE(db.Save()) << db.LastError();
    }
}

// Only sets the fields; nothing is stored until the caller's Save. The faults on a second write
// rely on that Save needing at least two writes.
void Put(TDataBase& db, const Row& row) {
    db.FieldPut("NAME", Value(row.name));
    db.FieldPut("AGE", Value::Num(row.age));
    db.FieldPut("PAY", Value::Num(row.pay, 2));
}

// Every row is on disk as a fresh open through the real file system reads it.
void ExpectStored(const std::vector<Row>& rows) {
    // A separate TDataBase is used so that values still held by the object that did the saving
    // cannot hide a missing write.
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use()) << db.LastError();
    for (const Row& row : rows) {
        SCOPED_TRACE("record " + std::to_string(row.recno));
        db.GoTo(row.recno);
        ASSERT_FALSE(db.Eof());
        EXPECT_TRUE(dbftest::TableSound(db));
        // Text comes back at the full field width, so "P1" is expected with six blanks after it. A
        // name longer than 8 would make the subtraction wrap around.
        EXPECT_EQ(db.FieldGet("NAME").AsText(), row.name + std::string(8 - row.name.size(), ' '));
        EXPECT_EQ(db.FieldGet("AGE").AsNumber(), row.age);
        // Exact comparison works because the tests use amounts such as 12.5 and 1.25, which a
        // double holds without rounding.
        EXPECT_EQ(db.FieldGet("PAY").AsNumber(), row.pay);
    }
}

// One way for a save to fail. The tests call set after the table is open and the fields are
// filled, so that Save is what meets the fault.
struct Fault {
    const char* what;
    std::function<void(FaultFileSystem&)> set;
    std::string reason; // the system's text the message must carry
};

// The reasons come from strerror at run time, because the wording differs between systems.
std::vector<Fault> Faults() {
    const std::string eio = std::strerror(EIO);
    return {
        {"first write fails", [](FaultFileSystem& fs) { fs.fail_write = 1; }, eio},
        {"second write fails", [](FaultFileSystem& fs) { fs.fail_write = 2; }, eio},
        {"second write puts 3 bytes, then fails",
         [](FaultFileSystem& fs) {
             // This leaves a torn write: three bytes of the second write are in the file although
             // the save as a whole fails.
             fs.fail_write = 2;
             fs.partial_bytes = 3;
         },
         eio},
        {"disk full", [](FaultFileSystem& fs) { fs.FullDisk(1); }, std::strerror(ENOSPC)},
        {"sync fails", [](FaultFileSystem& fs) { fs.fail_sync = 1; }, eio},
    };
}

TEST(FileFaultTest, AFailedSaveSaysWhyAndTheNextSaveWritesItAll) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        testsupport::TempDir dir;
        dir.Enter();
        MakePeople();
        dbftest::ScriptedPrompter prompter;
        dbftest::PrompterScope prompts(prompter);
        FaultFileSystem fs;
        FileSystemScope scope(fs);
        const Row row{2, "CHANGED", 77, 12.5};
        {
            // The inner block closes this table before ExpectStored opens it again, while the
            // prompter and the file system, declared outside, outlive it.
            TDataBase db("", "PEOPLE");
            ASSERT_TRUE(db.Use());
            db.GoTo(2);
            Put(db, row);
            fault.set(fs);
            EXPECT_FALSE(db.Save());
            EXPECT_TRUE(dbftest::TableSound(db));
            EXPECT_NE(db.LastError().find("PEOPLE.dbf"), std::string::npos) << db.LastError();
            EXPECT_NE(db.LastError().find(fault.reason), std::string::npos) << db.LastError();
            // Comparing the whole list shows that the failure was announced exactly once, with the
            // same text LastError gives.
            EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert|" + db.LastError()});
            fs.fail_write = fs.fail_sync = 0;
            // There is no new Put before this second Save, so it must write all three fields from
            // what the object still holds after the failure.
            ASSERT_TRUE(db.Save()) << db.LastError();
            EXPECT_TRUE(dbftest::TableSound(db));
        }
        // Record 1 is checked too, to show that the failed write did not spill into its neighbour.
        ExpectStored({{1, "P1", 21, 0}, row});
    }
}

TEST(FileFaultTest, AFailedAppendSaysWhyAndTheNextAppendLeavesASoundTable) {
    for (const Fault& fault : Faults()) {
        SCOPED_TRACE(fault.what);
        testsupport::TempDir dir;
        dir.Enter();
        MakePeople();
        dbftest::ScriptedPrompter prompter;
        dbftest::PrompterScope prompts(prompter);
        FaultFileSystem fs;
        FileSystemScope scope(fs);
        const Row row{3, "NEW", 33, 1.25};
        {
            TDataBase db("", "PEOPLE");
            ASSERT_TRUE(db.Use());
            db.GoBottom();
            db.Skip();
            Put(db, row);
            fault.set(fs);
            EXPECT_FALSE(db.Save());
            EXPECT_TRUE(dbftest::TableSound(db));
            EXPECT_NE(db.LastError().find(fault.reason), std::string::npos) << db.LastError();
            EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert|" + db.LastError()});
            fs.fail_write = fs.fail_sync = 0;
            ASSERT_TRUE(db.Save()) << db.LastError();
            EXPECT_TRUE(dbftest::TableSound(db));
            // The repeated append must take the place of the failed one: a half-written record 3
            // must not push the new one to 4.
            EXPECT_EQ(db.RecNo(), 3);
        }
        ExpectStored({{1, "P1", 21, 0}, {2, "P2", 22, 0}, row});
        // Also checks that header count and file size agree again, which a failed append could
        // have upset.
        dbftest::ExpectDbfDumpAgrees("PEOPLE.dbf");
    }
}

// Saves of several fields, two appends and a save of an appended record; returns the rows it
// reported saved before `fs` began to drop writes. A record whose save was cut short may hold
// old and new fields side by side, so it is left out.
std::vector<Row> RunEdits(FaultFileSystem& fs) {
    // The two records from MakePeople count as reported from the start and must survive any stop
    // that comes before their own edit.
    std::vector<Row> reported = {{1, "P1", 21, 0}, {2, "P2", 22, 0}};
    auto report = [&](const Row& row, bool saved) {
        // The old row is dropped even when the save failed, since the record may by now match
        // neither the old values nor the new ones.
        std::erase_if(reported, [&](const Row& r) { return r.recno == row.recno; });
        // Once writes are being dropped, a Save may still return true, so its result alone does
        // not prove that the row reached the disk.
        if (saved && !fs.stopped())
            reported.push_back(row);
    };
    TDataBase db("", "PEOPLE");
    if (!db.Use())
        return reported;
    // The order matters: records 3 and 4 do not exist until their first rows append them, and the
    // last row then changes the appended record 3.
    const Row edits[] = {{1, "ONE", 41, 1.5},
                         {2, "TWO", 42, 2.5},
                         {3, "THREE", 43, 3.5},
                         {4, "FOUR", 44, 4.5},
                         {3, "THREE2", 53, 5.5}};
    for (const Row& row : edits) {
        if (row.recno <= db.RecCount()) {
            db.GoTo(row.recno);
        } else {
            db.GoBottom();
            db.Skip();
        }
        EXPECT_TRUE(dbftest::TableSound(db));
        Put(db, row);
        const bool saved = db.Save();
        EXPECT_TRUE(dbftest::TableSound(db));
        // If an earlier append did not take hold, a later one can land on another number; such a
        // row is not reported under the number it was meant for.
        report(row, saved && db.RecNo() == row.recno);
    }
    return reported;
}

TEST(FileFaultTest, ARunStoppedAtAnyWriteLeavesATableWithEveryReportedSave) {
    // A first run without a stop counts the writes of RunEdits. The loop then repeats the same
    // edits on a fresh table once for each of them, stopping one write later every time.
    int writes = 0;
    {
        testsupport::TempDir dir;
        dir.Enter();
        MakePeople();
        FaultFileSystem fs;
        FileSystemScope scope(fs);
        RunEdits(fs);
        writes = fs.writes();
    }
    // Keeps the loop from passing with little to test: over the five saves, 10 writes is an
    // average of two each.
    ASSERT_GE(writes, 10);
    for (int stop = 1; stop <= writes; ++stop) {
        SCOPED_TRACE("stopped after write " + std::to_string(stop));
        testsupport::TempDir dir;
        dir.Enter();
        MakePeople();
        std::vector<Row> reported;
        {
            FaultFileSystem fs;
            fs.stop_after_write = stop;
            FileSystemScope scope(fs);
            reported = RunEdits(fs);
        }
        // By now the block above has closed the table and taken the fault file system out of use,
        // so this reads what really reached the disk.
        ExpectStored(reported);
        // The table takes a new record after the stop as well.
        TDataBase db("", "PEOPLE");
        ASSERT_TRUE(db.Use());
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("AFTER"));
        EXPECT_TRUE(db.Save()) << db.LastError();
        // Whatever the stop left behind, this one append must bring header count, file size and
        // records back in step.
        dbftest::ExpectDbfDumpAgrees("PEOPLE.dbf");
    }
}

TEST(FileFaultTest, AFailedReadSaysWhy) {
    testsupport::TempDir dir;
    dir.Enter();
    MakePeople();
    FaultFileSystem fs;
    FileSystemScope scope(fs);
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    // The setting counts reads from the start, and Use has already made some, so the next read is
    // the number so far plus one.
    fs.fail_read = fs.reads() + 1;
    db.GoTo(2);
    // A record that cannot be read leaves the table at end of file, not on record 2 with stale or
    // partial contents.
    EXPECT_TRUE(db.Eof());
    EXPECT_TRUE(dbftest::TableSound(db));
    EXPECT_NE(
        db.LastError().find("PEOPLE.dbf: cannot read record 2: " + std::string(std::strerror(EIO))),
        std::string::npos)
        << db.LastError();
}

TEST(FileFaultTest, ATableTheUserMayNotWriteOpensReadOnlyAndRefusesSaves) {
    testsupport::TempDir dir;
    dir.Enter();
    MakePeople();
    const std::string before = dbftest::FileBytes("PEOPLE.dbf");
    FaultFileSystem fs;
    // Set before Use, because it is the opening for writing that gets refused. Use must still
    // succeed, and only the later Save may fail.
    fs.deny_write_open = true;
    FileSystemScope scope(fs);
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope prompts(prompter);
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use()) << db.LastError();
    db.FieldPut("NAME", Value("X"));
    EXPECT_FALSE(db.Save());
    EXPECT_NE(db.LastError().find("read only"), std::string::npos) << db.LastError();
    // The refused save must not have changed a single byte of the file.
    EXPECT_EQ(dbftest::FileBytes("PEOPLE.dbf"), before);
}

TEST(FileFaultTest, ANewTableThatCannotBeWrittenLeavesNoFileBehind) {
    testsupport::TempDir dir;
    dir.Enter();
    FaultFileSystem fs;
    fs.FullDisk(1);
    FileSystemScope scope(fs);
    std::string error;
    EXPECT_FALSE(dbf::CreateTable("T", {{"A", 'C', 3, 0}}, &error));
    EXPECT_NE(error.find(std::strerror(ENOSPC)), std::string::npos) << error;
    // Neither the table nor any temporary file used to build it may remain.
    EXPECT_TRUE(std::filesystem::is_empty(dir.path()));
}

TEST(FileFaultTest, ANewTableIsWrittenUnderANameNoOtherWriterUses) {
    testsupport::TempDir dir;
    dir.Enter();
    // Puts a file in the way under a likely temporary name; creating T must neither fail because
    // of it nor overwrite it.
    dbftest::WriteBytes("T.dbf.new", "another writer's file");
    ASSERT_TRUE(dbf::CreateTable("T", {{"A", 'C', 3, 0}}));
    EXPECT_EQ(dbftest::FileBytes("T.dbf.new"), "another writer's file");
    std::string error;
    EXPECT_TRUE(dbf::DbfFile::Open("T.dbf", dbf::OpenMode::kShared, error)) << error;
    // The two entries are T.dbf and the other writer's file, so the temporary file of this
    // creation is gone.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(dir.path()), {}), 2);
}

} // namespace
