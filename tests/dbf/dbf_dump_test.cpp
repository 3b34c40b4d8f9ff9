#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

namespace {

using dbf::Value;

// An independent reader (Debian's dbf_dump) sees the sample tables with the values the engine
// reads from them.
TEST(DbfDumpTest, SampleTablesReadTheSame) {
    for (const char* name : {"SYSTEM.dbf", "IMAGES.dbf", "CUSTOMER.dbf"}) {
        SCOPED_TRACE(name);
        dbftest::ExpectDbfDumpAgrees(std::string(BD_SAMPLE_DIR) + "/" + name);
    }
}

// A table that went through appends, saves of single fields, cut texts, negative and decimal
// numbers, blank and set dates reads the same in dbf_dump after every step.
TEST(DbfDumpTest, TableAfterAppendsAndSavesReadsTheSame) {
    testsupport::TempDir dir;
    dir.Enter();
    ASSERT_TRUE(dbf::CreateTable("MIXED", {{"NAME", 'C', 6, 0},
                                           {"QTY", 'N', 5, 0},
                                           {"PRICE", 'N', 9, 2},
                                           {"RATE", 'F', 8, 3},
                                           {"PAID", 'L', 1, 0},
                                           {"DUE", 'D', 8, 0}}));
    dbftest::ExpectDbfDumpAgrees("MIXED.dbf"); // empty table
    dbf::TDataBase db("", "MIXED");
    ASSERT_TRUE(db.Use());
    for (int i = 0; i < 5; ++i) {
        db.GoBottom();
        db.Skip();
        db.FieldPut("NAME", Value("row" + std::to_string(i) + "-long-name"));
        db.FieldPut("QTY", Value(i * 7 - 10));
        db.FieldPut("PRICE", Value::Num(i * 12.5, 2));
        db.FieldPut("RATE", Value::Num(-0.125 * i, 3));
        db.FieldPut("PAID", Value(i % 2 == 0));
        if (i % 2)
            db.FieldPut("DUE", Value(dbf::Date{2020 + i, i + 1, 10 + i}));
        ASSERT_TRUE(db.Save()) << db.LastError();
        dbftest::ExpectDbfDumpAgrees("MIXED.dbf");
    }
    db.GoTo(3);
    db.FieldPut("PRICE", Value::Num(99999.99, 2));
    db.FieldPut("DUE", Value(dbf::Date{1999, 12, 31}));
    ASSERT_TRUE(db.Save()) << db.LastError();
    db.GoTop();
    db.FieldPut("PAID", Value(false));
    ASSERT_TRUE(db.Save()) << db.LastError();
    dbftest::ExpectDbfDumpAgrees("MIXED.dbf");
}

} // namespace
