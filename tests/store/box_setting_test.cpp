/*
 * Tests how BOXSAVE turns a radio's item number into the stored box setting, both in store::Values
 * and in record 1 of the SYSTEM table. A test loads a prepared table, sets an index in v, calls
 * BOXSAVE with the number of the radio, then reads the record back from the file. The generated
 * text in cBoxText must keep up with memory even when nothing is written or the record is locked.
 */
#include "codegen/codegen.h"
#include "store/store.h"
#include "tests/store/fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using storetest::FileBytes;
using storetest::ReadRecord;

namespace {

class BoxSaveTest : public ::testing::Test {
protected:
    void SetUp() override { dir.Enter(); }
    // Runs before the members are destroyed, so the tables are closed while the temporary folder
    // still exists.
    void TearDown() override { store::CloseAll(v); }

    // Record 1 starts as line, pen 3, corner 4, opacity 100, red.
    void Load(const storetest::Row& record1 = {{"NBOXLINE", 1},
                                               {"NBOXPEN", 3},
                                               {"NBOXROUND", 4},
                                               {"NBOXTRANSP", 100},
                                               {"NBOXCOLOR", 255}}) {
        // The table has to exist before the load, which copies its values into v.
        storetest::MakeSystemTable(11, record1);
        store::SetFolders(v, (dir / "border_designer").string());
        store::LoadDesignTable(v);
    }

    testsupport::TempDir dir;
    storetest::ScriptedPrompter prompter;
    store::Values v;
};

// The member pointers let one test body serve the five radios. For the line type, index and value
// are the same member, because its item number is itself the stored value.
struct BoxCase {
    const char* name;
    int nWhat;
    dbf::Value store::Values::*index; // the radio's index (or nBOXl itself)
    int item;
    dbf::Value store::Values::*value;
    const char* field;
    int expected;
};

void PrintTo(const BoxCase& c, std::ostream* os) {
    *os << c.name;
}

class BoxSaveCaseTest : public BoxSaveTest, public ::testing::WithParamInterface<BoxCase> {};

TEST_P(BoxSaveCaseTest, RadioIndexBecomesTheValueInMemoryAndRecordOne) {
    const BoxCase& c = GetParam();
    Load();
    v.*c.index = dbf::Value(c.item);
    store::BOXSAVE(v, c.nWhat);
    EXPECT_EQ(v.*c.value, dbf::Value(c.expected));
    EXPECT_EQ(ReadRecord("SYSTEM", 1)[c.field], dbf::Value(c.expected));
}

using V = store::Values;
// Pen items store item + 1, so 1 to 4 give 2 to 5; opacity stores item * 50, so item 5 gives 250.
// Items outside a radio's list, such as corner 6 or colour 0, leave the loaded 4 and 255 alone.
// The names become parts of test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    Cases, BoxSaveCaseTest,
    ::testing::Values(
        BoxCase{"Glow", 1, &V::nBOXl, 2, &V::nBOXl, "NBOXLINE", 2},
        BoxCase{"PenFirst", 2, &V::nBOXpItem, 1, &V::nBOXp, "NBOXPEN", 2},
        BoxCase{"PenLast", 2, &V::nBOXpItem, 4, &V::nBOXp, "NBOXPEN", 5},
        BoxCase{"CornerFirst", 3, &V::nBOXrItem, 1, &V::nBOXr, "NBOXROUND", 0},
        BoxCase{"CornerLast", 3, &V::nBOXrItem, 5, &V::nBOXr, "NBOXROUND", 8},
        BoxCase{"CornerUnknownKeepsValue", 3, &V::nBOXrItem, 6, &V::nBOXr, "NBOXROUND", 4},
        BoxCase{"OpacityFirst", 4, &V::nBOXtItem, 1, &V::nBOXt, "NBOXTRANSP", 50},
        BoxCase{"Opacity255Stores250", 4, &V::nBOXtItem, 5, &V::nBOXt, "NBOXTRANSP", 250},
        BoxCase{"Black", 5, &V::nBOXcItem, 1, &V::nBOXc, "NBOXCOLOR", 0},
        BoxCase{"Yellow", 5, &V::nBOXcItem, 3, &V::nBOXc, "NBOXCOLOR", 65535},
        BoxCase{"Blue", 5, &V::nBOXcItem, 4, &V::nBOXc, "NBOXCOLOR", 16711680},
        BoxCase{"Green", 5, &V::nBOXcItem, 5, &V::nBOXc, "NBOXCOLOR", 53504},
        BoxCase{"ColourUnknownKeepsValue", 5, &V::nBOXcItem, 0, &V::nBOXc, "NBOXCOLOR", 255}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BoxSaveTest, BoxTextFollowsEverySaveEvenWhenNothingChanged) {
    Load();
    v.nBOXtItem = 5;
    store::BOXSAVE(v, 4);
    ASSERT_TRUE(v.cBoxText);
    EXPECT_EQ(*v.cBoxText, codegen::PRGTEXT6(v));
    EXPECT_NE(v.cBoxText->find(", 250)"), std::string::npos); // the opacity ends the call

    const std::string before = FileBytes("SYSTEM.dbf");
    // A marker that has to vanish: the text is rebuilt although the file stays byte for byte the
    // same.
    v.cBoxText = "stale";
    store::BOXSAVE(v, 4); // the same item again
    store::BOXSAVE(v, 9); // no such radio
    EXPECT_EQ(FileBytes("SYSTEM.dbf"), before);
    EXPECT_EQ(*v.cBoxText, codegen::PRGTEXT6(v));
}

TEST_F(BoxSaveTest, UnsetIndexesTakeTheFirstItemWhenTheBoxPageIsBuilt) {
    // Corner 3, opacity 1 and colour 7 match no radio item, which is why their indexes stay unset
    // after the load.
    Load({{"NBOXLINE", 1}, {"NBOXPEN", 9}, {"NBOXROUND", 3}, {"NBOXTRANSP", 1}, {"NBOXCOLOR", 7}});
    ASSERT_TRUE(v.nBOXrItem.IsNil() && v.nBOXtItem.IsNil() && v.nBOXcItem.IsNil());
    // What the box page does for each radio whose index is unset.
    v.nBOXrItem = 1;
    store::BOXSAVE(v, 3);
    v.nBOXtItem = 1;
    store::BOXSAVE(v, 4);
    v.nBOXcItem = 1;
    store::BOXSAVE(v, 5);
    storetest::Row r1 = ReadRecord("SYSTEM", 1);
    EXPECT_EQ(r1["NBOXROUND"], dbf::Value(0));
    EXPECT_EQ(r1["NBOXTRANSP"], dbf::Value(50));
    EXPECT_EQ(r1["NBOXCOLOR"], dbf::Value(0));
    EXPECT_EQ(r1["NBOXPEN"], dbf::Value(9)); // the pen keeps its value until the user picks
}

// While another holder has the record lock, the save asks once and is cancelled; memory and text
// already carry blue, and the file still says 255.
TEST_F(BoxSaveTest, CancelledLockKeepsTheNewSettingAndTheNextSaveWritesIt) {
    Load();
    {
        storetest::ForeignRecordLock lock("SYSTEM", 1);
        v.nBOXcItem = 4;
        store::BOXSAVE(v, 5);
        EXPECT_EQ(prompter.questions.size(), 1u);
        EXPECT_EQ(v.nBOXc, dbf::Value(16711680));
        EXPECT_NE(v.cBoxText->find(", 16711680, "), std::string::npos);
        EXPECT_EQ(ReadRecord("SYSTEM", 1)["NBOXCOLOR"], dbf::Value(255));
    }
    store::BORDSAVE(v, 2, "NROUND", 10); // the object leaves record 1
    // Only the pen is changed here, yet the record also receives the colour left over from the
    // cancelled save.
    v.nBOXpItem = 4;
    store::BOXSAVE(v, 2);
    storetest::Row r1 = ReadRecord("SYSTEM", 1);
    EXPECT_EQ(r1["NBOXCOLOR"], dbf::Value(16711680));
    EXPECT_EQ(r1["NBOXPEN"], dbf::Value(5));
}

} // namespace
