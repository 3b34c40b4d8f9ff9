/*
 * Checks the file choice helpers without opening a window: label and pattern pairs become one Qt
 * filter string, a hook answers in place of the dialog and receives its arguments, and a path is
 * cut down to its file name after either kind of slash.
 */
#include "kit/cfilenopath.h"
#include "kit/cgetfile.h"

#include <gtest/gtest.h>

namespace {

TEST(CGETFILE32, FilterPairsBecomeQtChoices) {
    // A label that already shows its pattern is kept as it is, and the closing bar adds no empty
    // choice.
    EXPECT_EQ(kit::QtFileFilter("JPG (*.jpg)|*.jpg|PNG (*.png)|*.png|BMP (*.bmp)|*.bmp|"),
              "JPG (*.jpg);;PNG (*.png);;BMP (*.bmp)");
    // A bare label gets its patterns in brackets, with the semicolons turned into blanks.
    EXPECT_EQ(kit::QtFileFilter("Pictures|*.jpg;*.png|All|*.*"),
              "Pictures (*.jpg *.png);;All (*.*)");
    EXPECT_EQ(kit::QtFileFilter(""), "");
}

TEST(CGETFILE32, HookAnswersInPlaceOfTheDialog) {
    kit::FileDialogCall seen{};
    kit::SetFileDialogHook([&](const kit::FileDialogCall& call) {
        seen = call;
        return std::string("/pictures/sky.png");
    });
    EXPECT_EQ(kit::CGETFILE32("PNG (*.png)|*.png|", "Image", 0, "/app/IMAGES/"),
              "/pictures/sky.png");
    // The hook refers to the local seen, so it must be gone before the test returns.
    kit::SetFileDialogHook(nullptr);
    EXPECT_EQ(seen.title, "Image");
    EXPECT_EQ(seen.startFolder, "/app/IMAGES/");
}

TEST(CFILENOPATH, FileNameWithoutFolder) {
    EXPECT_EQ(kit::CFILENOPATH("C:\\TOOL\\IMAGES\\sky.png"), "sky.png");
    EXPECT_EQ(kit::CFILENOPATH("/home/u/pics/Blue Stone.bmp"), "Blue Stone.bmp");
    EXPECT_EQ(kit::CFILENOPATH("plain.jpg"), "plain.jpg");
}

} // namespace
