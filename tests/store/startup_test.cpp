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
    for (int k = 1; k <= 11; ++k)
        EXPECT_TRUE(v.aShowBord[k].IsLogical() && v.aTextCol[k].IsNumber()) << k;
    EXPECT_EQ(v.nBKMode.AsNumber(), v.nBKItem.AsNumber() - 1);
    for (const dbf::Value* index : {&v.nBOXpItem, &v.nBOXrItem, &v.nBOXtItem, &v.nBOXcItem})
        EXPECT_TRUE(index->IsNumber());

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
