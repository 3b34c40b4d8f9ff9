// A native program and a Windows program (lock_peer.exe under Wine) on the same tables. Wine
// turns the Windows byte-range locks into POSIX locks on the same bytes, so each side's record,
// header and index locks hold the other off, and what one saves the other reads.
#include "dbf/cdx_check.h"
#include "dbf/cdx_file.h"
#include "dbf/dbf_file.h"
#include "dbf/file_io.h"
#include "dbf/tdatabase.h"
#include "dbf/utf8_path.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/mixed/wine_peer.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

using dbf::DbfFile;
using dbf::TDataBase;
using dbf::Value;
using mixedtest::WinePeer;

// Title and text joined by a bar, the form in which the peer's reply carries a question; the
// native prompter's list is compared with the same string, so both sides must word it alike.
const char* const kRecordLockQuestion = "Select an option|Record Lock failed. Retry?";

struct Person {
    const char* last;
    const char* city;
};
// Record order; by UPPER(LAST): 2 4 1 5 3; by CITY: 3 1 5 4 2.
const Person kPeople[] = {
    {"Miller", "Berlin"}, {"adams", "Zurich"},  {"Zhang", "Amsterdam"},
    {"Becker", "Koeln"},  {"O'Neil", "Dublin"},
};

// GoBottom and Skip step past the last record, where Save appends instead of overwriting, so the
// people become records 1 to 5 in array order. The tests rely on these numbers. No index exists
// yet. A failed assertion leaves only this function, so a caller has to look at HasFatalFailure.
void MakeCustomer() {
    ASSERT_TRUE(dbf::CreateTable(
        "CUSTOMER", {{"LAST", 'C', 20, 0}, {"CITY", 'C', 15, 0}, {"VISITS", 'N', 6, 0}}));
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    for (const Person& p : kPeople) {
        db.GoBottom();
        db.Skip();
        db.FieldPut("LAST", Value(p.last));
        db.FieldPut("CITY", Value(p.city));
        ASSERT_TRUE(db.Save()) << db.LastError();
    }
}

// Opens the table anew, so it returns what is in the file and not another object's unsaved edit.
// For an all-blank text find_last_not_of gives npos, npos + 1 wraps to 0, and the result is empty.
std::string Stored(long recno, const char* field) {
    TDataBase db("", "CUSTOMER");
    EXPECT_TRUE(db.Use()) << db.LastError();
    db.GoTo(recno);
    Value v = db.FieldGet(field);
    if (v.IsNumber())
        return dbf::FormatNumber(v.AsNumberWithPlaces());
    std::string text = v.AsText();
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

// Whether a one-byte write lock at `offset` of `path` can be had by another open of the file.
bool ByteFree(const std::string& path, uint64_t offset) {
    dbf::OpenResult opened =
        dbf::Files().Open(path, dbf::Access::kReadWrite, dbf::Share::kUnlocked);
    EXPECT_TRUE(opened.file) << opened.error;
    if (!opened.file)
        return false;
    // A write lock conflicts with read and write locks alike, so getting it means nobody else
    // holds the byte. It is given back at once to keep the probe from blocking the peer.
    bool free = opened.file->TryLock(offset, 1, dbf::LockKind::kWrite);
    if (free)
        opened.file->Unlock(offset, 1);
    return free;
}

// The record numbers of every tag of CUSTOMER.cdx, as the peer's "tags" answer writes them.
std::string NativeTags() {
    dbf::CdxReader reader;
    EXPECT_TRUE(reader.Open("CUSTOMER.cdx")) << reader.Error();
    std::string answer = "tags";
    for (const dbf::CdxTagInfo& tag : reader.Tags()) {
        std::vector<dbf::CdxEntry> entries;
        EXPECT_TRUE(reader.ReadEntries(tag, &entries)) << reader.Error();
        answer += " " + tag.name + "=";
        for (size_t i = 0; i < entries.size(); ++i)
            answer += (i ? "," : "") + std::to_string(entries[i].recno);
    }
    return answer;
}

// The record numbers of `tag` in the order the independent reader (index_dump) lists them.
std::string IndexDumpOrder(const std::string& tag) {
    int status = -1;
    std::istringstream lines(
        testsupport::RunCommand("index_dump --type=char CUSTOMER.cdx " + tag + " 2>&1", &status));
    EXPECT_EQ(status, 0) << "index_dump failed on " << tag;
    std::string order, line;
    // The record number is the last word of each dumped line; a line without a blank is taken
    // whole, since npos + 1 is 0.
    while (std::getline(lines, line))
        order += (order.empty() ? "" : ",") + line.substr(line.find_last_of(' ') + 1);
    return order;
}

class MixedProcessTest : public ::testing::Test {
protected:
    // Skips before anything is created. GTEST_SKIP returns from this function only, so a fixture
    // that extends it must ask IsSkipped before going on. The folder is entered before the table
    // is made because the tests name their files without a path.
    void SetUp() override {
        if (std::string why = WinePeer::Unavailable(); !why.empty())
            GTEST_SKIP() << why;
        dir.Enter();
        MakeCustomer();
    }
    // Not called by SetUp here: each derived fixture or plain test starts the peer itself once its
    // files are ready.
    void StartPeer(const std::string& folder) {
        peer = std::make_unique<WinePeer>(folder);
        ASSERT_TRUE(peer->Running());
    }

    // Destroyed in reverse order: the peer ends before the folder object goes, and the scope goes
    // before the prompter it refers to.
    testsupport::TempDir dir;
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope{prompter};
    std::unique_ptr<WinePeer> peer;
};

// The lock tests run on a table without an index and on one with its structural index, whose
// locks lie at other offsets.
class MixedLockTest : public MixedProcessTest, public ::testing::WithParamInterface<bool> {
protected:
    void SetUp() override {
        MixedProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        if (GetParam()) {
            TDataBase db("", "CUSTOMER");
            ASSERT_TRUE(db.Use());
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false))
                << db.LastError();
        }
        // Reopening the table shows which lock scheme the engine picks from the files as they now
        // are; a wrong one would make the offsets below point at bytes nobody locks.
        std::string error;
        auto file = DbfFile::Open("CUSTOMER.dbf", dbf::OpenMode::kShared, error);
        ASSERT_TRUE(file) << error;
        ASSERT_EQ(file->Scheme(),
                  GetParam() ? dbf::LockScheme::kStructuralIndex : dbf::LockScheme::kNoIndex);
        scheme = file->Scheme();
        record2 = DbfFile::RecordLockOffset(scheme, file->HeaderLength(), file->RecordLength(), 2);
        StartPeer(dir.path().string());
    }

    dbf::LockScheme scheme = dbf::LockScheme::kNoIndex;
    uint64_t record2 = 0;
};

TEST_P(MixedLockTest, WindowsRecordLockRefusesTheNativeSaveWhichWindowsReadsOnceFree) {
    ASSERT_EQ(peer->Ask("lockrecord CUSTOMER 2"), "locked");
    // The Windows lock is the one byte of record 2, as native programs see it.
    EXPECT_FALSE(ByteFree("CUSTOMER.dbf", record2));
    EXPECT_TRUE(ByteFree("CUSTOMER.dbf", record2 - 1));
    EXPECT_TRUE(ByteFree("CUSTOMER.dbf", record2 + 1));

    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    db.GoTo(2);
    db.FieldPut("CITY", Value("Native"));
    EXPECT_FALSE(db.Save()); // the question is answered Cancel
    EXPECT_EQ(prompter.questions, std::vector<std::string>{kRecordLockQuestion});
    // Four waits of 500 ms, two seconds in all; the parentheses matter, as braces would make the
    // two elements 4 and 500.
    EXPECT_EQ(prompter.waits, std::vector<int>(4, 500));
    // Reading is not held up by the peer's record lock, and the file still has the old city: the
    // edit lives only in db.
    EXPECT_EQ(Stored(2, "CITY"), "Zurich");

    ASSERT_EQ(peer->Ask("release"), "released");
    // db still holds the refused edit, so saving again writes it without another FieldPut.
    EXPECT_TRUE(db.Save()) << db.LastError();
    EXPECT_EQ(peer->Ask("get CUSTOMER 2 CITY"), "value Native");
    EXPECT_EQ(peer->Ask("get CUSTOMER 2 LAST"), "value adams");
}

TEST_P(MixedLockTest, NativeRecordLockRefusesTheWindowsSaveWhichNativeReadsOnceFree) {
    std::string error;
    auto holder = DbfFile::Open("CUSTOMER.dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(holder) << error;
    ASSERT_TRUE(holder->TryLockRecord(2));
    // A copy of the whole file, so that a refused save which altered anything, even the header,
    // would show.
    const std::string before = dbftest::FileBytes("CUSTOMER.dbf");
    EXPECT_EQ(peer->Ask("save CUSTOMER 2 VISITS 42"), std::string("refused|") +
                                                          kRecordLockQuestion +
                                                          "|500,500,500,500|Record Lock failed");
    EXPECT_EQ(dbftest::FileBytes("CUSTOMER.dbf"), before);
    // Another record is free.
    EXPECT_EQ(peer->Ask("save CUSTOMER 3 CITY Windows"), "saved");

    holder->UnlockRecord(2);
    EXPECT_EQ(peer->Ask("save CUSTOMER 2 VISITS 42"), "saved");
    EXPECT_EQ(Stored(2, "VISITS"), "42");
    EXPECT_EQ(Stored(3, "CITY"), "Windows");
    EXPECT_EQ(Stored(2, "LAST"), "adams");
    holder.reset();
    dbftest::ExpectDbfDumpAgrees("CUSTOMER.dbf");
}

TEST_P(MixedLockTest, HeaderLockOfEitherSideHoldsOffTheOthersAppend) {
    ASSERT_EQ(peer->Ask("lockheader CUSTOMER"), "locked");
    EXPECT_FALSE(ByteFree("CUSTOMER.dbf", DbfFile::HeaderLockOffset(scheme)));
    const std::string before = dbftest::FileBytes("CUSTOMER.dbf");
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        db.GoBottom();
        db.Skip();
        db.FieldPut("LAST", Value("Native"));
        EXPECT_FALSE(db.Save());
        EXPECT_NE(db.LastError().find("locked for appending"), std::string::npos) << db.LastError();
        EXPECT_EQ(dbftest::FileBytes("CUSTOMER.dbf"), before);
        ASSERT_EQ(peer->Ask("release"), "released");
        EXPECT_TRUE(db.Save()) << db.LastError();
        // Five people were stored, so the append becomes record 6; the refused attempt used up no
        // number.
        EXPECT_EQ(db.RecNo(), 6);
    }
    EXPECT_EQ(peer->Ask("get CUSTOMER 6 LAST"), "value Native");

    std::string error;
    auto holder = DbfFile::Open("CUSTOMER.dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(holder) << error;
    ASSERT_TRUE(holder->TryLockHeader());
    const std::string six = dbftest::FileBytes("CUSTOMER.dbf");
    // Record 0 asks the peer for a new record, which needs the header lock held here.
    std::string refused = peer->Ask("save CUSTOMER 0 LAST Windows");
    EXPECT_EQ(refused.rfind("refused|", 0), 0u) << refused;
    EXPECT_NE(refused.find("locked for appending"), std::string::npos) << refused;
    EXPECT_EQ(dbftest::FileBytes("CUSTOMER.dbf"), six);
    holder->UnlockHeader();
    EXPECT_EQ(peer->Ask("save CUSTOMER 0 LAST Windows"), "saved");
    EXPECT_EQ(Stored(7, "LAST"), "Windows");
    holder.reset();
    dbftest::ExpectDbfDumpAgrees("CUSTOMER.dbf");
}

// Bool() runs each test of the fixture twice, with false and true, and the lambda turns the
// parameter into the name shown.
INSTANTIATE_TEST_SUITE_P(Schemes, MixedLockTest, ::testing::Bool(), [](const auto& info) {
    return info.param ? "StructuralIndex" : "NoIndex";
});

// CUSTOMER.cdx with BYCITY and CUST1 built natively, then a change to record 1 that the next
// rebuild of CUST1 takes in (by UPPER(LAST) then 1 2 4 5 3). The peer runs in the folder.
class MixedIndexLockTest : public MixedProcessTest {
protected:
    void SetUp() override {
        MixedProcessTest::SetUp();
        if (IsSkipped() || HasFatalFailure())
            return;
        {
            TDataBase db("", "CUSTOMER");
            ASSERT_TRUE(db.Use());
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY", false)) << db.LastError();
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false))
                << db.LastError();
            // Save leaves the tags as they were: CUST1 still lists record 1 third, under its old
            // key MILLER. That stale order lets a test tell a refused rebuild from one that ran,
            // which moves AARON to the front. BYCITY does not depend on LAST and keeps its order.
            db.GoTo(1);
            db.FieldPut("LAST", Value("Aaron"));
            ASSERT_TRUE(db.Save()) << db.LastError();
        }
        ASSERT_EQ(NativeTags(), "tags BYCITY=3,1,5,4,2 CUST1=2,4,1,5,3");
        before = dbftest::FileBytes("CUSTOMER.cdx");
        StartPeer(dir.path().string());
    }

    // Every tag of the file as both sides and the independent reader see it, and both sides'
    // integrity checks.
    void ExpectBothRead(const std::string& tags, const std::string& byCity,
                        const std::string& cust1) {
        // The same orders are read in several ways, since an index could look right to the engine
        // that wrote it and to no other.
        EXPECT_EQ(NativeTags(), tags);
        EXPECT_EQ(peer->Ask("tags CUSTOMER"), tags);
        EXPECT_EQ(dbf::CheckCdxFile("CUSTOMER.cdx", 5), "");
        EXPECT_EQ(peer->Ask("check CUSTOMER"), "sound");
        EXPECT_EQ(IndexDumpOrder("BYCITY"), byCity);
        EXPECT_EQ(IndexDumpOrder("CUST1"), cust1);
    }

    std::string before;
};

// The question names the table, the error the tag and the file. Both sides must give these exact
// texts, as the peer's whole reply is compared.
const char* const kIndexQuestion = "Select an option|Unable to open CUSTOMER. Retry?";
const char* const kIndexLocked =
    "The index CUST1 could not be saved: CUSTOMER.cdx is locked by another program";

TEST_F(MixedIndexLockTest, WindowsIndexLockRefusesTheNativeRebuildWhichWindowsReadsOnceFree) {
    ASSERT_EQ(peer->Ask("lockindex CUSTOMER"), "locked");
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        // The rebuild has to get its lock before it writes: with the byte held by the peer it
        // gives up, and the index stays byte for byte as it was.
        EXPECT_FALSE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
        EXPECT_EQ(db.LastError(), kIndexLocked);
        EXPECT_EQ(prompter.questions, std::vector<std::string>{kIndexQuestion});
        EXPECT_EQ(prompter.waits, std::vector<int>(4, 500));
        EXPECT_TRUE(prompter.alerts.empty());
        EXPECT_EQ(dbftest::FileBytes("CUSTOMER.cdx"), before);
    }
    ASSERT_EQ(peer->Ask("release"), "released");
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    }
    // Only CUST1 is rebuilt: Aaron brings record 1 to the front, 1,2,4,5,3, while BYCITY must keep
    // its order.
    ExpectBothRead("tags BYCITY=3,1,5,4,2 CUST1=1,2,4,5,3", "3,1,5,4,2", "1,2,4,5,3");
}

TEST_F(MixedIndexLockTest, NativeIndexLockRefusesTheWindowsRebuildWhichNativeReadsOnceFree) {
    dbf::OpenResult held =
        dbf::Files().Open("CUSTOMER.cdx", dbf::Access::kReadWrite, dbf::Share::kShared);
    ASSERT_TRUE(held.file) << held.error;
    ASSERT_TRUE(held.file->TryLock(dbf::kCdxLockOffset, 1, dbf::LockKind::kWrite));
    EXPECT_EQ(peer->Ask("index CUSTOMER CUST1 UPPER(LAST)"),
              std::string("refused|") + kIndexQuestion + "|500,500,500,500|" + kIndexLocked);
    EXPECT_EQ(dbftest::FileBytes("CUSTOMER.cdx"), before);

    // Only the lock is given up; the file stays open, so the next line also shows that an open
    // handle alone does not stop a rebuild.
    held.file->Unlock(dbf::kCdxLockOffset, 1);
    EXPECT_EQ(peer->Ask("index CUSTOMER CUST1 UPPER(LAST)"), "indexed");
    held.file.reset();
    ExpectBothRead("tags BYCITY=3,1,5,4,2 CUST1=1,2,4,5,3", "3,1,5,4,2", "1,2,4,5,3");
}

// Other xBase programs read the index under a read lock of the same byte: a Windows reader
// shares it with native ones and holds off the native rebuild, and a native rebuild's lock
// holds off Windows readers of that byte alone.
TEST_F(MixedIndexLockTest, ReadLocksOfTheIndexAreSharedAndHoldOffTheRebuild) {
    const uint64_t at = dbf::kCdxLockOffset;
    ASSERT_EQ(peer->Ask("lock CUSTOMER.cdx " + std::to_string(at) + " r"), "locked");
    {
        dbf::OpenResult mine =
            dbf::Files().Open("CUSTOMER.cdx", dbf::Access::kReadWrite, dbf::Share::kUnlocked);
        ASSERT_TRUE(mine.file) << mine.error;
        EXPECT_TRUE(mine.file->TryLock(at, 1, dbf::LockKind::kRead)); // readers share it
        // Given back so that the peer's read lock is the only one that can refuse the rebuild
        // below.
        mine.file->Unlock(at, 1);
    }
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        // The rebuild needs a write lock, which even a reader's lock excludes.
        EXPECT_FALSE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
        EXPECT_EQ(prompter.questions, std::vector<std::string>{kIndexQuestion});
        EXPECT_EQ(dbftest::FileBytes("CUSTOMER.cdx"), before);
    }
    ASSERT_EQ(peer->Ask("release"), "released");

    dbf::OpenResult held =
        dbf::Files().Open("CUSTOMER.cdx", dbf::Access::kReadWrite, dbf::Share::kShared);
    ASSERT_TRUE(held.file) << held.error;
    ASSERT_TRUE(held.file->TryLock(at, 1, dbf::LockKind::kWrite));
    EXPECT_EQ(peer->Ask("lock CUSTOMER.cdx " + std::to_string(at) + " r"), "busy");
    // The peer opens the file again for each lock command and keeps it until release, so this lock
    // stays held while the last line asks for another byte.
    EXPECT_EQ(peer->Ask("lock CUSTOMER.cdx " + std::to_string(at - 1) + " w"), "locked");
    held.file->Unlock(at, 1);
    EXPECT_EQ(peer->Ask("lock CUSTOMER.cdx " + std::to_string(at) + " r"), "locked");
}

TEST_F(MixedProcessTest, TagsBuiltByEitherSideReadIntactOnTheOther) {
    StartPeer(dir.path().string());
    ASSERT_EQ(peer->Ask("index CUSTOMER BYCITY CITY"), "indexed");
    ASSERT_EQ(peer->Ask("index CUSTOMER CUST1 UPPER(LAST)"), "indexed");
    // UPPER puts adams (2) before Becker (4), Miller (1), O'Neil (5) and Zhang (3); in plain byte
    // order the lower-case a would sort last.
    EXPECT_EQ(NativeTags(), "tags BYCITY=3,1,5,4,2 CUST1=2,4,1,5,3");
    EXPECT_EQ(IndexDumpOrder("CUST1"), "2,4,1,5,3");
    EXPECT_EQ(IndexDumpOrder("BYCITY"), "3,1,5,4,2");
    {
        // The native engine opens the Windows-built index as the table's structural one.
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        db.GoTo(1);
        db.FieldPut("LAST", Value("Aaron"));
        ASSERT_TRUE(db.Save()) << db.LastError();
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    }
    EXPECT_EQ(peer->Ask("tags CUSTOMER"), "tags BYCITY=3,1,5,4,2 CUST1=1,2,4,5,3");
    EXPECT_EQ(peer->Ask("tags CUSTOMER"), NativeTags());
    // And the other way round: Windows rebuilds CUST1 after a change of its own.
    ASSERT_EQ(peer->Ask("save CUSTOMER 3 LAST Able"), "saved");
    ASSERT_EQ(peer->Ask("index CUSTOMER CUST1 UPPER(LAST)"), "indexed");
    // AARON (1), ABLE (3), ADAMS (2), BECKER (4), O'NEIL (5): the order takes in the change each
    // side made. The cities are unchanged, so BYCITY is too.
    EXPECT_EQ(NativeTags(), "tags BYCITY=3,1,5,4,2 CUST1=1,3,2,4,5");
    EXPECT_EQ(IndexDumpOrder("CUST1"), "1,3,2,4,5");
    EXPECT_EQ(IndexDumpOrder("BYCITY"), "3,1,5,4,2");
}

TEST_F(MixedProcessTest, FolderAndTableNamesWithUmlautsAndBlanksOpenOnBoth) {
    // The literal is split before fung because a hex escape takes every hex digit that follows it,
    // and f is one: unsplit, the escape would no longer mean the single byte BC.
    const std::string table = "Tabellen f\xC3\xBCr Pr\xC3\xBC"
                              "fung/Kunden Liste";
    // std::filesystem gets a path converted from UTF-8, while the engine and the peer are handed
    // the UTF-8 name itself.
    std::filesystem::create_directory(dbf::PathFromUtf8("Tabellen f\xC3\xBCr Pr\xC3\xBC"
                                                        "fung"));
    std::filesystem::copy_file("CUSTOMER.dbf", dbf::PathFromUtf8(table + ".dbf"));
    StartPeer(dir.path().string());
    EXPECT_EQ(peer->Ask("get \"" + table + "\" 1 LAST"), "value Miller");
    EXPECT_EQ(peer->Ask("save \"" + table + "\" 1 CITY Windows"), "saved");
    EXPECT_EQ(peer->Ask("index \"" + table + "\" CUST1 UPPER(LAST)"), "indexed");

    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open(table + ".cdx")) << reader.Error();
    // FindTag's result is dereferenced below, so a missing tag has to end the test here.
    ASSERT_TRUE(reader.FindTag("CUST1"));
    std::vector<dbf::CdxEntry> entries;
    ASSERT_TRUE(reader.ReadEntries(*reader.FindTag("CUST1"), &entries)) << reader.Error();
    ASSERT_EQ(entries.size(), 5u);
    EXPECT_EQ(entries.front().recno, 2u);
    TDataBase db("", table);
    ASSERT_TRUE(db.Use()) << db.LastError();
    db.GoTo(1);
    // CITY is 15 wide: the 7 letters of Windows are followed by 8 blanks, which AsText keeps.
    EXPECT_EQ(db.FieldGet("CITY").AsText(), "Windows" + std::string(8, ' '));
}

} // namespace
