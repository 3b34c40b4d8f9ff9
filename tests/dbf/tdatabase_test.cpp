/*
 * Each test builds a small PEOPLE table on disk and checks how a table object moves, holds a copy
 * of the current record and saves it. An object reads a row into its copy when it lands there;
 * FieldPut changes only that copy, and Save writes what differs, or appends when the object stands
 * at end-of-table. Stored values are therefore read back through a second object or from the
 * file's bytes, never from the object that wrote them. The later tests cover opening: retries,
 * sharing, missing files and aliases. Nearly every move is followed by TableSound, so a broken
 * internal state shows at the step that caused it.
 */
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "dbf/tdatabase_testing.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <functional>
#include <ostream>

namespace {

using dbf::TDataBase;
using dbf::Value;
using dbftest::FileBytes;
using dbftest::TableSound;

// A table PEOPLE of three records in a fresh current directory, with a scripted prompter.
class TDataBaseTest : public ::testing::Test {
protected:
    // Rows are made the way a user of the object makes them: GoBottom and Skip reach end-of-table,
    // where Save appends. The first pass does this on an empty table. The result is P1 to P3 with
    // ages 21 to 23; PAY, OK and BORN are never assigned, and tests rely on them being blank.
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
            EXPECT_TRUE(TableSound(db));
            db.FieldPut("NAME", Value("P" + std::to_string(i)));
            db.FieldPut("AGE", Value(20 + i));
            ASSERT_TRUE(db.Save()) << db.LastError();
            EXPECT_TRUE(TableSound(db));
        }
    }

    // Record `recno` as a fresh object reads it.
    Value Stored(long recno, const char* field) {
        TDataBase other("", "PEOPLE");
        // EXPECT and not ASSERT: a fatal assertion returns without a value, which a function
        // returning Value cannot do.
        EXPECT_TRUE(other.Use());
        other.GoTo(recno);
        EXPECT_TRUE(TableSound(other));
        return other.FieldGet(field);
    }

    // Members are destroyed in reverse order, so the scope goes before the prompter it refers to,
    // and the folder goes last.
    testsupport::TempDir dir;
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope{prompter};
};

TEST_F(TDataBaseTest, ReadsByNameWithoutCaseAndBlanksAtEndOfTable) {
    TDataBase db("", "people");
    ASSERT_TRUE(db.Use());
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.RecCount(), 3);
    EXPECT_EQ(db.RecNo(), 1); // Use stands on the first row
    // Text comes back padded to the field's width: "P1" and six blanks in a field of 8.
    EXPECT_EQ(db.FieldGet("name").AsText(), "P1      ");
    EXPECT_EQ(db.FieldGet("Age").AsNumber(), 21);
    EXPECT_EQ(db.FieldGet("PAY").Decimals(), 2);
    // Field positions count from 1, so BORN, the fifth field, is 5 and AGE is 2.
    EXPECT_EQ(db.FieldPos("born"), 5);
    EXPECT_EQ(db.FieldGet(2).AsNumber(), 21);
    // An unknown name gives nil, which differs from the typed blanks an existing field gives at
    // end-of-table.
    EXPECT_TRUE(db.FieldGet("NOPE").IsNil());
    db.GoTo(2);
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 22);
    db.GoBottom();
    db.Skip();
    EXPECT_TRUE(TableSound(db));
    ASSERT_TRUE(db.Eof());
    // With no row to read, each field answers a blank of its own type: eight spaces, 0, false and
    // a blank date.
    EXPECT_EQ(db.FieldGet("NAME").AsText(), std::string(8, ' '));
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 0);
    EXPECT_FALSE(db.FieldGet("OK").AsLogical());
    EXPECT_TRUE(db.FieldGet("BORN").AsDate().IsBlank());
}

// Where a move leaves the object on PEOPLE's three records, in record-number order and in the
// controlling order 3, 1, 2: the rows it moved (Skip's answer, 0 for the others) and its place.
struct Place {
    long moved;
    // One past the last record at end-of-table, so 4 here, whatever the order.
    long recno;
    // The row within the controlling order, from 1, or 0 at end-of-table. In the order 3, 1, 2
    // record 2 has place 3.
    long keyno;
    bool eof;
    bool bof;
    // Comparing whole places lets one EXPECT_EQ check all five values, and the output operator
    // below makes a mismatch readable.
    bool operator==(const Place&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const Place& p) {
        return os << "{moved " << p.moved << ", recno " << p.recno << ", keyno " << p.keyno
                  << (p.eof ? ", eof" : "") << (p.bof ? ", bof" : "") << "}";
    }
};

using Move = std::function<long(TDataBase&)>;

// The count is captured by value because the returned move runs long after this call has ended.
Move Skip(long n) {
    return [n](TDataBase& db) { return db.Skip(n); };
}
Move GoTo(long recno) {
    return [recno](TDataBase& db) {
        db.GoTo(recno);
        return 0L;
    };
}
long GoTop(TDataBase& db) {
    db.GoTop();
    return 0;
}
long GoBottom(TDataBase& db) {
    db.GoBottom();
    return 0;
}

// Starts other than a record number.
constexpr long kEnd = 0;  // end-of-table, after the last row
// Negative, so it cannot be mistaken for a record number or for kEnd.
constexpr long kBof = -1; // on the first row after a backward skip ran into it

// Both orders must stay above the step table: objects of one source file are initialized in the
// order they are defined, and the table copies them.
const std::vector<uint32_t> kRecordOrder;
const std::vector<uint32_t> kOrder312 = {3, 1, 2};

struct NavigationStep {
    const char* name;
    std::vector<uint32_t> order; // the controlling order; empty: record-number order
    long start;                  // a record number, kEnd or kBof
    Move action;
    Place expected;

    // GoogleTest prints a parameter through this; without it a failure would show the raw bytes of
    // the struct.
    friend void PrintTo(const NavigationStep& s, std::ostream* os) { *os << s.name; }
};

// Stepping onto end-of-table is not counted as a row moved: from record 2, Skip(5) reaches record
// 3 and then the end, and answers 1. Stepping back from the end onto the last row does count, so
// Skip(-2) in the order 3, 1, 2 goes to record 2, then record 1, and answers -2. A backward skip
// that runs out stays on the first row with bof set: from record 2, the third row, Skip(-5)
// answers -2 and stands on record 3.
const NavigationStep kNavigationSteps[] = {
    {"SkipForward", kRecordOrder, 1, Skip(1), {1, 2, 2, false, false}},
    {"SkipPastTheLastRowStopsAtEndOfTable", kRecordOrder, 2, Skip(5), {1, 4, 0, true, false}},
    {"SkipForwardAtEndOfTableMovesNothing", kRecordOrder, kEnd, Skip(1), {0, 4, 0, true, false}},
    {"SkipBackFromEndOfTable", kRecordOrder, kEnd, Skip(-1), {-1, 3, 3, false, false}},
    {"SkipBackPastTheFirstRowStandsOnIt", kRecordOrder, 3, Skip(-10), {-2, 1, 1, false, true}},
    {"SkipBackAtTheFirstRowMovesNothing", kRecordOrder, kBof, Skip(-1), {0, 1, 1, false, true}},
    {"GoBottomEndsTheBeginning", kRecordOrder, kBof, GoBottom, {0, 3, 3, false, false}},
    {"GoTopFromEndOfTable", kRecordOrder, kEnd, GoTop, {0, 1, 1, false, false}},
    {"GoToARecord", kRecordOrder, 1, GoTo(2), {0, 2, 2, false, false}},
    {"GoToPastTheLastRecordIsEndOfTable", kRecordOrder, 2, GoTo(99), {0, 4, 0, true, false}},
    {"GoToZeroIsEndOfTable", kRecordOrder, 2, GoTo(0), {0, 4, 0, true, false}},
    {"OrderGoTop", kOrder312, 2, GoTop, {0, 3, 1, false, false}},
    {"OrderSkipForward", kOrder312, 3, Skip(1), {1, 1, 2, false, false}},
    {"OrderGoToTakesTheRecordsPlace", kOrder312, 3, GoTo(2), {0, 2, 3, false, false}},
    {"OrderSkipPastTheLastRow", kOrder312, 2, Skip(1), {0, 4, 0, true, false}},
    {"OrderSkipBackFromEndOfTable", kOrder312, kEnd, Skip(-2), {-2, 1, 2, false, false}},
    {"OrderGoBottom", kOrder312, 3, GoBottom, {0, 2, 3, false, false}},
    {"OrderSkipBackPastTheFirstRow", kOrder312, 2, Skip(-5), {-2, 3, 1, false, true}},
};

// Deriving from the fixture gives each step its own freshly made table.
class TDataBaseNavigation : public TDataBaseTest,
                            public ::testing::WithParamInterface<NavigationStep> {};

TEST_P(TDataBaseNavigation, MoveLeavesTheObjectOnItsRow) {
    const NavigationStep& step = GetParam();
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    // The order goes in before the start is taken, because the last and first rows that kEnd and
    // kBof depend on are those of the order.
    dbf::TDataBaseTesting::SetOrder(db, step.order);
    if (step.start == kEnd) {
        db.GoBottom();
        db.Skip();
    } else if (step.start == kBof) {
        db.GoTop();
        // Skipping back from the first row moves nothing but sets bof, which GoTop alone would
        // leave clear.
        db.Skip(-1);
    } else {
        db.GoTo(step.start);
    }
    // Fatal, so that a bad starting state is not blamed on the move under test.
    ASSERT_TRUE(TableSound(db)) << "start";
    EXPECT_EQ(db.KeyCount(), 3);
    const long moved = step.action(db);
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ((Place{moved, db.RecNo(), db.KeyNo(), db.Eof(), db.Bof()}), step.expected);
}

// The step's name becomes part of the test's name, so it must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(TDataBase, TDataBaseNavigation, ::testing::ValuesIn(kNavigationSteps),
                         [](const auto& info) { return std::string(info.param.name); });

// The check names each broken invariant of a state no move makes.
TEST_F(TDataBaseTest, InvariantCheckNamesWhatIsBroken) {
#ifndef BD_CHECK_INVARIANTS
    GTEST_SKIP() << "built without BD_CHECK_INVARIANTS";
#else
    using Impl = dbf::TDataBaseTesting::Impl&;
    struct Case {
        const char* what;
        std::vector<uint32_t> order;
        // Changes the object's internal state directly, going round the moves that would keep it
        // consistent.
        std::function<void(Impl)> breakIt;
        const char* message;
    };
    // Every case starts on the first row after GoTop. In the order 3, 1, 2 that is record 3 at
    // place 1, so place 2 is wrong because that row holds record 1. The inverse table is indexed
    // by record number: place_of[1] should be 2, and setting it to 3 contradicts the order.
    const Case cases[] = {
        {"eof inside the table",
         {},
         [](Impl d) { d.eof = true; },
         "at end-of-table on record 1 of 3"},
        {"no eof past the count",
         {},
         [](Impl d) { d.recno = 4; },
         "not at end-of-table on record 4"},
        {"place of another record", {}, [](Impl d) { d.keypos = 2; }, "order place 2 for record 1"},
        {"order place of another record",
         {3, 1, 2},
         [](Impl d) { d.keypos = 2; },
         "order place 2 does not hold record 3"},
        {"inverse disagrees",
         {3, 1, 2},
         [](Impl d) { d.place_of[1] = 3; },
         "row 2 of the order holds record 1"},
        {"record-number order with places",
         {},
         [](Impl d) {
             // Record-number order needs no inverse table, since place and record number are the
             // same; a filled one is itself the error.
             d.place_of = {0, 1};
         },
         "record-number order with places"},
        {"bof off the first row",
         {},
         [](Impl d) {
             // Record and place change together so that they still agree and bof is the only thing
             // wrong.
             d.recno = 2;
             d.keypos = 2;
             d.bof = true;
         },
         "not the first row"},
        {"a value short", {}, [](Impl d) { d.copy.pop_back(); }, "4 values for 5 fields"},
        {"a value of another type",
         {},
         [](Impl d) { d.copy[0] = Value(5); },
         "field NAME (type C)"},
    };
    for (const Case& c : cases) {
        TDataBase db("", "PEOPLE");
        ASSERT_TRUE(db.Use());
        dbf::TDataBaseTesting::SetOrder(db, c.order);
        db.GoTop();
        // Shows that the state was sound beforehand, so the message found below can only come from
        // breakIt.
        ASSERT_EQ(db.CheckInvariants(), "") << c.what;
        c.breakIt(dbf::TDataBaseTesting::Inside(db));
        EXPECT_NE(db.CheckInvariants().find(c.message), std::string::npos)
            << c.what << ": " << db.CheckInvariants();
    }
#endif
}

TEST_F(TDataBaseTest, TextLongerThanItsFieldIsCutOnDiskWhileTheCopyKeepsItUntilAMove) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.GoTo(2);
    // Twelve characters for a field of 8: the file gets the first eight, while the copy keeps all
    // twelve.
    db.FieldPut("NAME", Value("ABCDEFGHIJKL"));
    ASSERT_TRUE(db.Save()) << db.LastError();
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(Stored(2, "NAME").AsText(), "ABCDEFGH");
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ABCDEFGHIJKL");
    db.GoTo(2); // onto the record the copy holds: kept
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ABCDEFGHIJKL");
    // Leaving the record is what drops the long text; coming back reads the eight stored
    // characters.
    db.Skip();
    EXPECT_TRUE(TableSound(db));
    db.GoTo(2);
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ABCDEFGH");
    // The cut text equals the stored one: a second save writes nothing.
    db.FieldPut("NAME", Value("ABCDEFGHIJKL"));
    std::string before = FileBytes("PEOPLE.dbf");
    ASSERT_TRUE(db.Save());
    EXPECT_TRUE(TableSound(db));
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
    EXPECT_TRUE(TableSound(db));
    db.FieldPut("NAME", Value("P1"));      // equal once padded
    db.FieldPut("AGE", Value::Num(21, 2)); // same number, other places
    db.FieldPut("OK", Value(false));       // false over what the append wrote
    db.FieldPut("BORN", Value());          // nil changes nothing
    // Having nothing to write counts as success, not as a failed save.
    EXPECT_TRUE(db.Save());
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.LastError(), "");
    db.GoBottom();
    db.Skip(); // a blank copy at end-of-table is not appended
    EXPECT_TRUE(TableSound(db));
    EXPECT_TRUE(db.Save());
    EXPECT_TRUE(TableSound(db));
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
    // Both objects read record 2 before either saves, so mine still holds age 22 when theirs
    // writes 77. If Save wrote the whole record, the 22 would go back over the 77.
    mine.GoTo(2);
    theirs.GoTo(2);
    EXPECT_TRUE(TableSound(mine));
    EXPECT_TRUE(TableSound(theirs));
    theirs.FieldPut("AGE", Value(77));
    ASSERT_TRUE(theirs.Save());
    EXPECT_TRUE(TableSound(theirs));
    mine.FieldPut("PAY", Value::Num(5, 0)); // written with the field's places: "5.00"
    ASSERT_TRUE(mine.Save());
    EXPECT_TRUE(TableSound(mine));
    EXPECT_EQ(Stored(2, "AGE").AsNumber(), 77); // the other writer's change stays
    EXPECT_EQ(Stored(2, "PAY").AsNumber(), 5);
    // PAY is 8 wide with 2 places, so 5 is stored as four blanks and "5.00", although the value
    // was given with no places.
    EXPECT_NE(FileBytes("PEOPLE.dbf").find("    5.00"), std::string::npos);
    EXPECT_EQ(mine.FieldGet("AGE").AsNumber(), 22); // its copy is not re-read
}

TEST_F(TDataBaseTest, SaveAtEndOfTableAppendsACopyWithAValue) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.GoBottom();
    db.Skip();
    EXPECT_TRUE(TableSound(db));
    ASSERT_TRUE(db.Eof());
    // One field with a value is enough to append; the fields left alone are stored blank.
    db.FieldPut("PAY", Value::Num(12.5, 2));
    ASSERT_TRUE(db.Save()) << db.LastError();
    EXPECT_TRUE(TableSound(db));
    EXPECT_FALSE(db.Eof());
    EXPECT_EQ(db.RecNo(), 4);
    EXPECT_EQ(db.RecCount(), 4);
    EXPECT_EQ(Stored(4, "PAY").AsNumber(), 12.5);
    EXPECT_EQ(Stored(4, "NAME").AsText(), std::string(8, ' '));
    // The copy stands on the new record: a further change is a save, not another append.
    db.FieldPut("AGE", Value(40));
    ASSERT_TRUE(db.Save());
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.RecCount(), 4);
    EXPECT_EQ(Stored(4, "AGE").AsNumber(), 40);
    dbftest::ExpectDbfDumpAgrees("PEOPLE.dbf");
}

TEST_F(TDataBaseTest, GoTopOntoTheHeldRecordKeepsTheCopy) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    // Use already stands on record 1, so the GoTop and GoTo(1) below land on the record being held
    // and must not re-read it over the unsaved name.
    db.FieldPut("NAME", Value("pending"));
    db.GoTop();
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "pending");
    db.GoTo(1);
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "pending");
    db.Skip();
    EXPECT_TRUE(TableSound(db));
    db.GoTop(); // a move elsewhere dropped it
    EXPECT_TRUE(TableSound(db));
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
    // AGE is 3 wide without decimals, so 1000 is one digit too many, while 999, tried after the
    // loop, just fits. 30 February is a date value that names no real day.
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
    // A refused assignment leaves the copy as it was.
    EXPECT_EQ(db.FieldGet("AGE").AsNumber(), 21);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "P1      ");
    db.FieldPut("AGE", Value(999));
    // An accepted assignment also clears the message left by the last refusal.
    EXPECT_EQ(db.LastError(), "");
}

TEST_F(TDataBaseTest, TextIsStoredInCodePage1252) {
    TDataBase db("", "PEOPLE");
    ASSERT_TRUE(db.Use());
    db.FieldPut("NAME", Value("Zoë €5"));
    ASSERT_TRUE(db.Save());
    EXPECT_TRUE(TableSound(db));
    // In code page 1252 ë is the byte EB and € is 80. The literal is split after \x80 because a
    // hex escape takes every hex digit that follows, and would swallow the 5.
    EXPECT_NE(FileBytes("PEOPLE.dbf")
                  .find("Zo\xEB \x80"
                        "5"),
              std::string::npos);
    // Six characters take six bytes in the file, so two blanks fill the field, although the same
    // text is nine bytes long in UTF-8.
    EXPECT_EQ(Stored(1, "NAME").AsText(), "Zoë €5  ");
}

TEST_F(TDataBaseTest, MissingFileGivesTheAlertWithTheUpperCasedName) {
    TDataBase db("", "system");
    EXPECT_FALSE(db.Use());
    EXPECT_FALSE(db.IsOpen());
    // A missing file gives a single alert and no Retry question, unlike a file that exists but
    // cannot be opened.
    EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert|SYSTEM.dbf not available"});
    EXPECT_TRUE(prompter.questions.empty());
    // Closed, the object answers blanks and refuses saves.
    EXPECT_TRUE(db.FieldGet("NAME").IsNil());
    EXPECT_TRUE(db.Eof());
    EXPECT_FALSE(db.Save());
    EXPECT_TRUE(TableSound(db));
}

TEST_F(TDataBaseTest, UnopenableFileIsTriedFourTimesThenAsked) {
    std::string error;
    // Holding the table exclusively makes every other open fail until the holder is released.
    auto holder = dbf::DbfFile::Open("PEOPLE.dbf", dbf::OpenMode::kExclusive, error);
    ASSERT_TRUE(holder) << error;
    TDataBase db("", "people");
    prompter.answers = {true, false}; // Retry once, then Cancel
    EXPECT_FALSE(db.Use());
    EXPECT_TRUE(TableSound(db));
    // Two rounds of four attempts, one before each question, give eight waits of 500.
    EXPECT_EQ(prompter.waits, std::vector<int>(8, 500));
    EXPECT_EQ(prompter.questions, std::vector<std::string>(2, "Select an option|Unable to open "
                                                              "PEOPLE. Retry?"));
    EXPECT_NE(db.LastError().find("exclusively"), std::string::npos) << db.LastError();

    // Retry succeeds once the other user is gone.
    prompter.questions.clear();
    prompter.answers = {true};
    // The holder lets go while the question is being asked, so the round that follows Retry finds
    // the file free.
    prompter.on_question = [&] { holder.reset(); };
    EXPECT_TRUE(db.Use());
    EXPECT_TRUE(TableSound(db));
    EXPECT_EQ(prompter.questions.size(), 1u);
}

TEST_F(TDataBaseTest, ExclusiveAndSharedUsersExcludeEachOther) {
    // The last argument asks for shared use when true and exclusive use when false.
    TDataBase shared("", "PEOPLE", "DBFCDX", true);
    ASSERT_TRUE(shared.Use());
    TDataBase alsoShared("", "PEOPLE", "DBFCDX", true);
    EXPECT_TRUE(alsoShared.Use());
    TDataBase exclusive("", "PEOPLE", "DBFCDX", false);
    EXPECT_FALSE(exclusive.Use());
    EXPECT_NE(exclusive.LastError().find("has the table open"), std::string::npos);
    // This closes the tables without going through the objects, which must then report themselves
    // closed and still be sound.
    dbf::DbCloseAll();
    EXPECT_TRUE(TableSound(shared));
    EXPECT_TRUE(TableSound(alsoShared));
    EXPECT_FALSE(shared.IsOpen());
    EXPECT_FALSE(alsoShared.IsOpen());
    EXPECT_TRUE(exclusive.Use());
    EXPECT_TRUE(TableSound(exclusive));
}

// No table is needed, because the alias is settled at construction, before any Use. The second
// object's alias only has to differ from the first's; its exact form is left open.
TEST(TDataBaseAliasTest, ObjectsWithoutAliasMakeTheirOwn) {
    TDataBase a("", "customer");
    TDataBase b("", "customer");
    TDataBase c("MINE", "customer");
    EXPECT_EQ(a.Alias(), "CUSTOMER");
    EXPECT_NE(b.Alias(), a.Alias());
    EXPECT_EQ(c.Alias(), "MINE");
}

} // namespace
