/*
 * Checks through Qt's own clipboard that placed text keeps its CR LF line ends and that its bytes
 * are read as UTF-8 only when they are well formed.
 */
#include "kit/tclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <gtest/gtest.h>

namespace {

TEST(TClipBoard, PlacesTextWithCrLfKeptAndUtf8OnlyWhenWellFormed) {
    kit::TClipBoard clipboard(1);
    struct Case {
        std::string text;
        QString placed;
    };
    // In the last case E4 would open a three-byte UTF-8 sequence, but a plain letter follows, so
    // the byte becomes the character U+00E4.
    const std::vector<Case> cases = {
        {"LOCAL a\r\nLOCAL b\r\n", "LOCAL a\r\nLOCAL b\r\n"},
        {"C:\\BILDER\\B\xC3\xA4ume.jpg\r\n", QString::fromUtf8("C:\\BILDER\\B\xC3\xA4ume.jpg\r\n")},
        {"B\xE4ume", QString::fromUtf16(u"B\u00E4ume")}, // not UTF-8: one character per byte
    };
    for (const Case& c : cases) {
        // Without this, text left by the case before could hide a failed placement.
        clipboard.Clear();
        ASSERT_TRUE(clipboard.SetText(c.text));
        EXPECT_EQ(QGuiApplication::clipboard()->text(), c.placed);
    }
    clipboard.Clear();
    EXPECT_TRUE(QGuiApplication::clipboard()->text().isEmpty());
}

} // namespace
