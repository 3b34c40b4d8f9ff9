/*
 * Checks how the store derives its two folders from the executable's path and how it then finds
 * pictures in the image folder. SetFolders fills c_path and c_path1 in capitals, and
 * FindInImageFolder has to get from those spellings, or from a bare name, to the real file. The
 * second test therefore builds a folder tree with mixed case on disk.
 */
#include "dbf/utf8_path.h"
#include "store/store.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <fstream>

namespace {

TEST(Folders, ProgramFolderInCapitalsAndImageFolderBesideIt) {
    // Both folders end in the separator that closed the program folder: "C:/Fwh\bd.exe" ends at
    // the backslash, so the image folder is "C:/FWH\" plus "IMAGES\".
    struct {
        const char* exe;
        const char* path;
        const char* path1;
    } cases[] = {
        {"/opt/Border/bin/border_designer", "/OPT/BORDER/BIN/", "/OPT/BORDER/BIN/IMAGES/"},
        {"C:\\Fwh\\Samples\\bd.exe", "C:\\FWH\\SAMPLES\\", "C:\\FWH\\SAMPLES\\IMAGES\\"},
        // Mixed separators: the last one of either kind ends the folder.
        {"C:/Fwh\\bd.exe", "C:/FWH\\", "C:/FWH\\IMAGES\\"},
        {"D:\\x/bd", "D:\\X/", "D:\\X/IMAGES/"},
    };
    for (const auto& c : cases) {
        store::Values v;
        store::SetFolders(v, c.exe);
        EXPECT_EQ(v.c_path, c.path) << c.exe;
        EXPECT_EQ(v.c_path1, c.path1) << c.exe;
    }
}

TEST(Folders, ImageFolderNamesAreFoundWithoutRegardToCase) {
    testsupport::TempDir dir;
    std::filesystem::create_directories(dir / "Bin" / "IMAGES");
    const auto stone = dir / "Bin" / "IMAGES" / "BLUSTONE.bmp";
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // lookup.
    std::ofstream(stone) << "x";
    std::filesystem::create_directory(dir / "Bin" / "IMAGES" / "Sub.png");
    const auto flower = dir / "Bin" / "IMAGES" / u8"Blüte Rot.bmp";
    std::ofstream(flower) << "x";

    store::Values v;
    store::SetFolders(v, (dir / "Bin" / "border_designer").string());
    // The stored folder must differ from the real one, or the cases built from c_path1 would not
    // test a lookup across case.
    ASSERT_NE(*v.c_path1, (dir / "Bin" / "IMAGES").string() + "/"); // kept in capitals

    struct {
        std::string name;
        std::string found;
    } cases[] = {
        {"BluStone.Bmp", stone.string()},
        {"BLUSTONE.bmp", stone.string()},
        {*v.c_path1 + "blustone.BMP", stone.string()},
        {v.c_path->substr(0, v.c_path->size() - 1) + "\\images\\BluStone.Bmp", stone.string()},
        {"bl\xC3\xBCte ROT.BMP", dbf::Utf8FromPath(flower)}, // UTF-8 names, blanks
        {"BLUSTONE.bm", ""},
        {"sub.png", ""}, // a folder is no picture
        {"", ""},
    };
    // The same file, in whatever spelling the system gives it (a case-blind file system
    // finds the name as asked).
    for (const auto& c : cases) {
        const std::string found = store::FindInImageFolder(v, c.name);
        // With an error code, equivalent returns false for a path that does not exist and does not
        // throw, so a failed lookup is reported with its name and the other cases still run.
        std::error_code ec;
        if (c.found.empty())
            EXPECT_EQ(found, "") << c.name;
        else
            EXPECT_TRUE(std::filesystem::equivalent(dbf::PathFromUtf8(found),
                                                    dbf::PathFromUtf8(c.found), ec))
                << c.name << ": " << found;
    }
}

} // namespace
