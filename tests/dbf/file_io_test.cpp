// The contract of the platform's file system as the engine relies on it: how opens fail, the
// share modes, byte-range locks between two open files, and whole reads and writes.
#include "dbf/file_io.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>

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

// Three open files of one file, each holding locks of its own: the one whose lock changes kind,
// a writer that tries for the range, and a third.
class FileLockChangeTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        dbftest::WriteBytes("F", "abc");
        for (auto* file : {&holder, &writer, &third}) {
            *file = Fs().Open("F", Access::kReadWrite, Share::kShared).file;
            ASSERT_TRUE(*file);
        }
    }

    static constexpr uint64_t at = 0x7FFFFFFE;
    testsupport::TempDir dir;
    std::unique_ptr<dbf::File> holder, writer, third;
};

// A write lock turned into a read lock lets other readers in and keeps writers out; it is
// never free on the way, so a writer trying all the while never gets in and the change never
// fails. Letting it go frees it.
TEST_F(FileLockChangeTest, AWriteLockTurnedIntoAReadLockIsNeverFreeOnTheWay) {
    auto& reader = third;
    ASSERT_TRUE(holder->TryLock(at, 1, LockKind::kWrite));
    EXPECT_FALSE(reader->TryLock(at, 1, LockKind::kRead));
    std::string why = "unset";
    EXPECT_TRUE(holder->TryLock(at, 1, LockKind::kRead, &why));
    EXPECT_EQ(why, "");
    EXPECT_TRUE(reader->TryLock(at, 1, LockKind::kRead));
    EXPECT_FALSE(writer->TryLock(at, 1, LockKind::kWrite));
    reader->Unlock(at, 1);
    EXPECT_FALSE(writer->TryLock(at, 1, LockKind::kWrite)); // the holder's read lock is left
    holder->Unlock(at, 1);
    ASSERT_TRUE(writer->TryLock(at, 1, LockKind::kWrite));
    writer->Unlock(at, 1);

    // The writer tries without pause while the holder takes the write lock, turns it into a
    // read lock and lets go, over and over.
    std::atomic<bool> done = false;
    std::atomic<int> writer_in_while_held = 0;
    std::atomic<bool> held = false;
    std::thread rival([&] {
        while (!done) {
            if (writer->TryLock(at, 1, LockKind::kWrite)) {
                if (held)
                    ++writer_in_while_held;
                writer->Unlock(at, 1);
            }
        }
    });
    int failed_changes = 0, rounds = 0;
    for (int i = 0; i < 3000; ++i) {
        if (!holder->TryLock(at, 1, LockKind::kWrite))
            continue;
        ++rounds;
        held = true;
        if (!holder->TryLock(at, 1, LockKind::kRead))
            ++failed_changes;
        held = false;
        holder->Unlock(at, 1);
    }
    done = true;
    rival.join();
    EXPECT_GT(rounds, 0);
    EXPECT_EQ(failed_changes, 0);
    EXPECT_EQ(writer_in_while_held, 0);
}

// A read lock whose change to a write lock is refused is still held, or the refusal says that
// it is lost: a writer trying all the while may get in where the change cannot be made at once.
TEST_F(FileLockChangeTest, AReadLockThatCannotBecomeAWriteLockStaysOrTheRefusalSaysItIsLost) {
    auto& probe = third;
    std::atomic<bool> done = false, pause = false, paused = false;
    std::thread rival([&] {
        while (!done) {
            if (pause) {
                paused = true;
                while (pause)
                    std::this_thread::yield();
                paused = false;
            }
            if (writer->TryLock(at, 1, LockKind::kWrite))
                writer->Unlock(at, 1);
        }
    });
    int refused = 0, lost_unsaid = 0;
    for (int i = 0; i < 3000; ++i) {
        if (!holder->TryLock(at, 1, LockKind::kRead))
            continue;
        std::string why;
        if (!holder->TryLock(at, 1, LockKind::kWrite, &why)) {
            ++refused;
            pause = true;
            while (!paused)
                std::this_thread::yield();
            // With the writer still, the probe gets a write lock only where the holder has none.
            const bool lost = probe->TryLock(at, 1, LockKind::kWrite);
            probe->Unlock(at, 1);
            if (lost && why.empty())
                ++lost_unsaid;
            pause = false;
            while (paused)
                std::this_thread::yield();
        }
        holder->Unlock(at, 1);
    }
    done = true;
    rival.join();
#ifdef _WIN32
    // Windows lets the read lock go to ask for the write lock, so the writer often wins; a
    // POSIX lock changes its kind in one step and is seldom refused here.
    EXPECT_GT(refused, 0);
#endif
    EXPECT_EQ(lost_unsaid, 0);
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
