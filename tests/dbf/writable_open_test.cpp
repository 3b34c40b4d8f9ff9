#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/fault_file_system.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using dbf::TDataBase;
using dbf::Value;

class WritableOpenTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        ASSERT_TRUE(dbf::CreateTable("PEOPLE", {{"NAME", 'C', 8, 0}}));
        TDataBase db("", "PEOPLE");
        ASSERT_TRUE(db.Use());
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("P1"));
        ASSERT_TRUE(db.Save()) << db.LastError();
    }
    testsupport::TempDir dir;
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope{prompter};
    testsupport::FaultFileSystem files;
    testsupport::FileSystemScope filesScope{files};
};

// A table that is only read settles for a read-only open; one that must be written is asked
// about like any table that cannot be opened, and stays closed after Cancel.
TEST_F(WritableOpenTest, ReadOnlyFileOpensOnlyForATableThatIsOnlyRead) {
    const std::string before = dbftest::FileBytes("PEOPLE.dbf");
    files.deny_write_open_to = {"PEOPLE.dbf"};
    {
        TDataBase reader("", "PEOPLE");
        EXPECT_TRUE(reader.Use());
        EXPECT_EQ(reader.FieldGet("NAME").AsText(), "P1      ");
        EXPECT_TRUE(prompter.questions.empty());
    }

    TDataBase writer("", "PEOPLE");
    writer.SetWritable(true);
    prompter.answers = {true, false}; // Retry once, then Cancel
    EXPECT_FALSE(writer.Use());
    EXPECT_FALSE(writer.IsOpen());
    EXPECT_EQ(prompter.waits, std::vector<int>(8, 500)); // four attempts each round
    EXPECT_EQ(prompter.questions,
              std::vector<std::string>(2, "Select an option|Unable to open PEOPLE. Retry?"));
    EXPECT_TRUE(prompter.alerts.empty());
    writer.FieldPut("NAME", Value("P2"));
    EXPECT_FALSE(writer.Save());
    EXPECT_TRUE(dbftest::TableSound(writer));
    EXPECT_EQ(dbftest::FileBytes("PEOPLE.dbf"), before);
}

// Once the file may be written again, Retry opens it.
TEST_F(WritableOpenTest, RetryOpensOnceTheFileMayBeWritten) {
    files.deny_write_open_to = {"PEOPLE.dbf"};
    TDataBase writer("", "PEOPLE");
    writer.SetWritable(true);
    prompter.answers = {true};
    prompter.on_question = [&] { files.deny_write_open_to.clear(); };
    ASSERT_TRUE(writer.Use());
    EXPECT_EQ(files.refused_opens(), 4); // the four attempts before the question
    EXPECT_EQ(prompter.questions.size(), 1u);
    writer.FieldPut("NAME", Value("P2"));
    EXPECT_TRUE(writer.Save()) << writer.LastError();
}

} // namespace
