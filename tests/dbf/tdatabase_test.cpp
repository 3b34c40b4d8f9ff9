#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "dbf/tdatabase_impl.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>

namespace {

using dbf::TDataBase;
using dbf::Value;
using dbftest::FileBytes;

// A table PEOPLE of three records in a fresh current directory, with a scripted prompter.
class TDataBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        ASSERT_TRUE(dbf::CreateTable("PEOPLE", {{"NAME", 'C', 8, 0},
                                                {"AGE", 'N', 3, 0},
                                                {"PAY", 'N', 8, 2},
                                                {"OK", 'L', 1, 0},
                                                {"BORN", 'D', 8, 0}}));
        TDataBase db("", "PEOPLE");
        ASSERT_TRUE(db.Use());
        for (int i = 1; i <= 3; ++i) {
            db.GoBottom();
            db.Skip();
            db.FieldPut("NAME", Value("P" + std::to_string(i)));
            db.FieldPut("AGE", Value(20 + i));
            ASSERT_TRUE(db.Save()) << db.LastError();
        }
    }

    // Record `recno` as a fresh object reads it.
    Value Stored(long recno, const char* field) {
        TDataBase other("", "PEOPLE");
        EXPECT_TRUE(other.Use());
        other.GoTo(recno);
        return other.FieldGet(field);
    }

    testsupport::TempDir dir;
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope{prompter};
};

TEST_F(TDataBaseTest, NavigatesInRecordOrderAndReadsByNameWithoutCase) {
    TDataBase db("", "people");
    ASSERT_TRUE(db.Use());
    EXPECT_EQ(db.RecCount(), 3);
    EXPECT_EQ(db.RecNo(), 1); // Use stands on the first row
    EXPECT_EQ(db.FieldGet("name").AsText(), "P1      ");
    EXPECT_EQ(db.FieldGet("Age").AsNumber(), 21);
    EXPECT_EQ(db.FieldGet("PAY").Decimals(), 2);
    EXPECT_EQ(db.FieldPos("born"), 5);
    EXPECT_EQ(db.FieldGet(2).AsNumber(), 21);
    EXPECT_TRUE(db.FieldGet("NOPE").IsNil());
    EXPECT_EQ(db.Skip(), 1);
    EXPECT_EQ(db.KeyNo(), 2);
    EXPECT_EQ(db.Skip(5), 1); // only one more row
    EXPECT_TRUE(db.Eof());
    EXPECT_EQ(db.RecNo(), 4);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), std::string(8, ' '));
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 0);
    EXPECT_FALSE(db.FieldGet("OK").AsLogical());
    EXPECT_TRUE(db.FieldGet("BORN").AsDate().IsBlank());
    EXPECT_EQ(db.Skip(-1), -1);
    EXPECT_EQ(db.RecNo(), 3);
    EXPECT_EQ(db.Skip(-10), -2);
    EXPECT_TRUE(db.Bof());
    EXPECT_EQ(db.RecNo(), 1);
    db.GoBottom();
    EXPECT_EQ(db.RecNo(), 3);
    EXPECT_FALSE(db.Bof());
    db.GoTo(2);
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 22);
    db.GoTo(99);
    EXPECT_TRUE(db.Eof());
}

TEST_F(TDataBaseTest, NavigationFollowsTheControllingOrder) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.impl().SetOrder({3, 1, 2});
    db.GoTop();
    EXPECT_EQ(db.RecNo(), 3);
    EXPECT_EQ(db.KeyNo(), 1);
    EXPECT_EQ(db.KeyCount(), 3);
    EXPECT_EQ(db.Skip(), 1);
    EXPECT_EQ(db.RecNo(), 1);
    EXPECT_EQ(db.KeyNo(), 2);
    db.GoTo(2);
    EXPECT_EQ(db.KeyNo(), 3);
    EXPECT_EQ(db.Skip(), 0);
    EXPECT_TRUE(db.Eof());
    EXPECT_EQ(db.KeyNo(), 0);
    EXPECT_EQ(db.Skip(-2), -2);
    EXPECT_EQ(db.RecNo(), 1);
    db.GoBottom();
    EXPECT_EQ(db.RecNo(), 2);
    EXPECT_EQ(db.Skip(-5), -2);
    EXPECT_TRUE(db.Bof());
    EXPECT_EQ(db.RecNo(), 3);
}

TEST_F(TDataBaseTest, TextLongerThanItsFieldIsCutOnDiskWhileTheCopyKeepsItUntilAMove) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.GoTo(2);
    db.FieldPut("NAME", Value("ABCDEFGHIJKL"));
    ASSERT_TRUE(db.Save()) << db.LastError();
    EXPECT_EQ(Stored(2, "NAME").AsText(), "ABCDEFGH");
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ABCDEFGHIJKL");
    db.GoTo(2); // onto the record the copy holds: kept
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ABCDEFGHIJKL");
    db.Skip();
    db.GoTo(2);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ABCDEFGH");
    // The cut text equals the stored one: a second save writes nothing.
    db.FieldPut("NAME", Value("ABCDEFGHIJKL"));
    std::string before = FileBytes("PEOPLE.dbf");
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(FileBytes("PEOPLE.dbf"), before);
}

TEST_F(TDataBaseTest, SaveWithNothingDifferentWritesNothing) {
    // An old modification time shows any write, even one of the same bytes.
    const auto old = std::filesystem::last_write_time("PEOPLE.dbf") - std::chrono::hours(24 * 365);
    std::filesystem::last_write_time("PEOPLE.dbf", old);
    std::string before = FileBytes("PEOPLE.dbf");
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.GoTo(1);
    db.FieldPut("NAME", Value("P1"));      // equal once padded
    db.FieldPut("AGE", Value::Num(21, 2)); // same number, other places
    db.FieldPut("OK", Value(false));       // false over what the append wrote
    db.FieldPut("BORN", Value());          // nil changes nothing
    EXPECT_TRUE(db.Save());
    EXPECT_EQ(db.LastError(), "");
    db.GoBottom();
    db.Skip(); // a blank copy at end-of-table is not appended
    EXPECT_TRUE(db.Save());
    EXPECT_EQ(db.RecCount(), 3);
    EXPECT_EQ(std::filesystem::last_write_time("PEOPLE.dbf"), old);
    EXPECT_EQ(FileBytes("PEOPLE.dbf"), before);
    EXPECT_TRUE(prompter.waits.empty());
}

TEST_F(TDataBaseTest, SaveWritesOnlyTheFieldsThatDiffer) {
    TDataBase mine("", "PEOPLE");
    TDataBase theirs("", "PEOPLE");
    ASSERT_TRUE(mine.Use());
    ASSERT_TRUE(theirs.Use());
    mine.GoTo(2);
    theirs.GoTo(2);
    theirs.FieldPut("AGE", Value(77));
    ASSERT_TRUE(theirs.Save());
    mine.FieldPut("PAY", Value::Num(5, 0)); // written with the field's places: "5.00"
    ASSERT_TRUE(mine.Save());
    EXPECT_EQ(Stored(2, "AGE").AsNumber(), 77); // the other writer's change stays
    EXPECT_EQ(Stored(2, "PAY").AsNumber(), 5);
    EXPECT_NE(FileBytes("PEOPLE.dbf").find("    5.00"), std::string::npos);
    EXPECT_EQ(mine.FieldGet("AGE").AsNumber(), 22); // its copy is not re-read
}

TEST_F(TDataBaseTest, SaveAtEndOfTableAppendsACopyWithAValue) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.GoBottom();
    db.Skip();
    ASSERT_TRUE(db.Eof());
    db.FieldPut("PAY", Value::Num(12.5, 2));
    ASSERT_TRUE(db.Save()) << db.LastError();
    EXPECT_FALSE(db.Eof());
    EXPECT_EQ(db.RecNo(), 4);
    EXPECT_EQ(db.RecCount(), 4);
    EXPECT_EQ(Stored(4, "PAY").AsNumber(), 12.5);
    EXPECT_EQ(Stored(4, "NAME").AsText(), std::string(8, ' '));
    // The copy stands on the new record: a further change is a save, not another append.
    db.FieldPut("AGE", Value(40));
    ASSERT_TRUE(db.Save());
    EXPECT_EQ(db.RecCount(), 4);
    EXPECT_EQ(Stored(4, "AGE").AsNumber(), 40);
    dbftest::ExpectDbfDumpAgrees("PEOPLE.dbf");
}

TEST_F(TDataBaseTest, GoTopOntoTheHeldRecordKeepsTheCopy) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.FieldPut("NAME", Value("pending"));
    db.GoTop();
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "pending");
    db.GoTo(1);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "pending");
    db.Skip();
    db.GoTop(); // a move elsewhere dropped it
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "P1      ");
}

TEST_F(TDataBaseTest, AssignmentsTheFieldCannotTakeAreRefused) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    struct Case {
        const char* field;
        Value value;
        const char* message;
    };
    const Case cases[] = {
        {"AGE", Value("old"), "takes a number, not a text"},
        {"AGE", Value(1000), "does not fit field AGE"},
        {"NAME", Value(5), "takes a text, not a number"},
        {"OK", Value(1), "takes a logical"},
        {"BORN", Value(dbf::Date{2021, 2, 30}), "takes no date"},
        {"MISSING", Value(1), "has no field MISSING"},
    };
    for (const Case& c : cases) {
        db.FieldPut(c.field, c.value);
        EXPECT_NE(db.LastError().find(c.message), std::string::npos)
            << c.field << ": " << db.LastError();
    }
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 21);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "P1      ");
    db.FieldPut("AGE", Value(999));
    EXPECT_EQ(db.LastError(), "");
}

TEST_F(TDataBaseTest, TextIsStoredInCodePage1252) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.FieldPut("NAME", Value("Zoë €5"));
    ASSERT_TRUE(db.Save());
    EXPECT_NE(FileBytes("PEOPLE.dbf")
                  .find("Zo\xEB \x80"
                        "5"),
              std::string::npos);
    EXPECT_EQ(Stored(1, "NAME").AsText(), "Zoë €5  ");
}

TEST_F(TDataBaseTest, MissingFileGivesTheAlertWithTheUpperCasedName) {
    TDataBase db("", "system");
    EXPECT_FALSE(db.Use());
    EXPECT_FALSE(db.IsOpen());
    EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert|SYSTEM.dbf not available"});
    EXPECT_TRUE(prompter.questions.empty());
    // Closed, the object answers blanks and refuses saves.
    EXPECT_TRUE(db.FieldGet("NAME").IsNil());
    EXPECT_TRUE(db.Eof());
    EXPECT_FALSE(db.Save());
}

TEST_F(TDataBaseTest, UnopenableFileIsTriedFourTimesThenAsked) {
    std::string error;
    auto holder = dbf::DbfFile::Open("PEOPLE.dbf", dbf::OpenMode::kExclusive, error);
    ASSERT_TRUE(holder) << error;
    TDataBase db("", "people");
    prompter.answers = {true, false}; // Retry once, then Cancel
    EXPECT_FALSE(db.Use());
    EXPECT_EQ(prompter.waits, std::vector<int>(8, 500));
    EXPECT_EQ(prompter.questions, std::vector<std::string>(2, "Select an option|Unable to open "
                                                              "PEOPLE. Retry?"));
    EXPECT_NE(db.LastError().find("exclusively"), std::string::npos) << db.LastError();

    // Retry succeeds once the other user is gone.
    prompter.questions.clear();
    prompter.answers = {true};
    prompter.on_question = [&] { holder.reset(); };
    EXPECT_TRUE(db.Use());
    EXPECT_EQ(prompter.questions.size(), 1u);
}

TEST_F(TDataBaseTest, ExclusiveAndSharedUsersExcludeEachOther) {
    TDataBase shared("", "PEOPLE", "DBFCDX", true);
    ASSERT_TRUE(shared.Use());
    TDataBase alsoShared("", "PEOPLE", "DBFCDX", true);
    EXPECT_TRUE(alsoShared.Use());
    TDataBase exclusive("", "PEOPLE", "DBFCDX", false);
    EXPECT_FALSE(exclusive.Use());
    EXPECT_NE(exclusive.LastError().find("has the table open"), std::string::npos);
    dbf::DbCloseAll();
    EXPECT_FALSE(shared.IsOpen());
    EXPECT_FALSE(alsoShared.IsOpen());
    EXPECT_TRUE(exclusive.Use());
}

TEST(TDataBaseAliasTest, ObjectsWithoutAliasMakeTheirOwn) {
    TDataBase a("", "customer");
    TDataBase b("", "customer");
    TDataBase c("MINE", "customer");
    EXPECT_EQ(a.Alias(), "CUSTOMER");
    EXPECT_NE(b.Alias(), a.Alias());
    EXPECT_EQ(c.Alias(), "MINE");
}

} // namespace
