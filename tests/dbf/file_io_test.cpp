// The contract of the platform's file system as the engine relies on it: how opens fail, the
// share modes, byte-range locks between two open files, and whole reads and writes.
#include "dbf/file_io.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using dbf::Access;
using dbf::Creation;
using dbf::FileFailure;
using dbf::LockKind;
using dbf::Share;

dbf::FileSystem& Fs() {
    return dbf::PlatformFileSystem();
}

TEST(FileIoTest, OpenFailuresSayWhichKind) {
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("F", "abc");
    std::filesystem::create_directory("D");
    struct Case {
        const char* what;
        std::string path;
        Creation creation;
        FileFailure failure;
    } cases[] = {
        {"missing", "NONE", Creation::kOpenExisting, FileFailure::kMissing},
        {"name taken", "F", Creation::kCreateNew, FileFailure::kExists},
        {"a folder", "D", Creation::kOpenExisting, FileFailure::kNotAFile},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        dbf::OpenResult r = Fs().Open(c.path, Access::kReadOnly, Share::kUnlocked, c.creation);
        EXPECT_FALSE(r.file);
        EXPECT_EQ(r.failure, c.failure);
        EXPECT_FALSE(r.error.empty());
    }
    EXPECT_EQ(dbftest::FileBytes("F"), "abc");
}

TEST(FileIoTest, ExclusiveAndSharedOpensExcludeEachOther) {
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("F", "abc");
    struct Case {
        Share first, second;
        bool second_opens;
    } cases[] = {{Share::kShared, Share::kShared, true},
                 {Share::kShared, Share::kExclusive, false},
                 {Share::kExclusive, Share::kShared, false},
                 {Share::kExclusive, Share::kExclusive, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.first) * 10 + int(c.second));
        dbf::OpenResult a = Fs().Open("F", Access::kReadWrite, c.first);
        ASSERT_TRUE(a.file) << a.error;
        dbf::OpenResult b = Fs().Open("F", Access::kReadWrite, c.second);
        EXPECT_EQ(b.file != nullptr, c.second_opens);
        if (!c.second_opens) {
            EXPECT_EQ(b.failure, FileFailure::kBusy);
            // Nor does an open that would empty the file touch the other user's bytes.
            dbf::OpenResult c2 =
                Fs().Open("F", Access::kReadWrite, c.second, Creation::kCreateOrTruncate);
            EXPECT_EQ(c2.failure, FileFailure::kBusy);
            a.file.reset(); // an exclusive user keeps even readers out
            EXPECT_EQ(dbftest::FileBytes("F"), "abc");
        }
    }
}

TEST(FileIoTest, AnOpenFileKnowsWhetherANameStillNamesIt) {
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("F", "abc");
    auto f = Fs().Open("F", Access::kReadWrite, Share::kShared).file;
    ASSERT_TRUE(f);
    EXPECT_TRUE(f->SameFileAs("F"));
    ASSERT_EQ(Fs().Rename("F", "G"), "");
    EXPECT_FALSE(f->SameFileAs("F")); // the name is gone
    EXPECT_TRUE(f->SameFileAs("G"));
    dbftest::WriteBytes("F", "abc"); // another file with the same bytes at the old name
    EXPECT_FALSE(f->SameFileAs("F"));
#ifndef _WIN32 // Windows keeps a deleted file's name until its last handle closes
    ASSERT_EQ(Fs().Remove("G"), "");
    EXPECT_FALSE(f->SameFileAs("G"));
#endif
}

TEST(FileIoTest, ByteLocksOfTwoOpenFilesConflictAsReadAndWriteLocks) {
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("F", "abc");
    struct Case {
        LockKind held, wanted;
        uint64_t at;
        bool taken;
    } cases[] = {{LockKind::kRead, LockKind::kRead, 0x7FFFFFFE, true},
                 {LockKind::kRead, LockKind::kWrite, 0x7FFFFFFE, false},
                 {LockKind::kWrite, LockKind::kRead, 0x7FFFFFFE, false},
                 {LockKind::kWrite, LockKind::kWrite, 0x7FFFFFFE, false},
                 {LockKind::kWrite, LockKind::kWrite, 0x7FFFFFFD, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.held) * 10 + int(c.wanted));
        auto a = Fs().Open("F", Access::kReadWrite, Share::kShared).file;
        auto b = Fs().Open("F", Access::kReadWrite, Share::kShared).file;
        ASSERT_TRUE(a && b);
        ASSERT_TRUE(a->TryLock(0x7FFFFFFE, 1, c.held));
        std::string why = "unset";
        EXPECT_EQ(b->TryLock(c.at, 1, c.wanted, &why), c.taken);
        EXPECT_EQ(why, ""); // a conflict is no error
        a->Unlock(0x7FFFFFFE, 1);
        EXPECT_TRUE(b->TryLock(0x7FFFFFFE, 1, LockKind::kWrite));
    }
}

TEST(FileIoTest, ReadsAreWholeOrFailAndWritesSyncAndTruncate) {
    testsupport::TempDir dir;
    dir.Enter();
    auto f = Fs().Open("F", Access::kReadWrite, Share::kUnlocked, Creation::kCreateOrTruncate).file;
    ASSERT_TRUE(f);
    EXPECT_EQ(f->WriteAt(2, "xyz", 3), "");
    EXPECT_EQ(f->Sync(), "");
    uint64_t size = 0;
    EXPECT_EQ(f->Size(size), "");
    EXPECT_EQ(size, 5u);
    char buf[5];
    EXPECT_EQ(f->ReadAt(0, buf, 5), "");
    EXPECT_EQ(std::string(buf, 5), std::string("\0\0xyz", 5));
    EXPECT_NE(f->ReadAt(3, buf, 5), ""); // past the end
    EXPECT_EQ(f->Truncate(3), "");
    EXPECT_EQ(dbftest::FileBytes("F"), std::string("\0\0x", 3));

    auto ro = Fs().Open("F", Access::kReadOnly, Share::kUnlocked).file;
    ASSERT_TRUE(ro);
    EXPECT_NE(ro->WriteAt(0, "q", 1), ""); // the system's reason for a read-only handle
    EXPECT_EQ(dbftest::FileBytes("F"), std::string("\0\0x", 3));
}

TEST(FileIoTest, RenameReplacesAndRemoveDeletes) {
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("A", "new");
    dbftest::WriteBytes("B", "old");
    EXPECT_EQ(Fs().Rename("A", "B"), "");
    EXPECT_FALSE(Fs().Exists("A"));
    EXPECT_EQ(dbftest::FileBytes("B"), "new");
    EXPECT_EQ(Fs().Remove("B"), "");
    EXPECT_FALSE(Fs().Exists("B"));
    EXPECT_NE(Fs().Remove("B"), "");
    EXPECT_NE(Fs().Rename("A", "B"), "");
}

} // namespace
