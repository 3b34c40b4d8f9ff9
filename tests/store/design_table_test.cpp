/*
 * Tests the design table's way into memory and back: LoadDesignTable fills the arrays and settings
 * in store::Values, and BORDSAVE, BKMODESAVE and BOXSAVE change memory and the SYSTEM table.
 * Column settings live in the record with the column's number, while background and box settings
 * share record 1, so saves make the table object move between records. Several tests interleave
 * such saves to show that values end up in the right record, also after a lock kept an earlier
 * write out. Files are read back separately from v to compare both sides.
 */
#include "store/store.h"
#include "tests/store/fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <optional>

using storetest::ColumnRow;
using storetest::FileBytes;
using storetest::ReadRecord;
using storetest::Row;

namespace {

class DesignTableTest : public ::testing::Test {
protected:
    void SetUp() override { dir.Enter(); }
    void TearDown() override { store::CloseAll(v); }

    void Load() {
        store::SetFolders(v, (dir / "bin" / "border_designer").string());
        store::LoadDesignTable(v);
    }

    testsupport::TempDir dir;
    storetest::ScriptedPrompter prompter;
    store::Values v;
};

// The seven arrays with the field that fills each.
const std::vector<std::pair<store::BorderArray store::Values::*, std::string>> kArrays = {
    {&store::Values::aShowBord, "LBORDER"}, {&store::Values::aBordStyle, "NSTYLE"},
    {&store::Values::aPensize, "NPENSIZE"}, {&store::Values::aRGBColor, "NCOLOR"},
    {&store::Values::aTranpL, "NTRANSP"},   {&store::Values::aRound, "NROUND"},
    {&store::Values::aTextCol, "NTEXTCOL"},
};

// Unset is different from the blank false or 0 that loading puts in, so a slot still unset was
// never loaded.
TEST(ValuesBeforeStart, EverySlotAndSettingIsUnset) {
    store::Values v;
    for (const auto& [array, field] : kArrays)
        for (int k = 1; k <= 13; ++k)
            EXPECT_TRUE((v.*array)[k].IsNil()) << field << " slot " << k;
    for (const dbf::Value* x : {&v.nBKMode, &v.nBKItem, &v.nBOXl, &v.nBOXp, &v.nBOXr, &v.nBOXt,
                                &v.nBOXc, &v.nBOXpItem, &v.nBOXrItem, &v.nBOXtItem, &v.nBOXcItem})
        EXPECT_TRUE(x->IsNil());
    EXPECT_FALSE(v.c_path || v.c_path1 || v.cBackImg || v.cImgName || v.cBoxText);
}

class RecordCountTest : public DesignTableTest, public ::testing::WithParamInterface<int> {};

TEST_P(RecordCountTest, SlotsOneToElevenComeFromRecordsOneToEleven) {
    const int records = GetParam();
    storetest::MakeSystemTable(records);
    Load();
    ASSERT_TRUE(v.oSystem && v.oSystem->IsOpen());
    for (int k = 1; k <= 11; ++k) {
        // With 3 records, slots 1 to 3 carry their rows and slots 4 to 11 must hold blanks, not
        // stay unset.
        Row expected = k <= records ? ColumnRow(k) : Row{};
        for (const auto& [array, field] : kArrays) {
            // LBORDER is the one logical field among the seven; the others are numbers.
            dbf::Value blank = field == "LBORDER" ? dbf::Value(false) : dbf::Value(0);
            EXPECT_EQ((v.*array)[k], k <= records ? expected[field] : blank)
                << field << " slot " << k;
        }
    }
    // Slots 12 and 13 stay empty, whatever the table holds after record 11.
    for (const auto& [array, field] : kArrays)
        for (int k : {12, 13})
            EXPECT_TRUE((v.*array)[k].IsNil()) << field << " slot " << k;
}

// 13 provides records 12 and 13, which must not reach the slots of those numbers; 0 makes every
// loaded slot a blank.
INSTANTIATE_TEST_SUITE_P(FewerExactlyMoreAndNone, RecordCountTest, ::testing::Values(0, 3, 11, 13));

// The first five numbers go into record 1, the others are the radio indexes expected from them. An
// empty optional means the index stays unset. The opacity index is a double because it is the
// stored value divided by 50 without rounding: 150 gives 3, 255 gives 5.1.
struct IndexCase {
    const char* name;
    int bkmode, pen, round, transp, colour;
    int bkItem;
    int penItem;
    std::optional<int> roundItem;
    std::optional<double> transpItem;
    std::optional<int> colourItem;
};

void PrintTo(const IndexCase& c, std::ostream* os) {
    *os << c.name;
}

class RadioIndexTest : public DesignTableTest, public ::testing::WithParamInterface<IndexCase> {};

dbf::Value Expected(std::optional<int> x) {
    return x ? dbf::Value(*x) : dbf::Value();
}

TEST_P(RadioIndexTest, StoredValuesGiveTheirIndexes) {
    const IndexCase& c = GetParam();
    storetest::MakeSystemTable(11, {{"NBKMODE", c.bkmode},
                                    {"NBOXLINE", 2},
                                    {"NBOXPEN", c.pen},
                                    {"NBOXROUND", c.round},
                                    {"NBOXTRANSP", c.transp},
                                    {"NBOXCOLOR", c.colour}});
    Load();
    EXPECT_EQ(v.nBKItem, dbf::Value(c.bkItem));
    // Memory counts the background mode from 0 and the table from 1, so a stored 0 becomes -1.
    EXPECT_EQ(v.nBKMode, dbf::Value(c.bkmode - 1));
    // The box values keep what the table gave, whatever the index.
    EXPECT_EQ(v.nBOXl, dbf::Value(2));
    EXPECT_EQ(v.nBOXp, dbf::Value(c.pen));
    EXPECT_EQ(v.nBOXr, dbf::Value(c.round));
    EXPECT_EQ(v.nBOXt, dbf::Value(c.transp));
    EXPECT_EQ(v.nBOXc, dbf::Value(c.colour));
    // The pens 2 to 5 map to items 1 to 4; anything else, such as 7 or 1, falls back to item 1,
    // unlike the other box radios, whose index stays unset.
    EXPECT_EQ(v.nBOXpItem, dbf::Value(c.penItem));
    EXPECT_EQ(v.nBOXrItem, Expected(c.roundItem));
    EXPECT_EQ(v.nBOXcItem, Expected(c.colourItem));
    // Checked apart from the number, because an unset value also reads as 0 in the next
    // comparison.
    EXPECT_EQ(v.nBOXtItem.IsNil(), !c.transpItem);
    EXPECT_DOUBLE_EQ(v.nBOXtItem.AsNumber(), c.transpItem.value_or(0));
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadioIndexTest,
    ::testing::Values(
        IndexCase{"InRange", 2, 3, 4, 150, 65535, 2, 2, 3, 3.0, 3},
        IndexCase{"LastItems", 3, 5, 8, 250, 53504, 3, 4, 5, 5.0, 5},
        IndexCase{"FirstItems", 1, 2, 0, 50, 0, 1, 1, 1, 1.0, 1},
        // Out of range: the background index is the stored value unchecked; the pen radio
        // marks "2"; corner, colour and opacity 0 or 1 leave their indexes unset.
        IndexCase{"BkModeZero", 0, 7, 3, 1, 1234, 0, 1, std::nullopt, std::nullopt, std::nullopt},
        IndexCase{"BkModeNine", 9, 1, 9, 0, 16711681, 9, 1, std::nullopt, std::nullopt,
                  std::nullopt},
        // 255 is not a multiple of 50: the index 5.1 marks no item.
        IndexCase{"Opacity255", 1, 4, 6, 255, 16711680, 1, 3, 4, 5.1, 4}),
    [](const auto& info) { return std::string(info.param.name); });

// Missing fields read as 0, which then goes through the usual mapping: mode 0 - 1 = -1, corner 0
// and colour 0 are first items, pen 0 is out of range and falls back to 1, and opacity 0 has no
// item.
TEST_F(DesignTableTest, EmptyTableGivesBlankSettings) {
    storetest::MakeSystemTable(0);
    Load();
    EXPECT_EQ(v.nBKMode, dbf::Value(-1));
    for (const dbf::Value* x : {&v.nBOXl, &v.nBOXp, &v.nBOXr, &v.nBOXt, &v.nBOXc})
        EXPECT_EQ(*x, dbf::Value(0));
    EXPECT_EQ(v.nBOXpItem, dbf::Value(1));
    EXPECT_EQ(v.nBOXrItem, dbf::Value(1));
    EXPECT_EQ(v.nBOXcItem, dbf::Value(1));
    EXPECT_TRUE(v.nBOXtItem.IsNil());
}

// No table is made before the load. The table object is still created but not open, and the slots
// get the same blanks as with an empty table.
TEST_F(DesignTableTest, MissingTableAlertsAndTheLoadGoesOn) {
    Load();
    EXPECT_EQ(prompter.alerts, std::vector<std::string>{"Alert: SYSTEM.dbf not available"});
    EXPECT_FALSE(v.oSystem->IsOpen());
    EXPECT_EQ(v.aShowBord[1], dbf::Value(false));
    EXPECT_EQ(v.aRGBColor[11], dbf::Value(0));
    EXPECT_EQ(v.nBKMode, dbf::Value(-1));
    // Writes still reach memory.
    store::BORDSAVE(v, 2, "NCOLOR", 255);
    store::BKMODESAVE(v, 3);
    EXPECT_EQ(v.aRGBColor[2], dbf::Value(255));
    EXPECT_EQ(v.nBKMode, dbf::Value(2));
}

TEST_F(DesignTableTest, BordSaveWritesSlotAndRecordTogether) {
    storetest::MakeSystemTable(11);
    Load();
    store::BORDSAVE(v, 4, "NCOLOR", 255);
    store::BORDSAVE(v, 4, "nround", 10); // field names in any case
    EXPECT_EQ(v.aRGBColor[4], dbf::Value(255));
    EXPECT_EQ(v.aRound[4], dbf::Value(10));
    Row r4 = ReadRecord("SYSTEM", 4);
    EXPECT_EQ(r4["NCOLOR"], dbf::Value(255));
    EXPECT_EQ(r4["NROUND"], dbf::Value(10));
    // The neighbouring record shows that only the addressed one was written.
    EXPECT_EQ(ReadRecord("SYSTEM", 3)["NCOLOR"], ColumnRow(3)["NCOLOR"]);
}

// Other types are not converted: the number 1 and the text "T" both store false.
TEST_F(DesignTableTest, BorderOnOnlyForExactlyTrue) {
    storetest::MakeSystemTable(11);
    Load();
    struct {
        int col;
        dbf::Value given;
        bool stored;
    } cases[] = {{2, dbf::Value(true), true},
                 {1, dbf::Value(false), false},
                 {3, dbf::Value(1), false},
                 {5, dbf::Value("T"), false}};
    for (const auto& c : cases) {
        store::BORDSAVE(v, c.col, "LBORDER", c.given);
        EXPECT_EQ(v.aShowBord[c.col], dbf::Value(c.stored)) << c.col;
        EXPECT_EQ(ReadRecord("SYSTEM", c.col)["LBORDER"], dbf::Value(c.stored)) << c.col;
    }
}

// The given values equal what was loaded, so comparing the raw bytes proves that not even an
// unchanged record is written again.
TEST_F(DesignTableTest, WriteOfTheStoredValueLeavesTheFileAlone) {
    storetest::MakeSystemTable(11, {{"NBKMODE", 2}});
    Load();
    const std::string before = FileBytes("SYSTEM.dbf");
    store::BORDSAVE(v, 5, "NCOLOR", ColumnRow(5)["NCOLOR"]);
    store::BORDSAVE(v, 6, "LBORDER", ColumnRow(6)["LBORDER"]);
    store::BKMODESAVE(v, 2);
    EXPECT_EQ(FileBytes("SYSTEM.dbf"), before);
}

// The table object goes from record 7 to record 1 and back. A save that trusted the current
// position would put the opacity 220 into record 1, or the mode 3 into record 7; the checks below
// look for both.
TEST_F(DesignTableTest, WritesToRecordOneLeaveLaterEditsOnTheirRow) {
    storetest::MakeSystemTable(11, {{"NBKMODE", 1}, {"NBOXPEN", 2}});
    Load();
    store::BORDSAVE(v, 7, "NPENSIZE", 6); // row 7 is the grid's current row
    store::BKMODESAVE(v, 3);
    v.nBOXpItem = 3;
    // Item 3 of the pen radio stands for pen 4.
    store::BOXSAVE(v, 2);
    store::BORDSAVE(v, 7, "NTRANSP", 220); // the same row edited again
    EXPECT_EQ(v.nBKMode, dbf::Value(2));
    EXPECT_EQ(v.aTranpL[7], dbf::Value(220));
    EXPECT_EQ(v.aTranpL[1], ColumnRow(1)["NTRANSP"]);
    Row r1 = ReadRecord("SYSTEM", 1), r7 = ReadRecord("SYSTEM", 7);
    EXPECT_EQ(r1["NBKMODE"], dbf::Value(3));
    EXPECT_EQ(r1["NBOXPEN"], dbf::Value(4));
    EXPECT_EQ(r1["NTRANSP"], ColumnRow(1)["NTRANSP"]);
    EXPECT_EQ(r7["NTRANSP"], dbf::Value(220));
    EXPECT_EQ(r7["NPENSIZE"], dbf::Value(6));
    EXPECT_EQ(r7["NBKMODE"], dbf::Value(0));
}

// With no record to go to, the save creates one, and the fields not named in the call are stored
// as blanks.
TEST_F(DesignTableTest, FirstWriteToAnEmptyTableAppendsRecordOne) {
    storetest::MakeSystemTable(0);
    Load();
    store::BORDSAVE(v, 1, "NPENSIZE", 4);
    EXPECT_EQ(storetest::RecordCount("SYSTEM"), 1);
    Row r1 = ReadRecord("SYSTEM", 1);
    EXPECT_EQ(r1["NPENSIZE"], dbf::Value(4));
    EXPECT_EQ(r1["NCOLOR"], dbf::Value(0));
    EXPECT_EQ(r1["LBORDER"], dbf::Value(false));
    // The next write goes into that record, not into another appended one.
    store::BKMODESAVE(v, 2);
    EXPECT_EQ(storetest::RecordCount("SYSTEM"), 1);
    EXPECT_EQ(ReadRecord("SYSTEM", 1)["NBKMODE"], dbf::Value(2));
}

// The lock lasts for the inner block only. Inside it the save asks once, gets no Retry and gives
// up, leaving 255 in memory and the old colour in the file.
TEST_F(DesignTableTest, CancelledLockKeepsMemoryAndTheNextSaveWritesIt) {
    storetest::MakeSystemTable(11);
    Load();
    {
        storetest::ForeignRecordLock lock("SYSTEM", 3);
        store::BORDSAVE(v, 3, "NCOLOR", 255);
        EXPECT_EQ(prompter.questions,
                  std::vector<std::string>{"Select an option: Record Lock failed. Retry?"});
        EXPECT_EQ(v.aRGBColor[3], dbf::Value(255));
        EXPECT_EQ(ReadRecord("SYSTEM", 3)["NCOLOR"], ColumnRow(3)["NCOLOR"]);
    }
    // The table object moves to record 1 in between, so its copy of record 3 is gone.
    store::BKMODESAVE(v, 2);
    // Names only the pen size, but the colour refused earlier must go out with it, and it can now
    // come from memory alone.
    store::BORDSAVE(v, 3, "NPENSIZE", 6);
    Row r3 = ReadRecord("SYSTEM", 3);
    EXPECT_EQ(r3["NCOLOR"], dbf::Value(255));
    EXPECT_EQ(r3["NPENSIZE"], dbf::Value(6));
    // Still the one question from the locked save, so the later ones got their locks without
    // asking.
    EXPECT_EQ(prompter.questions.size(), 1u);
}

TEST_F(DesignTableTest, RetryAfterTheLockIsGoneWritesAtOnce) {
    storetest::MakeSystemTable(11);
    Load();
    storetest::ForeignRecordLock lock("SYSTEM", 1);
    // One answer for two questions: the first gets Retry, and the second finds the list used up
    // and counts as cancel.
    prompter.answers = {true};
    // The scripted Retry cannot free the lock, so its second round of attempts fails too and
    // the question after it is cancelled.
    store::BKMODESAVE(v, 3);
    EXPECT_EQ(prompter.questions.size(), 2u);
    lock.Release();
    // A column save to record 1 also delivers the background mode that was held back, since both
    // kinds of setting share that record.
    store::BORDSAVE(v, 1, "NROUND", 5);
    Row r1 = ReadRecord("SYSTEM", 1);
    EXPECT_EQ(r1["NBKMODE"], dbf::Value(3));
    EXPECT_EQ(r1["NROUND"], dbf::Value(5));
}

} // namespace
