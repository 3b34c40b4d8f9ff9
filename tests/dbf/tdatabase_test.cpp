#include "dbf/prompts.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using dbf::TDataBase;
using dbf::Value;
using dbftest::FileBytes;
using dbftest::ScriptedPrompter;

class TDataBaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        previous = dbf::SetPrompter(&prompter);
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
    void TearDown() override { dbf::SetPrompter(previous); }

    testsupport::TempDir dir;
    ScriptedPrompter prompter;
    dbf::Prompter* previous = nullptr;
};

TEST_F(TDataBaseTest, NavigatesInRecordOrderAndReadsByNameWithoutCase) {
    TDataBase db("", "people");
    ASSERT_TRUE(db.Use());
    EXPECT_EQ(db.RecCount(), 3);
    db.GoTop();
    EXPECT_EQ(db.RecNo(), 1);
    EXPECT_EQ(db.FieldGet("name").AsText(), "P1      ");
    EXPECT_EQ(db.FieldGet("Age").AsNumber(), 21);
    EXPECT_EQ(db.FieldGet("PAY").Decimals(), 2);
    EXPECT_TRUE(db.FieldGet("NOPE").IsNil());
    EXPECT_EQ(db.Skip(), 1);
    EXPECT_EQ(db.KeyNo(), 2);
    EXPECT_EQ(db.Skip(5), 1); // only one more row
    EXPECT_TRUE(db.Eof());
    EXPECT_EQ(db.FieldGet("NAME").AsText(), std::string(8, ' '));
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 0);
    EXPECT_FALSE(db.FieldGet("OK").AsLogical());
    EXPECT_EQ(db.Skip(-1), -1);
    EXPECT_EQ(db.RecNo(), 3);
    EXPECT_EQ(db.Skip(-10), -2);
    EXPECT_TRUE(db.Bof());
    EXPECT_EQ(db.RecNo(), 1);
    db.GoTo(2);
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 22);
    db.GoTo(99);
    EXPECT_TRUE(db.Eof());
}

} // namespace
