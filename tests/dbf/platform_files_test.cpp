// The platform's file system under the engine, the same tests on every build: shared and
// exclusive opens exclude each other, byte locks of two opens of one file exclude each other,
// and names with umlauts and blanks reach the right file.
#include "dbf/cdx_file.h"
#include "dbf/dbf_file.h"
#include "dbf/file_io.h"
#include "dbf/tdatabase.h"
#include "dbf/utf8_path.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dbf::Access;
using dbf::FileFailure;
using dbf::LockKind;
using dbf::Share;

// The literal is split because a hex escape takes in every hex digit that follows, and the f of
// "fung" is one.
const char* const kFolder = "Tabellen f\xC3\xBCr Pr\xC3\xBC"
                            "fung";
const char* const kTable = "Kunden Liste";

// Gives each test a fresh table whose folder and file names hold blanks, the folder's umlauts too.
// The tests use full paths and do not depend on the current directory.
class PlatformFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The engine takes names as UTF-8 strings, while std::filesystem may read a plain string
        // in another encoding on Windows. Every crossing between the two therefore goes through
        // PathFromUtf8 or Utf8FromPath.
        std::filesystem::create_directory(dir.path() / dbf::PathFromUtf8(kFolder));
        folder = dbf::Utf8FromPath(dir.path()) + "/" + kFolder;
        table = folder + "/" + kTable;
        ASSERT_TRUE(dbf::CreateTable(table, {{"LAST", 'C', 12, 0}}));
    }
    dbf::OpenResult Open(Share share) {
        return dbf::PlatformFileSystem().Open(table + ".dbf", Access::kReadWrite, share);
    }

    // The order matters: members are destroyed from last to first, so the scope goes before the
    // prompter it was given, and the folder goes last.
    testsupport::TempDir dir;
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope{prompter};
    std::string folder;
    std::string table;
};

TEST_F(PlatformFilesTest, SharedAndExclusiveOpensExcludeEachOther) {
    struct {
        Share first, second;
        bool second_opens;
    } cases[] = {
        {Share::kShared, Share::kShared, true},
        {Share::kShared, Share::kExclusive, false},
        {Share::kExclusive, Share::kShared, false},
        {Share::kExclusive, Share::kExclusive, false},
    };
    for (const auto& c : cases) {
        dbf::OpenResult first = Open(c.first);
        ASSERT_TRUE(first.file) << first.error;
        dbf::OpenResult second = Open(c.second);
        EXPECT_EQ(second.file != nullptr, c.second_opens);
        if (!c.second_opens) {
            EXPECT_EQ(second.failure, FileFailure::kBusy) << second.error;
            EXPECT_FALSE(second.error.empty());
        }
        // After a refused open this pointer is already null and the reset does nothing. The first
        // file must be closed before the check below, since an exclusive user would still refuse
        // it.
        second.file.reset();
        first.file.reset();
        // Once the first user is gone the file is free again.
        EXPECT_TRUE(Open(c.second).file);
    }
}

TEST_F(PlatformFilesTest, FailedOpensSayWhyInTheSystemsWords) {
    dbf::FileSystem& files = dbf::PlatformFileSystem();
    // The second case shows that creating a file does not create its missing folder: the failure
    // is kMissing even with kCreateNew.
    struct {
        std::string path;
        dbf::Creation creation;
        FileFailure failure;
    } cases[] = {
        {folder + "/Fehlt.dbf", dbf::Creation::kOpenExisting, FileFailure::kMissing},
        {folder + "/Fehlt/Kunden.dbf", dbf::Creation::kCreateNew, FileFailure::kMissing},
        {table + ".dbf", dbf::Creation::kCreateNew, FileFailure::kExists},
        {folder, dbf::Creation::kOpenExisting, FileFailure::kNotAFile},
    };
    for (const auto& c : cases) {
        dbf::OpenResult r = files.Open(c.path, Access::kReadWrite, Share::kShared, c.creation);
        EXPECT_FALSE(r.file) << c.path;
        EXPECT_EQ(r.failure, c.failure) << c.path << ": " << r.error;
        EXPECT_FALSE(r.error.empty()) << c.path;
        EXPECT_EQ(r.error.find("system error"), std::string::npos)
            << r.error; // a text, not a number
    }
}

TEST_F(PlatformFilesTest, ByteLocksOfTwoOpensExcludeEachOtherAndNothingElse) {
    // Both opens are in one process, so the locks must belong to the open file. Classic POSIX
    // record locks belong to the process and would never conflict here.
    dbf::OpenResult a = Open(Share::kShared);
    dbf::OpenResult b = Open(Share::kShared);
    ASSERT_TRUE(a.file && b.file);
    const uint64_t at = 0x7FFFFFFE;
    std::string why = "unset";
    ASSERT_TRUE(a.file->TryLock(at, 1, LockKind::kWrite, &why));
    EXPECT_EQ(why, "");
    // Set again so that the empty string below can only come from the refused call.
    why = "unset";
    EXPECT_FALSE(b.file->TryLock(at, 1, LockKind::kRead, &why));
    EXPECT_EQ(why, ""); // in the way, not a system failure
    EXPECT_TRUE(b.file->TryLock(at - 1, 1, LockKind::kWrite));
    // Taking a held byte again changes its kind: now others may read-lock it too.
    ASSERT_TRUE(a.file->TryLock(at, 1, LockKind::kRead));
    EXPECT_TRUE(b.file->TryLock(at, 1, LockKind::kRead));
    // Whether a still has its read lock after this refusal is not asked; the next attempt takes
    // the write lock once b has let go.
    EXPECT_FALSE(a.file->TryLock(at, 1, LockKind::kWrite)); // b reads it
    b.file->Unlock(at, 1);
    EXPECT_TRUE(a.file->TryLock(at, 1, LockKind::kWrite));
    // One unlock of a range frees every lock held inside it.
    b.file->Unlock(0, at + 1);
    a.file->Unlock(at, 1);
    // Asking for both bytes at once succeeds only if b's lock on at - 1 and a's lock on at are
    // gone. Since a and b are still open, the unlocks must have freed them, not a close.
    dbf::OpenResult c = Open(Share::kShared);
    EXPECT_TRUE(c.file->TryLock(at - 1, 2, LockKind::kWrite));
}

TEST_F(PlatformFilesTest, TableWithUmlautsAndBlanksInItsPathIsWrittenIndexedAndReadBack) {
    {
        dbf::TDataBase db("", table);
        ASSERT_TRUE(db.Use()) << db.LastError();
        for (const char* name : {"M\xC3\xBCller", "Adams"}) {
            // Skipping past the last record leads to a new one, which Save appends. Müller becomes
            // record 1 and Adams record 2.
            db.GoBottom();
            db.Skip();
            db.FieldPut("LAST", dbf::Value(name));
            ASSERT_TRUE(db.Save()) << db.LastError();
        }
        ASSERT_TRUE(db.CreateIndex(table, "CUST1", "UPPER(LAST)", false)) << db.LastError();
        EXPECT_TRUE(dbftest::TableSound(db));
    }
    EXPECT_TRUE(std::filesystem::exists(dir.path() / dbf::PathFromUtf8(kFolder) /
                                        dbf::PathFromUtf8(std::string(kTable) + ".cdx")));
    std::string error;
    auto file = dbf::DbfFile::Open(table + ".dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(file) << error;
    EXPECT_EQ(file->Scheme(), dbf::LockScheme::kStructuralIndex); // its index found beside it
    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open(table + ".cdx")) << reader.Error();
    std::vector<dbf::CdxEntry> entries;
    ASSERT_TRUE(reader.FindTag("CUST1"));
    ASSERT_TRUE(reader.ReadEntries(*reader.FindTag("CUST1"), &entries));
    ASSERT_EQ(entries.size(), 2u);
    // Entries come in key order, not record order: ADAMS sorts before the other key, so record 2
    // is first.
    EXPECT_EQ(entries[0].recno, 2u);

    dbf::TDataBase db("", table);
    ASSERT_TRUE(db.Use()) << db.LastError();
    db.GoTo(1);
    // The padding is counted in stored bytes, where the umlaut takes one: 6 letters and 6 blanks
    // fill the 12 bytes. As UTF-8 the same text is 13 bytes long.
    EXPECT_EQ(db.FieldGet("LAST").AsText(), "M\xC3\xBCller      ");
}

} // namespace
