// Two processes on one table: a child takes the one-byte fcntl locks at the offsets xBase
// programs with compound indexes use, as such a program would, and our saves and appends
// respect them.
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dbf::DbfFile;
using dbf::LockScheme;
using dbf::TDataBase;
using dbf::Value;

// A child process that opens `path`, takes a classic write lock on one byte at `offset`,
// optionally writes `patch` at `patch_at` under it, reports "L" and holds the lock until the
// parent says go; then it closes the file (which drops the lock) and reports "U".
class ForeignLocker {
public:
    ForeignLocker(const std::string& path, uint64_t offset, std::string patch = "",
                  uint64_t patch_at = 0) {
        if (pipe(to_child_) != 0 || pipe(from_child_) != 0)
            return;
        pid_ = fork();
        if (pid_ == 0) {
            int fd = open(path.c_str(), O_RDWR);
            struct flock fl {};
            fl.l_type = F_WRLCK;
            fl.l_whence = SEEK_SET;
            fl.l_start = static_cast<off_t>(offset);
            fl.l_len = 1;
            char ok = fd >= 0 && fcntl(fd, F_SETLK, &fl) == 0 ? 'L' : 'E';
            if (ok == 'L' && !patch.empty() &&
                (pwrite(fd, patch.data(), patch.size(), static_cast<off_t>(patch_at)) !=
                     static_cast<ssize_t>(patch.size()) ||
                 fsync(fd) != 0))
                ok = 'E';
            (void)!write(from_child_[1], &ok, 1);
            char go;
            (void)!read(to_child_[0], &go, 1);
            close(fd);
            char done = 'U';
            (void)!write(from_child_[1], &done, 1);
            _exit(0);
        }
        char state = 0;
        if (read(from_child_[0], &state, 1) == 1)
            locked_ = state == 'L';
    }
    ~ForeignLocker() {
        Release();
        if (pid_ > 0)
            waitpid(pid_, nullptr, 0);
        for (int fd : {to_child_[0], to_child_[1], from_child_[0], from_child_[1]})
            close(fd);
    }
    bool Locked() const { return locked_; }
    // Tells the child to let go and waits until it has.
    void Release() {
        if (!locked_)
            return;
        char go = 'G', done = 0;
        (void)!write(to_child_[1], &go, 1);
        (void)!read(from_child_[0], &done, 1);
        locked_ = false;
    }

private:
    int to_child_[2] = {-1, -1};
    int from_child_[2] = {-1, -1};
    pid_t pid_ = -1;
    bool locked_ = false;
};

// Whether another process finds byte `offset` of `path` write-locked.
bool ByteLockedForOthers(const std::string& path, uint64_t offset) {
    int result[2];
    if (pipe(result) != 0)
        return false;
    pid_t pid = fork();
    if (pid == 0) {
        int fd = open(path.c_str(), O_RDWR);
        struct flock fl {};
        fl.l_type = F_WRLCK;
        fl.l_whence = SEEK_SET;
        fl.l_start = static_cast<off_t>(offset);
        fl.l_len = 1;
        char answer = fd >= 0 && fcntl(fd, F_GETLK, &fl) == 0 && fl.l_type != F_UNLCK ? 'Y' : 'N';
        (void)!write(result[1], &answer, 1);
        _exit(0);
    }
    char answer = 'N';
    (void)!read(result[0], &answer, 1);
    waitpid(pid, nullptr, 0);
    close(result[0]);
    close(result[1]);
    return answer == 'Y';
}

class LockTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        ASSERT_TRUE(dbf::CreateTable("SHARED", {{"NAME", 'C', 10, 0}, {"COUNT", 'N', 6, 0}}));
        TDataBase db("", "SHARED");
        ASSERT_TRUE(db.Use());
        for (int i = 1; i <= 3; ++i) {
            db.GoBottom();
            db.Skip();
            db.FieldPut("NAME", Value("row" + std::to_string(i)));
            ASSERT_TRUE(db.Save());
        }
        std::string error;
        auto file = DbfFile::Open("SHARED.dbf", dbf::OpenMode::kShared, error);
        ASSERT_TRUE(file) << error;
        header_length = file->HeaderLength();
        record_length = file->RecordLength();
    }
    uint64_t RecordLock(uint32_t n) const {
        return 0x40000000 + header_length + uint64_t(n - 1) * record_length;
    }
    Value Stored(long recno, const char* field) {
        TDataBase other("", "SHARED");
        EXPECT_TRUE(other.Use());
        other.GoTo(recno);
        return other.FieldGet(field);
    }

    testsupport::TempDir dir;
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope{prompter};
    uint16_t header_length = 0;
    uint16_t record_length = 0;
};

TEST_F(LockTest, LockOffsetsAreTheListedOnes) {
    EXPECT_EQ(DbfFile::RecordLockOffset(LockScheme::kNoIndex, 97, 17, 1), 0x40000000u + 97);
    EXPECT_EQ(DbfFile::RecordLockOffset(LockScheme::kNoIndex, 97, 17, 5), 0x40000000u + 97 + 68);
    EXPECT_EQ(DbfFile::HeaderLockOffset(LockScheme::kNoIndex), 0x40000000u);
    EXPECT_EQ(DbfFile::RecordLockOffset(LockScheme::kStructuralIndex, 97, 17, 5), 0x7FFFFFF9u);
    EXPECT_EQ(DbfFile::HeaderLockOffset(LockScheme::kStructuralIndex), 0x7FFFFFFEu);

    // Our lock covers exactly its one byte, as another process sees it.
    std::string error;
    auto file = DbfFile::Open("SHARED.dbf", dbf::OpenMode::kShared, error);
    ASSERT_TRUE(file->TryLockRecord(2));
    EXPECT_TRUE(ByteLockedForOthers("SHARED.dbf", RecordLock(2)));
    EXPECT_FALSE(ByteLockedForOthers("SHARED.dbf", RecordLock(2) - 1));
    EXPECT_FALSE(ByteLockedForOthers("SHARED.dbf", RecordLock(2) + 1));
    file->UnlockRecord(2);
    EXPECT_FALSE(ByteLockedForOthers("SHARED.dbf", RecordLock(2)));
}

TEST_F(LockTest, SaveWaitsForTheOtherProgramsRecordLockAndLosesNoUpdate) {
    TDataBase db("", "SHARED");
    ASSERT_TRUE(db.Use());
    db.GoTo(2);
    // The other program changes COUNT of record 2 under its lock; we change NAME.
    const uint64_t count_at = header_length + record_length + 11;
    ForeignLocker other("SHARED.dbf", RecordLock(2), "    42", count_at);
    ASSERT_TRUE(other.Locked());
    prompter.answers = {true};
    prompter.on_question = [&] {
        EXPECT_EQ(Stored(2, "NAME").AsText(), "row2      "); // nothing written while locked
        other.Release();
    };
    db.FieldPut("NAME", Value("ours"));
    EXPECT_TRUE(db.Save()) << db.LastError();
    EXPECT_EQ(prompter.waits, std::vector<int>(4, 500));
    EXPECT_EQ(prompter.questions,
              std::vector<std::string>{"Select an option|Record Lock failed. Retry?"});
    EXPECT_EQ(Stored(2, "NAME").AsText(), "ours      ");
    EXPECT_EQ(Stored(2, "COUNT").AsNumber(), 42);
}

TEST_F(LockTest, CancelledLockKeepsTheDiskAndTheNextSaveWritesThePendingValue) {
    TDataBase db("", "SHARED");
    ASSERT_TRUE(db.Use());
    db.GoTo(3);
    {
        ForeignLocker other("SHARED.dbf", RecordLock(3));
        ASSERT_TRUE(other.Locked());
        db.FieldPut("COUNT", Value(7));
        EXPECT_FALSE(db.Save()); // answers run out: Cancel
        EXPECT_TRUE(dbftest::TableSound(db));
        EXPECT_EQ(db.LastError(), "Record Lock failed");
        EXPECT_EQ(Stored(3, "COUNT").AsNumber(), 0);
        // Another record is not locked by it.
        TDataBase second("", "SHARED");
        ASSERT_TRUE(second.Use());
        second.GoTo(1);
        second.FieldPut("COUNT", Value(1));
        EXPECT_TRUE(second.Save());
    }
    db.FieldPut("NAME", Value("later"));
    EXPECT_TRUE(db.Save());
    EXPECT_EQ(Stored(3, "COUNT").AsNumber(), 7);
    EXPECT_EQ(Stored(3, "NAME").AsText(), "later     ");
}

TEST_F(LockTest, AppendWaitsForTheHeaderLock) {
    TDataBase db("", "SHARED");
    ASSERT_TRUE(db.Use());
    std::string before = dbftest::FileBytes("SHARED.dbf");
    {
        ForeignLocker other("SHARED.dbf", 0x40000000);
        ASSERT_TRUE(other.Locked());
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("new"));
        EXPECT_FALSE(db.Save());
        EXPECT_TRUE(dbftest::TableSound(db));
        EXPECT_NE(db.LastError().find("locked for appending"), std::string::npos);
        EXPECT_EQ(prompter.waits, std::vector<int>(4, 500));
        EXPECT_TRUE(prompter.questions.empty()); // a failed append lock simply fails
        EXPECT_EQ(dbftest::FileBytes("SHARED.dbf"), before);
    }
    EXPECT_TRUE(db.Save());
    EXPECT_TRUE(dbftest::TableSound(db));
    EXPECT_EQ(db.RecNo(), 4);
    EXPECT_EQ(Stored(4, "NAME").AsText(), "new       ");
}

TEST_F(LockTest, TableWithItsStructuralIndexLocksBelow0x7FFFFFFE) {
    // Flag the structural index and put its file beside the table.
    {
        std::string error;
        auto file = DbfFile::Open("SHARED.dbf", dbf::OpenMode::kShared, error);
        ASSERT_TRUE(file->SetStructuralFlag(true).empty());
    }
    dbftest::WriteBytes("SHARED.cdx", std::string(1024, '\0'));
    TDataBase db("", "SHARED");
    ASSERT_TRUE(db.Use());
    db.GoTo(1);
    {
        ForeignLocker other("SHARED.dbf", 0x7FFFFFFE - 1);
        ASSERT_TRUE(other.Locked());
        db.FieldPut("COUNT", Value(5));
        EXPECT_FALSE(db.Save());
        EXPECT_EQ(prompter.questions.size(), 1u);
    }
    {
        // The no-index byte of record 1 holds it off too: a user who opened the table before
        // its index was made locks there.
        ForeignLocker other("SHARED.dbf", RecordLock(1));
        ASSERT_TRUE(other.Locked());
        EXPECT_FALSE(db.Save());
        EXPECT_EQ(prompter.questions.size(), 2u);
        EXPECT_EQ(Stored(1, "COUNT").AsNumber(), 0);
    }
    EXPECT_TRUE(db.Save()) << db.LastError();
    EXPECT_EQ(Stored(1, "COUNT").AsNumber(), 5);
}

} // namespace
