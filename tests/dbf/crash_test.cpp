// A writer killed with SIGKILL at random moments in a loop of saves and appends never leaves a
// table that will not open, and every save it reported done is on disk.
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <csignal>
#include <filesystem>
#include <iostream>
#include <map>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <unistd.h>

namespace {

using dbf::TDataBase;
using dbf::Value;

// The child's loop: every third step appends a record, the others save SEQ of one of the first
// records; after each Save returned it reports "S recno seq" or "A recno seq" on `report`.
[[noreturn]] void WriterLoop(int report, long base) {
    TDataBase db("", "CRASH");
    if (!db.Use())
        _exit(3);
    for (long i = 1;; ++i) {
        long seq = base + i;
        char kind = i % 3 == 0 ? 'A' : 'S';
        if (kind == 'A') {
            db.GoBottom();
            db.Skip();
            db.FieldPut("KIND", Value("A"));
        } else {
            db.GoTo(1 + (i * 7) % std::min<long>(db.RecCount(), 20));
        }
        db.FieldPut("SEQ", Value(static_cast<int>(seq)));
        if (!db.Save())
            _exit(4);
        std::string line = std::string(1, kind) + " " + std::to_string(db.RecNo()) + " " +
                           std::to_string(seq) + "\n";
        if (write(report, line.data(), line.size()) != static_cast<ssize_t>(line.size()))
            _exit(5);
    }
}

TEST(CrashTest, KilledWriterLeavesAnOpenableTableWithEverySaveItReported) {
    testsupport::TempDir dir;
    dir.Enter();
    ASSERT_TRUE(dbf::CreateTable("CRASH", {{"KIND", 'C', 1, 0}, {"SEQ", 'N', 9, 0}}));
    {
        TDataBase db("", "CRASH");
        ASSERT_TRUE(db.Use());
        for (int i = 0; i < 5; ++i) {
            db.GoBottom();
            db.Skip();
            db.FieldPut("KIND", Value("I"));
            ASSERT_TRUE(db.Save());
        }
    }
    std::mt19937 rng(12345);
    const int runs = 30;
    int kills = 0, tables_checked = 0, cut_appends = 0;
    long saves = 0, appends = 0;
    std::map<long, long> last_save; // recno -> highest SEQ reported saved
    std::map<long, long> appended;  // recno -> SEQ it was appended with
    for (int run = 0; run < runs; ++run) {
        int fds[2];
        ASSERT_EQ(pipe(fds), 0);
        pid_t pid = fork();
        ASSERT_GE(pid, 0);
        if (pid == 0) {
            close(fds[0]);
            WriterLoop(fds[1], (run + 1) * 1000000L);
        }
        close(fds[1]);
        usleep(std::uniform_int_distribution<int>(2000, 40000)(rng));
        ASSERT_EQ(kill(pid, SIGKILL), 0);
        int status = 0;
        waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself, status " << status;
        ++kills;
        std::string reports;
        char buf[4096];
        for (ssize_t n; (n = read(fds[0], buf, sizeof buf)) > 0;)
            reports.append(buf, static_cast<size_t>(n));
        close(fds[0]);
        std::istringstream in(reports);
        std::string line;
        while (std::getline(in, line)) {
            char kind;
            long recno, seq;
            if (in.eof() || std::sscanf(line.c_str(), "%c %ld %ld", &kind, &recno, &seq) != 3)
                break; // a line cut by the kill
            if (kind == 'A') {
                appended[recno] = seq;
                ++appends;
            } else {
                ++saves;
            }
            last_save[recno] = std::max(last_save[recno], seq);
        }

        TDataBase check("", "CRASH");
        ASSERT_TRUE(check.Use()) << "run " << run << ": " << check.LastError();
        ++tables_checked;
        for (const auto& [recno, seq] : last_save) {
            check.GoTo(recno);
            ASSERT_FALSE(check.Eof()) << "run " << run << ": record " << recno << " is gone";
            EXPECT_GE(check.FieldGet("SEQ").AsNumber(), seq)
                << "run " << run << ": record " << recno << " lost a save";
        }
        for (const auto& [recno, seq] : appended) {
            check.GoTo(recno);
            EXPECT_EQ(check.FieldGet("KIND").AsText(), "A") << "appended record " << recno;
        }
        // Header and size agree, as a reader that trusts either would see the same table.
        std::string error;
        auto file = dbf::DbfFile::Open("CRASH.dbf", dbf::OpenMode::kShared, error);
        ASSERT_TRUE(file) << error;
        uint32_t held = dbf::RecordsHeld(file->Header(), std::filesystem::file_size("CRASH.dbf"));
        EXPECT_LE(file->Header().record_count, held);
        cut_appends += file->Header().record_count < held;
    }
    // The next append after the last kill puts header and size exactly in step again.
    {
        TDataBase db("", "CRASH");
        ASSERT_TRUE(db.Use());
        db.GoBottom();
        db.Skip();
        db.FieldPut("KIND", Value("Z"));
        ASSERT_TRUE(db.Save());
    }
    dbftest::ExpectDbfDumpAgrees("CRASH.dbf");
    ++tables_checked;
    EXPECT_GT(saves, 0);
    EXPECT_GT(appends, 0);
    RecordProperty("runs", runs);
    RecordProperty("kills", kills);
    RecordProperty("saves_reported", static_cast<int>(saves));
    RecordProperty("appends_reported", static_cast<int>(appends));
    RecordProperty("tables_checked", tables_checked);
    RecordProperty("kills_inside_an_append", cut_appends);
    std::cout << "crash test: " << runs << " runs, " << kills << " kills, " << saves
              << " saves and " << appends << " appends reported, " << tables_checked
              << " table checks, " << cut_appends << " kills between an append's two steps\n";
}

// The state a kill between the two steps of an append leaves: the record and end mark are in
// the file, the header still counts one less. The table opens as the shorter one and the next
// append takes the place.
TEST(CrashTest, AppendCutShortBeforeTheHeaderCountIsReadAsTheShorterTable) {
    testsupport::TempDir dir;
    dir.Enter();
    ASSERT_TRUE(dbf::CreateTable("HALF", {{"NAME", 'C', 4, 0}}));
    {
        TDataBase db("", "HALF");
        ASSERT_TRUE(db.Use());
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("one"));
        ASSERT_TRUE(db.Save());
    }
    std::string bytes = dbftest::FileBytes("HALF.dbf");
    bytes.pop_back();    // the end mark
    bytes += " two\x1A"; // a second record whose count never reached the header
    dbftest::WriteBytes("HALF.dbf", bytes);
    TDataBase db("", "HALF");
    ASSERT_TRUE(db.Use());
    EXPECT_EQ(db.RecCount(), 1);
    EXPECT_EQ(db.LastError(), "");
    db.GoBottom();
    db.Skip();
    db.FieldPut("NAME", Value("new"));
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(db.RecNo(), 2);
    dbftest::ExpectDbfDumpAgrees("HALF.dbf");
}

} // namespace
