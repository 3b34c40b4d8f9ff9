#include "dbf/bytes.h"

#include <algorithm>
#include <gtest/gtest.h>
#include <string>

namespace {

namespace bytes = dbf::bytes;

// Field, alias and file names are raised and compared in ASCII only: bytes of 0x80 and above
// (a code page's letters, UTF-8 sequences) stay as they are and match only themselves.
TEST(Bytes, AsciiCaseFoldingTouchesOnlyAToZ) {
    EXPECT_EQ(bytes::AsciiUpper("images_1.Dbf"), "IMAGES_1.DBF");
    EXPECT_EQ(bytes::AsciiUpper("d\xe9jean \xc3\xa4@[`{"), "D\xe9JEAN \xc3\xa4@[`{");
    EXPECT_EQ(bytes::AsciiUpper(""), "");

    struct Case {
        const char* a;
        const char* b;
        bool same;
    } cases[] = {
        {"System.dbf", "SYSTEM.DBF", true},
        {"\xe9", "\xe9", true},
        {"\xe9", "\xc9", false},
        {"SYSTEM", "SYSTEM.dbf", false},
        {"SYSTEM.dbf", "SYSTEM", false},
        {"", "", true},
        {"@", "`", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(bytes::AsciiEqualNoCase(c.a, c.b), c.same) << c.a << " / " << c.b;

    // Still a plain function to the algorithms.
    std::string name = "people";
    std::transform(name.begin(), name.end(), name.begin(), bytes::AsciiUpper);
    EXPECT_EQ(name, "PEOPLE");
}

// The entries of a compact index leaf: 1 to 8 bytes, low byte first.
TEST(Bytes, IntegersOfNBytesAreLowByteFirst) {
    unsigned char buf[9] = {};
    bytes::PutLeN(buf, 0x0102030405060708ull, 8);
    EXPECT_EQ(buf[0], 0x08);
    EXPECT_EQ(buf[7], 0x01);
    EXPECT_EQ(buf[8], 0x00) << "nothing past the n bytes";
    EXPECT_EQ(bytes::GetLeN(buf, 8), 0x0102030405060708ull);
    EXPECT_EQ(bytes::GetLeN(buf, 3), 0x060708u);
    bytes::PutLeN(buf, 0xFFFFFF, 3);
    EXPECT_EQ(bytes::GetLeN(buf, 4), 0x05FFFFFFu);
}

} // namespace
