// Damaged and foreign tables: a clear message, no crash, and not one byte written.
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using dbf::TDataBase;
using dbf::Value;

// A sound two-record table: NAME C 5 at descriptor 1, AGE N 3 at descriptor 2.
std::string SoundTable() {
    // The bytes returned are laid out as a 32-byte prologue, two 32-byte descriptors from 32 and
    // 64, the terminator at 96, then records of 1 + 5 + 3 = 9 bytes from 97. The tests below patch
    // bytes by these offsets, so a change to the fields here shifts them all.
    testsupport::TempDir dir;
    dir.Enter();
    EXPECT_TRUE(dbf::CreateTable("T", {{"NAME", 'C', 5, 0}, {"AGE", 'N', 3, 0}}));
    {
        // The inner block destroys the table object before the file's bytes are read.
        TDataBase db("", "T");
        EXPECT_TRUE(db.Use());
        for (const char* name : {"ann", "bob"}) {
            // GoBottom and then Skip steps past the last record, where Save appends instead of
            // changing a record.
            db.GoBottom();
            db.Skip();
            db.FieldPut("NAME", Value(name));
            db.FieldPut("AGE", Value(30));
            EXPECT_TRUE(db.Save());
        }
    }
    return dbftest::FileBytes("T.dbf");
}

struct BadCase {
    const char* what;
    // Edits the file's bytes in place and may also shorten or lengthen them.
    std::function<void(std::string&)> damage;
    const char* message; // part of the reason given
};

TEST(BadInputTest, DamagedTablesDoNotOpenAndSayWhy) {
    const std::string sound = SoundTable();
    // Descriptor n starts at byte 32 * n, with its name at 0, its type at 11 and its length at 16.
    // Bytes 8 and 9 are the header length, low byte first, so 0x60 and 0xEA give 60000. With an X
    // at 96 and a header length of 97, a third descriptor would have one byte of its 32; with a
    // length of 96 the header ends before a terminator.
    const BadCase cases[] = {
        {"empty file", [](std::string& b) { b.clear(); }, "header is truncated (0 of 32"},
        {"truncated prologue", [](std::string& b) { b.resize(20); }, "header is truncated (20"},
        {"truncated descriptors", [](std::string& b) { b.resize(50); },
         "header is truncated (50 of 97"},
        {"header length below one field", [](std::string& b) { b[8] = 40, b[9] = 0; },
         "too small for one field"},
        {"missing field name", [](std::string& b) { b[32 + 32] = 0; }, "field 2 has no name"},
        {"damaged field name", [](std::string& b) { b[32 + 1] = '\x07'; }, "damaged name"},
        {"type byte not a letter", [](std::string& b) { b[32 + 11] = '\x01'; },
         "field NAME has the unknown type byte 1"},
        {"terminator overwritten", [](std::string& b) { b[96] = 'X'; },
         "field descriptor 3 is cut off by the header length"},
        {"no terminator within the header", [](std::string& b) { b[96] = 'X', b[8] = 96; },
         "have no terminator"},
        {"record length disagrees", [](std::string& b) { b[10] = 7; },
         "record length 7 does not match the fields (9)"},
        {"zero-length field", [](std::string& b) { b[32 + 16] = 0; }, "length of at least 1"},
        {"date field of the wrong width", [](std::string& b) { b[32 + 32 + 11] = 'D'; },
         "a date field is 8 bytes long"},
        // The records would be read from far past their place (60,000 on a 97-byte header).
        {"header length far past the descriptors",
         [](std::string& b) { b[8] = '\x60', b[9] = '\xEA', b.resize(70000, 'x'); },
         "header length 60000 does not match the field descriptors, which end at byte 97"},
        {"header length one past the terminator, not a NUL", [](std::string& b) { b[8] = 98; },
         "header length 98 does not match"},
        {"a table of Visual FoxPro without its 263-byte link",
         [](std::string& b) { b[0] = '\x30'; }, "header length 97 does not match"},
    };
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        testsupport::TempDir dir;
        dir.Enter();
        // Each case damages a fresh copy, so damage does not add up, and the copy is also what the
        // file must still equal at the end.
        std::string bytes = sound;
        c.damage(bytes);
        dbftest::WriteBytes("T.dbf", bytes);
        dbftest::ScriptedPrompter prompter;
        // The prompter has to be in place before Use, because a failed open asks whether to retry.
        dbftest::PrompterScope scope(prompter);
        TDataBase db("", "T");
        EXPECT_FALSE(db.Use());
        EXPECT_NE(db.LastError().find(c.message), std::string::npos) << db.LastError();
        // The question says why, so the user knows that Retry cannot mend it.
        ASSERT_EQ(prompter.questions.size(), 1u);
        EXPECT_EQ(prompter.questions[0].rfind("Select an option|Unable to open T. Retry?\r\n"
                                              "T.dbf is damaged: ",
                                              0),
                  0u)
            << prompter.questions[0];
        EXPECT_NE(prompter.questions[0].find(c.message), std::string::npos);
        EXPECT_EQ(prompter.questions[0].find("/"), std::string::npos); // no path
        // Putting and saving on a table that did not open must fail and leave the file alone.
        db.FieldPut("NAME", Value("x"));
        EXPECT_FALSE(db.Save());
        EXPECT_TRUE(dbftest::TableSound(db));
        EXPECT_EQ(dbftest::FileBytes("T.dbf"), bytes);
    }
}

TEST(BadInputTest, OneNulAfterTheTerminatorIsPartOfTheHeader) {
    // Some dBASE III writers count one NUL after the terminator into the header length.
    std::string bytes = SoundTable();
    // The NUL goes in at 97, right behind the terminator, and the records move to 98. In the
    // damaged case with length 98 that byte is a record's first byte, a blank, which is why it is
    // refused there.
    bytes.insert(97, 1, '\0');
    bytes[8] = 98;
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("T.dbf", bytes);
    TDataBase db("", "T");
    ASSERT_TRUE(db.Use()) << db.LastError();
    // Record 2 starts at 98 + 9 = 107. Were records still taken to start at 97, NAME would read "
    // bob " instead of "bob  ".
    db.GoTo(2);
    EXPECT_TRUE(dbftest::TableSound(db));
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "bob  ");
}

TEST(BadInputTest, CountBeyondTheEndOpensWithTheRecordsPresent) {
    std::string bytes = SoundTable();
    bytes[4] = static_cast<char>(200); // claims 200 records, holds 2
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("T.dbf", bytes);
    TDataBase db("", "T");
    ASSERT_TRUE(db.Use());
    EXPECT_EQ(db.RecCount(), 2);
    // Use succeeds here, yet LastError carries the mismatch as a warning.
    EXPECT_NE(db.LastError().find("counts 200 records but the file holds 2"), std::string::npos)
        << db.LastError();
    // Skip returns the records really moved, 1 of the 5 asked for, though it ends past the last
    // record.
    EXPECT_EQ(db.Skip(5), 1);
    EXPECT_TRUE(db.Eof());
    EXPECT_TRUE(dbftest::TableSound(db));
    // 150 is within the claimed 200 but past the 2 present, so it must count as end of file.
    db.GoTo(150);
    EXPECT_TRUE(db.Eof());
    EXPECT_TRUE(dbftest::TableSound(db));
    db.GoTop();
    EXPECT_TRUE(dbftest::TableSound(db));
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ann  ");
    // Reading and moving must not correct the wrong count in the header.
    EXPECT_EQ(dbftest::FileBytes("T.dbf"), bytes);
}

TEST(BadInputTest, ForeignFieldTypeReadsAsRawTextAndRefusesWrites) {
    std::string bytes = SoundTable();
    bytes[32 + 32 + 11] = 'Y'; // AGE becomes a currency field, which we do not write
    testsupport::TempDir dir;
    dir.Enter();
    dbftest::WriteBytes("T.dbf", bytes);
    TDataBase db("", "T");
    ASSERT_TRUE(db.Use()) << db.LastError();
    EXPECT_EQ(db.FieldGet("AGE").AsText(), " 30");
    db.FieldPut("AGE", Value(31));
    EXPECT_NE(db.LastError().find("field AGE has type Y, which this engine reads as raw text"),
              std::string::npos)
        << db.LastError();
    // Text is refused like the number before it, although the field reads as text.
    db.FieldPut("AGE", Value("31"));
    EXPECT_FALSE(db.LastError().empty());
    // The refused values never reached the record, so Save has nothing to write and succeeds.
    EXPECT_TRUE(db.Save()); // nothing differs
    EXPECT_TRUE(dbftest::TableSound(db));
    EXPECT_EQ(dbftest::FileBytes("T.dbf"), bytes);
    // The other fields still save, and the raw field keeps its bytes.
    db.FieldPut("NAME", Value("cy"));
    ASSERT_TRUE(db.Save());
    EXPECT_TRUE(dbftest::TableSound(db));
    std::string after = dbftest::FileBytes("T.dbf");
    // From 97 on: a blank flag, NAME padded to 5 and the untouched " 30" for each record, then the
    // end-of-file byte.
    EXPECT_EQ(after.substr(97), " cy    30 bob   30\x1A");
}

} // namespace
