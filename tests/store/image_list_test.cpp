/*
 * Tests the image list: which marked record becomes the background, how SAVE_SELECT moves the
 * mark, and how IMAGESAVE stores a name. Each test makes an IMAGES table in a temporary folder,
 * loads it into a store::Values and calls the store. Results are then read from the file by
 * separate table objects, while the store still has its own table open.
 */
#include "store/store.h"
#include "tests/store/fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

using storetest::FileBytes;
using storetest::ReadRecord;

namespace {

// CIMAGE comes back padded to the field width. For an all-blank field find_last_not_of gives npos,
// and npos + 1 wraps to 0, so the whole text is erased.
std::string StoredName(long recno) {
    std::string s = ReadRecord("IMAGES", recno)["CIMAGE"].AsText();
    return s.erase(s.find_last_not_of(' ') + 1);
}

class ImageListTest : public ::testing::Test {
protected:
    // The folder is entered first because the tables are made and opened relative to the current
    // directory.
    void SetUp() override {
        dir.Enter();
        store::SetFolders(v, "/opt/bd/border_designer");
    }
    // Runs before the members are destroyed, so the tables close while the prompter and the folder
    // still exist.
    void TearDown() override { store::CloseAll(v); }

    void Open(const std::vector<std::pair<std::string, bool>>& rows, int nameWidth = 20) {
        storetest::MakeImagesTable(rows, nameWidth);
        store::OpenImagesAndSample(v);
        ASSERT_TRUE(v.oImage && v.oImage->IsOpen());
    }

    // LSELECTED and NSTYLE of every record, as "1:T1 2:F0 ...".
    static std::string Marks() {
        // Each record is read afresh from the file, so a mark that was changed only in memory does
        // not show.
        std::string out;
        for (long n = 1; n <= storetest::RecordCount("IMAGES"); ++n) {
            storetest::Row r = ReadRecord("IMAGES", n);
            out += (n > 1 ? " " : "") + std::to_string(n) + ":" +
                   (r["LSELECTED"].AsLogical() ? "T" : "F") +
                   std::to_string(static_cast<int>(r["NSTYLE"].AsNumber()));
        }
        return out;
    }

    // Members go in reverse order: the values first, then the prompter, and the folder last.
    testsupport::TempDir dir;
    storetest::ScriptedPrompter prompter;
    store::Values v;
};

TEST_F(ImageListTest, FirstMarkedRecordIsTheBackground) {
    struct {
        std::vector<std::pair<std::string, bool>> rows;
        std::optional<std::string> name;
    } cases[] = {
        {{{"a.jpg", false}, {"BluStone.Bmp", true}, {"c.png", false}}, "BluStone.Bmp"},
        {{{"a.jpg", false}, {"two.png", true}, {"three.png", true}}, "two.png"},
        {{{"a.jpg", false}, {"b.jpg", false}}, std::nullopt},
        {{}, std::nullopt},
    };
    // The cases use values of their own, so a name left by one case cannot pass for the result of
    // the next.
    for (const auto& c : cases) {
        store::Values fresh;
        store::SetFolders(fresh, "/opt/bd/border_designer");
        storetest::MakeImagesTable(c.rows);
        store::OpenImagesAndSample(fresh);
        EXPECT_EQ(fresh.cImgName, c.name);
        if (c.name) {
            // The folder is in capitals but the name keeps the spelling of the record, as in
            // "/OPT/BD/IMAGES/BluStone.Bmp".
            EXPECT_EQ(fresh.cBackImg, "/OPT/BD/IMAGES/" + *c.name);
        } else {
            EXPECT_FALSE(fresh.cBackImg); // unset, not ""
        }
        // The list starts on its first record whichever was marked.
        if (!c.rows.empty()) {
            EXPECT_EQ(fresh.oImage->RecNo(), 1);
        }
        // The table is closed before its file is removed, as Windows may refuse to delete an open
        // file, and the next case makes IMAGES.dbf anew.
        store::CloseAll(fresh);
        std::filesystem::remove("IMAGES.dbf");
    }
}

TEST_F(ImageListTest, MissingImageListAlertsAndTheLoadGoesOn) {
    store::OpenImagesAndSample(v);
    EXPECT_EQ(prompter.alerts, (std::vector<std::string>{"Alert: IMAGES.dbf not available",
                                                         "Alert: CUSTOMER.dbf not available"}));
    EXPECT_FALSE(v.cBackImg);
    // Without a table the select has no record to go to and must simply return, while the save
    // still sets the name in memory.
    store::SAVE_SELECT(v, 1, 1);
    store::IMAGESAVE(v, "x.png");
    EXPECT_EQ(v.cImgName, "x.png");
}

TEST_F(ImageListTest, SaveSelectLeavesExactlyOneMarked) {
    // Two records start marked, so the select has to clear both 1 and 3, not just the first it
    // meets.
    Open({{"a.jpg", true}, {"b.jpg", false}, {"c.jpg", true}, {"d.jpg", false}});
    store::SAVE_SELECT(v, 2, 1);
    EXPECT_EQ(Marks(), "1:F0 2:T1 3:F0 4:F0");
    EXPECT_EQ(v.oImage->RecNo(), 2);
}

TEST_F(ImageListTest, SaveSelectOfTheMarkedRecordWritesNothing) {
    Open({{"a.jpg", false}, {"b.jpg", true}, {"c.jpg", false}});
    // The whole file is compared, header included, so a changed header byte would show as well as
    // a changed record.
    const std::string before = FileBytes("IMAGES.dbf");
    store::SAVE_SELECT(v, 2, 1);
    EXPECT_EQ(FileBytes("IMAGES.dbf"), before);
    EXPECT_EQ(v.oImage->RecNo(), 2);
}

TEST_F(ImageListTest, SaveSelectOnAnEmptyListAppendsNothing) {
    Open({});
    store::SAVE_SELECT(v, 1, 1);
    // RecordCount gives -1 if the table cannot be opened, so 0 also shows that it is still
    // readable.
    EXPECT_EQ(storetest::RecordCount("IMAGES"), 0);
}

TEST_F(ImageListTest, ImageSaveStoresTheNameInTheCurrentRecord) {
    Open({{"a.jpg", true}, {"b.jpg", false}, {"c.jpg", false}}, 12);
    v.oImage->GoTo(3); // the list's cursor
    store::IMAGESAVE(v, "garden.png");
    EXPECT_EQ(v.cImgName, "garden.png");
    EXPECT_EQ(StoredName(3), "garden.png");
    EXPECT_EQ(StoredName(2), "b.jpg");

    // A name longer than the field is cut to its width on disk.
    store::IMAGESAVE(v, "a-very-long-picture-name.png");
    // The field is 12 wide, and the first 12 characters of the name are "a-very-long-".
    EXPECT_EQ(StoredName(3), "a-very-long-");

    // An unset name changes nothing.
    const std::string before = FileBytes("IMAGES.dbf");
    store::IMAGESAVE(v, dbf::Value());
    EXPECT_EQ(FileBytes("IMAGES.dbf"), before);
}

TEST_F(ImageListTest, LockedRecordKeepsItsValuesAndTheLoopGoesOn) {
    Open({{"a.jpg", true}, {"b.jpg", false}, {"c.jpg", false}});
    {
        // The script has no answers, so the one question about record 1 is answered with Cancel.
        // Record 1 keeps its mark, record 3 still gets its own, and two are marked until the lock
        // goes at the end of the block.
        storetest::ForeignRecordLock lock("IMAGES", 1);
        store::SAVE_SELECT(v, 3, 1);
        EXPECT_EQ(prompter.questions.size(), 1u);
        EXPECT_EQ(Marks(), "1:T1 2:F0 3:T1");
    }
    // Record 3 is marked already, yet the stale mark on record 1 must still be cleared.
    store::SAVE_SELECT(v, 3, 1);
    EXPECT_EQ(Marks(), "1:F0 2:F0 3:T1");
}

} // namespace
