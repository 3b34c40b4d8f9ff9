// Tables written by other xBase programs: Visual FoxPro's layout and field types, code page
// marks other than 1252, and the sample tables we ship.
#include "dbf/code_page.h"
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/dbf/tdatabase_invariants.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

using namespace std::string_literals;

using dbf::TDataBase;
using dbf::Value;

// One column for TableBytes. The name is copied as it stands, so up to ten characters leave a zero
// byte before the type at offset 11, and the length must fit in one byte.
struct Field {
    std::string name;
    char type;
    int length;
};

// A table file laid out by hand: `version`, code page `mark`, the fields, and `records` (each
// the record bytes without the deleted flag). A Visual FoxPro version gets the 263-byte link.
std::string TableBytes(uint8_t version, uint8_t mark, const std::vector<Field>& fields,
                       const std::vector<std::string>& records) {
    const bool vfp = version == 0x30;
    // The 263 extra bytes stay zero and only push the first record back. Six fields in version
    // 0x30 give 32 + 192 + 1 + 263 = 488, stored low byte first as E8 01.
    const size_t header = 32 + 32 * fields.size() + 1 + (vfp ? 263 : 0);
    int record_length = 1;
    for (const Field& f : fields)
        record_length += f.length;
    std::string b(header, '\0');
    b[0] = static_cast<char>(version);
    b[1] = 124, b[2] = 1, b[3] = 1;
    // Only one byte of the record count is filled in, which limits a table built here to 255
    // records.
    b[4] = static_cast<char>(records.size());
    b[8] = static_cast<char>(header & 0xFF), b[9] = static_cast<char>(header >> 8);
    b[10] = static_cast<char>(record_length & 0xFF), b[11] = static_cast<char>(record_length >> 8);
    b[29] = static_cast<char>(mark);
    size_t pos = 32;
    for (const Field& f : fields) {
        b.replace(pos, f.name.size(), f.name);
        b[pos + 11] = f.type;
        b[pos + 16] = static_cast<char>(f.length);
        pos += 32;
    }
    b[pos] = 0x0D;
    for (const std::string& r : records) {
        // The deleted flag is the extra byte. This is EXPECT because ASSERT works only in
        // functions that return void.
        EXPECT_EQ(r.size() + 1, size_t(record_length));
        b += ' ' + r;
    }
    // The end mark is why the tests below take one off the file size before counting back to the
    // last record.
    return b + '\x1A';
}

TEST(ForeignTableTest, VisualFoxProTableWithNullFlagsAndNewTypesOpens) {
    testsupport::TempDir dir;
    dir.Enter();
    const std::vector<Field> fields = {{"NAME", 'C', 5}, {"STAMP", '@', 8},
                                       {"ID", '+', 4},   {"AMOUNT", 'O', 8},
                                       {"NOTE", 'C', 3}, {"_NullFlags", '0', 1}};
    // The s suffix keeps zero bytes that a plain literal would stop at. Each record must come to 5
    // + 8 + 4 + 8 + 3 + 1 = 29 bytes.
    const std::string raw1 = std::string("ann  ") + "\x01\x02\x03\x04\x05\x06\x07\x08" +
                             "\x01\0\0\0"s + "\0\0\0\0\0\0\xF0\x3F"s + "abc" + "\x02";
    const std::string raw2 = std::string("bob  ") + std::string(8, '\0') + "\x02\0\0\0"s +
                             std::string(8, '\0') + "xyz" + "\0"s;
    const std::string bytes = TableBytes(0x30, 0x03, fields, {raw1, raw2});
    dbftest::WriteBytes("VFP.dbf", bytes);
    dbftest::ScriptedPrompter prompter;
    dbftest::PrompterScope scope(prompter);
    TDataBase db("", "VFP");
    ASSERT_TRUE(db.Use()) << db.LastError();
    EXPECT_TRUE(prompter.questions.empty());
    EXPECT_EQ(db.RecCount(), 2);
    // Positions count from one, and the name matches whatever its case: the file spells it
    // _NullFlags.
    EXPECT_EQ(db.FieldPos("_NULLFLAGS"), 6);
    EXPECT_EQ(db.FieldGet("NAME").AsText(), "ann  ");
    // A raw field comes back as its stored bytes, zeros included, not as a number. NOTE lies
    // behind the raw fields, so reading it correctly shows that their widths were counted.
    EXPECT_EQ(db.FieldGet("ID").AsText(), "\x01\0\0\0"s);
    EXPECT_EQ(db.FieldGet("NOTE").AsText(), "abc");
    db.FieldPut("ID", Value("x"));
    EXPECT_FALSE(db.LastError().empty()); // such fields are never written
    db.GoTo(2);
    EXPECT_TRUE(dbftest::TableSound(db));
    EXPECT_EQ(db.FieldGet("NOTE").AsText(), "xyz");
    // The text fields save; the raw fields keep their bytes.
    db.FieldPut("NAME", Value("cy"));
    ASSERT_TRUE(db.Save()) << db.LastError();
    EXPECT_TRUE(dbftest::TableSound(db));
    std::string expected = bytes;
    // NAME of the last record starts at 549 - 1 - 29 = 519, just after its deleted flag. Comparing
    // the whole file also shows that the save left the header and the first record alone.
    expected.replace(bytes.size() - 1 - raw2.size(), 5, "cy   ");
    EXPECT_EQ(dbftest::FileBytes("VFP.dbf"), expected);
}

TEST(ForeignTableTest, TextIsReadAndWrittenInTheTablesCodePage) {
    struct Case {
        uint8_t mark;
        const char* stored; // the field's bytes in hex
        std::string text;   // as the program sees it
    } cases[] = {
        {0x01, "47726fe165204d816c6c6572", "Große Müller"}, // 437
        {0x02, "47726fe165204d816c6c6572", "Große Müller"}, // 850
        {0x64, "e69c617374a1", "Šťastí"},                   // 852
        {0x65, "8fe0a8a2a5e2", "Привет"},                   // 866
        {0xC8, "8a9d617374ed", "Šťastí"},                   // 1250
        {0xC9, "cff0e8e2e5f2", "Привет"},                   // 1251
        {0x03, "47726fdf65204dfc6c6c6572", "Große Müller"}, // 1252
        {0x00, "47726fdf65204dfc6c6c6572", "Große Müller"}, // no mark: 1252
        {0x7F, "47726fdf65204dfc6c6c6572", "Große Müller"}, // unknown mark: 1252
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(int(c.mark));
        std::string stored;
        // Two hex digits make one byte, so "e1" becomes 225.
        for (const char* h = c.stored; h[0] && h[1]; h += 2)
            stored += static_cast<char>(std::stoi(std::string(h, 2), nullptr, 16));
        // The field is as wide as the encoded text, not the UTF-8 text: "Große Müller" takes 12
        // bytes here but 14 in the program. A save that measured the text before converting it
        // would cut it short.
        const int width = static_cast<int>(stored.size());
        testsupport::TempDir dir;
        dir.Enter();
        // The record starts out as all x, so the expected bytes can only come from the save.
        dbftest::WriteBytes("T.dbf", TableBytes(0x03, c.mark, {{"NAME", 'C', width}},
                                                {std::string(stored.size(), 'x')}));
        TDataBase db("", "T");
        ASSERT_TRUE(db.Use()) << db.LastError();
        db.FieldPut("NAME", Value(c.text));
        ASSERT_TRUE(db.Save()) << db.LastError();
        const std::string bytes = dbftest::FileBytes("T.dbf");
        EXPECT_EQ(bytes.substr(bytes.size() - 1 - stored.size(), stored.size()), stored);
        TDataBase again("", "T");
        ASSERT_TRUE(again.Use());
        EXPECT_EQ(again.FieldGet("NAME").AsText(), c.text);
    }
}

// The replacement is made for each character, not each byte: the euro sign is three bytes in UTF-8
// but yields a single question mark.
TEST(ForeignTableTest, ACharacterTheCodePageLacksBecomesAQuestionMark) {
    EXPECT_EQ(dbf::EncodeText("a€b", 0x01), "a?b"); // 437 has no euro sign
    EXPECT_EQ(dbf::EncodeText("Я", 0x02), "?");
    EXPECT_EQ(dbf::DecodeText("\xE1", 0x01), "ß");
}

TEST(ForeignTableTest, TheShippedSampleTablesOpen) {
    int opened = 0;
    for (const auto& entry : std::filesystem::directory_iterator(BD_SAMPLE_DIR)) {
        if (entry.path().extension() != ".dbf")
            continue;
        SCOPED_TRACE(entry.path().string());
        std::string error;
        EXPECT_TRUE(dbf::DbfFile::Open(entry.path().string(), dbf::OpenMode::kShared, error))
            << error;
        // Counts the tables tried, so that a folder without any cannot pass unnoticed.
        ++opened;
    }
    EXPECT_GE(opened, 3);
}

} // namespace
