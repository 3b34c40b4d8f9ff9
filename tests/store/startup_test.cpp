#include "store/store.h"
#include "tests/store/fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The whole start-up load over a copy of the installation's tables, with the executable's own
// image folder.
TEST(StartUpLoad, InstallationDataLoadsCompletely) {
    testsupport::TempDir dir;
    for (const char* table : {"SYSTEM.dbf", "IMAGES.dbf", "CUSTOMER.dbf"})
        std::filesystem::copy_file(std::filesystem::path(BD_SAMPLE_DIR) / table, dir / table);
    dir.Enter();
    storetest::ScriptedPrompter prompter;
    store::Values v;
    store::StartUpLoad(v, std::string(BD_BIN_DIR) + "/border_designer");

    EXPECT_TRUE(prompter.alerts.empty());
    ASSERT_TRUE(v.oSystem->IsOpen() && v.oImage->IsOpen() && v.oCustomer->IsOpen());
    // Slot k of each array holds the field of record k, as a reader of its own sees it.
    const std::pair<const char*, const store::BorderArray*> arrays[] = {
        {"LBORDER", &v.aShowBord}, {"NSTYLE", &v.aBordStyle}, {"NPENSIZE", &v.aPensize},
        {"NCOLOR", &v.aRGBColor},  {"NTRANSP", &v.aTranpL},   {"NROUND", &v.aRound},
        {"NTEXTCOL", &v.aTextCol}};
    for (int k = 1; k <= 11; ++k) {
        const storetest::Row record = storetest::ReadRecord("SYSTEM", k);
        for (const auto& [field, array] : arrays)
            EXPECT_EQ((*array)[k], record.at(field)) << field << " of record " << k;
    }
    for (const auto* array : {&v.aShowBord, &v.aTextCol})
        EXPECT_TRUE((*array)[12].IsNil() && (*array)[13].IsNil());
    // The installation's design: column 1 a blue inside border of pen 2, column 5 without
    // border; fill mode; a blue glow box of pen 3, corner 4, opacity 150.
    EXPECT_EQ(v.aShowBord[1], dbf::Value(true));
    EXPECT_EQ(v.aShowBord[5], dbf::Value(false));
    EXPECT_EQ(v.aBordStyle[1], dbf::Value(1));
    EXPECT_EQ(v.aPensize[1], dbf::Value(2));
    EXPECT_EQ(v.aRGBColor[1], dbf::Value(30 | 90 << 8 | 200 << 16));
    EXPECT_EQ(v.nBKItem, dbf::Value(3));
    EXPECT_EQ(v.nBKMode, dbf::Value(2));
    EXPECT_EQ(v.nBOXl, dbf::Value(2));
    EXPECT_EQ(v.nBOXp, dbf::Value(3));
    EXPECT_EQ(v.nBOXr, dbf::Value(4));
    EXPECT_EQ(v.nBOXt, dbf::Value(150));
    EXPECT_EQ(v.nBOXc, dbf::Value(16711680));
    // Their radio items: pen 3 of 2, 3, 4, 5; corner 4 of 0, 2, 4, 6, 8; opacity 150 / 50;
    // blue, the fourth colour.
    EXPECT_EQ(v.nBOXpItem, dbf::Value(2));
    EXPECT_EQ(v.nBOXrItem, dbf::Value(3));
    EXPECT_EQ(v.nBOXtItem, dbf::Value(3));
    EXPECT_EQ(v.nBOXcItem, dbf::Value(4));
    EXPECT_EQ(v.cImgName, "Dawn.jpg");

    // The marked picture and the pictures every page names are found in the image folder.
    ASSERT_TRUE(v.cBackImg && v.cImgName);
    EXPECT_EQ(*v.cBackImg, *v.c_path1 + *v.cImgName);
    for (const std::string& name : {*v.cBackImg, *v.c_path1 + "BluStone.Bmp",
                                    *v.c_path1 + "min.png", *v.c_path1 + "Checkon.bmp"})
        EXPECT_FALSE(store::FindInImageFolder(v, name).empty()) << name;

    // Both browsed objects start on their first rows.
    EXPECT_EQ(v.oImage->RecNo(), 1);
    EXPECT_EQ(v.oCustomer->KeyNo(), 1);
    store::CloseAll(v);
    EXPECT_FALSE(v.oSystem->IsOpen() || v.oImage->IsOpen() || v.oCustomer->IsOpen());
}

} // namespace
