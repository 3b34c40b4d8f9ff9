#include "dbf/cdx_file.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase.h"
#include "tests/dbf/dbf_test_support.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

using dbf::TDataBase;
using dbftest::FileBytes;
using dbftest::ScriptedPrompter;

std::string Upper(std::string s) {
    for (char& c : s)
        c = char(std::toupper(static_cast<unsigned char>(c)));
    return s;
}
std::string TrimRight(std::string s) {
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

struct Person {
    std::string first, last, city;
};

// CUSTOMER.dbf with the rows in this physical order, written in one go.
void WriteCustomer(const std::vector<Person>& rows, bool withLast = true) {
    std::vector<dbf::FieldInfo> fields = {{"FIRST", 'C', 10, 0},
                                          {withLast ? "LAST" : "SURNAME", 'C', 12, 0},
                                          {"CITY", 'C', 8, 0},
                                          {"AGE", 'N', 3, 0}};
    std::string error;
    ASSERT_TRUE(dbf::CreateTable("CUSTOMER", fields, &error)) << error;
    std::string bytes = FileBytes("CUSTOMER.dbf");
    const std::size_t headerLength = std::size_t(static_cast<unsigned char>(bytes[8]) |
                                                 static_cast<unsigned char>(bytes[9]) << 8);
    bytes.resize(headerLength);
    auto field = [](const std::string& s, std::size_t n) {
        return (s + std::string(n, ' ')).substr(0, n);
    };
    for (const Person& p : rows)
        bytes += " " + field(p.first, 10) + field(p.last, 12) + field(p.city, 8) + " 40";
    bytes += '\x1a';
    for (int i = 0; i < 4; ++i)
        bytes[std::size_t(4 + i)] = char(rows.size() >> (8 * i));
    std::ofstream("CUSTOMER.dbf", std::ios::binary | std::ios::trunc) << bytes;
}

// "KEY recno" lines of our own walk GoTop/Skip, the form index_dump prints.
std::string Walk(TDataBase& db, const char* field = "LAST") {
    std::string out;
    long place = 0;
    for (db.GoTop(); !db.Eof(); db.Skip()) {
        EXPECT_EQ(db.KeyNo(), ++place);
        out +=
            TrimRight(Upper(db.FieldGet(field).AsText())) + " " + std::to_string(db.RecNo()) + "\n";
    }
    EXPECT_EQ(place, db.KeyCount());
    return out;
}

std::string IndexDump(const std::string& tag) {
    int status = 0;
    std::string out =
        testsupport::RunCommand("index_dump --type=char CUSTOMER.cdx " + tag + " 2>&1", &status);
    EXPECT_EQ(status, 0) << out;
    return out;
}

// Surnames Z to A in physical order, mixed case, many of them equal.
std::vector<Person> ZToA(std::size_t n) {
    const char* styles[] = {"%s", "upper", "lower"};
    std::vector<Person> rows;
    for (std::size_t i = 0; i < n; ++i) {
        const std::size_t r = n - 1 - i; // descending
        std::string last = std::string(1, char('a' + r * 26 / n)) + "son" + std::to_string(r / 3);
        if (std::string(styles[i % 3]) == "upper")
            last = Upper(last);
        else if (std::string(styles[i % 3]) == "%s")
            last[0] = char(std::toupper(static_cast<unsigned char>(last[0])));
        rows.push_back({"F" + std::to_string(i), last, i % 2 ? "Rome" : "Oslo"});
    }
    return rows;
}

class CdxIndexTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Enter();
        previous = dbf::SetPrompter(&prompter);
    }
    void TearDown() override {
        dbf::DbCloseAll();
        dbf::SetPrompter(previous);
    }

    testsupport::TempDir dir;
    ScriptedPrompter prompter;
    dbf::Prompter* previous = nullptr;
};

TEST_F(CdxIndexTest, SampleTableComesInTagOrderThatAnotherReaderAgreesWith) {
    const std::filesystem::path sample = std::filesystem::path(BD_SAMPLE_DIR) / "CUSTOMER.dbf";
    if (!std::filesystem::exists(sample))
        GTEST_SKIP() << "no sample table at " << sample;
    std::filesystem::copy_file(sample, dir / "CUSTOMER.dbf");
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    const std::string walk = Walk(db);
    EXPECT_EQ(IndexDump("CUST1"), walk);
    EXPECT_EQ(FileBytes("CUSTOMER.dbf")[28], '\x01');
    EXPECT_TRUE(prompter.alerts.empty());
    EXPECT_GT(db.KeyCount(), 1);
    // The table with its structural flag still reads, every record in it.
    int status = 0;
    const std::string dump = testsupport::RunCommand("dbf_dump CUSTOMER.dbf", &status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(std::count(dump.begin(), dump.end(), '\n'), db.RecCount());
}

TEST_F(CdxIndexTest, ZToAComesOutAToZInThreeLevelsAndAgreesWithAnotherReader) {
    const auto rows = ZToA(6000);
    WriteCustomer(rows);
    ASSERT_FALSE(std::filesystem::exists("CUSTOMER.cdx"));
    for (int run = 0; run < 2; ++run) { // index file missing, then rebuilt over itself
        SCOPED_TRACE(run);
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
        const std::string walk = Walk(db);
        EXPECT_EQ(IndexDump("CUST1"), walk);

        // Ascending by upper-cased surname, equal ones by record number.
        db.GoTop();
        EXPECT_EQ(Upper(TrimRight(db.FieldGet("LAST").AsText())), "ASON0");
        std::string prevKey;
        long prevRec = 0;
        for (; !db.Eof(); db.Skip()) {
            const std::string k = Upper(db.FieldGet("LAST").AsText());
            ASSERT_TRUE(prevKey < k || (prevKey == k && prevRec < db.RecNo())) << k;
            prevKey = k;
            prevRec = db.RecNo();
        }
        EXPECT_EQ(prevKey.substr(0, 4), "ZSON");

        // GoTo lands on a record and KeyNo tells its place in the order.
        db.GoTo(1); // the last surname in A..Z order, physically first
        EXPECT_EQ(db.RecNo(), 1);
        EXPECT_GT(db.KeyNo(), 5990);
        // The three ASON0 rows are the last three records; equal keys go by record number.
        db.GoTo(long(rows.size()) - 2);
        EXPECT_EQ(db.KeyNo(), 1);
        db.GoTo(long(rows.size()));
        EXPECT_EQ(db.KeyNo(), 3);
        EXPECT_EQ(db.Skip(), 1);
        EXPECT_EQ(db.KeyNo(), 4);
        EXPECT_EQ(FileBytes("CUSTOMER.dbf")[28], '\x01');
    }
    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open("CUSTOMER.cdx"));
    std::vector<std::vector<std::uint32_t>> levels;
    ASSERT_TRUE(reader.CollectNodes(*reader.FindTag("CUST1"), &levels));
    EXPECT_EQ(levels.size(), 3u);
    EXPECT_TRUE(prompter.alerts.empty());
}

TEST_F(CdxIndexTest, RebuildKeepsAnotherTagThatStillReadsRight) {
    WriteCustomer(ZToA(500));
    {
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
        ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    }
    const std::string cityBefore = IndexDump("BYCITY");
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
    EXPECT_EQ(IndexDump("CUST1"), Walk(db));
    EXPECT_EQ(IndexDump("BYCITY"), cityBefore);
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "BYCITY", "CITY+UPPER(FIRST)", false));
    std::string cityWalk;
    for (db.GoTop(); !db.Eof(); db.Skip())
        cityWalk += TrimRight(db.FieldGet("CITY").AsText() + Upper(db.FieldGet("FIRST").AsText())) +
                    " " + std::to_string(db.RecNo()) + "\n";
    EXPECT_EQ(cityBefore, cityWalk);
    dbf::CdxReader reader;
    ASSERT_TRUE(reader.Open("CUSTOMER.cdx"));
    ASSERT_EQ(reader.Tags().size(), 2u);
}

TEST_F(CdxIndexTest, UnusableKeyLeavesTheTableOpenInRecordOrder) {
    struct Case {
        bool withLast;
        const char* key;
        const char* says;
    } cases[] = {
        {false, "UPPER(LAST)", "names the field LAST, which the table does not have"},
        {true, "UPPER(LAST", "only field names, UPPER( ) and + are understood"},
        {true, "LOWER(LAST)", "only field names"},
        {true, "AGE", "not a text field"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key);
        prompter.alerts.clear();
        WriteCustomer(ZToA(5), c.withLast);
        std::filesystem::remove("CUSTOMER.cdx");
        TDataBase db("", "CUSTOMER");
        ASSERT_TRUE(db.Use());
        if (c.withLast) { // an order from before is dropped too
            ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false));
        }
        EXPECT_FALSE(db.CreateIndex("CUSTOMER", "CUST1", c.key, false));
        ASSERT_EQ(prompter.alerts.size(), 1u);
        EXPECT_EQ(prompter.alerts[0], "Alert|" + db.LastError());
        EXPECT_NE(db.LastError().find(std::string("\"") + c.key + "\""), std::string::npos)
            << db.LastError();
        EXPECT_NE(db.LastError().find(c.says), std::string::npos) << db.LastError();
        long expected = 0;
        for (db.GoTop(); !db.Eof(); db.Skip()) {
            EXPECT_EQ(db.RecNo(), ++expected);
            EXPECT_EQ(db.KeyNo(), db.RecNo());
        }
        EXPECT_EQ(expected, 5);
        EXPECT_EQ(std::filesystem::exists("CUSTOMER.cdx"), c.withLast);
    }
}

TEST_F(CdxIndexTest, DamagedIndexFileIsKeptAndReplaced) {
    WriteCustomer(ZToA(50));
    const std::string junk = "not an index at all";
    std::ofstream("CUSTOMER.cdx", std::ios::binary) << junk;
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("CUSTOMER", "CUST1", "UPPER(LAST)", false)) << db.LastError();
    ASSERT_EQ(prompter.alerts.size(), 1u);
    EXPECT_NE(prompter.alerts[0].find("Alert|CUSTOMER.cdx was not a valid compound index file"),
              std::string::npos)
        << prompter.alerts[0];
    EXPECT_NE(prompter.alerts[0].find("kept as CUSTOMER.cdx.damaged"), std::string::npos);
    EXPECT_EQ(FileBytes("CUSTOMER.cdx.damaged"), junk);
    EXPECT_EQ(IndexDump("CUST1"), Walk(db));
}

TEST_F(CdxIndexTest, IndexFileWithAnotherNameIsNotStructural) {
    WriteCustomer(ZToA(20));
    TDataBase db("", "CUSTOMER");
    ASSERT_TRUE(db.Use());
    ASSERT_TRUE(db.CreateIndex("OTHER", "CUST1", "UPPER(LAST)", false));
    EXPECT_TRUE(std::filesystem::exists("OTHER.cdx"));
    EXPECT_EQ(FileBytes("CUSTOMER.dbf")[28], '\0');
    // A unique tag keeps the first record of each key.
    ASSERT_TRUE(db.CreateIndex("OTHER", "ONECITY", "CITY", true));
    EXPECT_EQ(Walk(db, "CITY"), "OSLO 1\nROME 2\n");
}

} // namespace
