/*
 * Checks that the sample table opens in the order of upper-cased surnames, whether or not an index
 * file is already there. MakeCustomer writes the rows in a jumbled physical order,
 * OpenImagesAndSample opens the table, and Walk lists what its cursor passes. The test runs once
 * in a folder without CUSTOMER.cdx and once after a complete earlier start.
 */
#include "store/store.h"
#include "tests/store/fixtures.h"
#include "tests/support/test_support.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// The sample table with eleven fields; LAST holds `lasts` in this physical order.
void MakeCustomer(const std::vector<std::string>& lasts) {
    std::vector<dbf::FieldInfo> fields = {storetest::Field("FIRST", 'C', 10),
                                          storetest::Field("LAST", 'C', 12)};
    for (const char* name : {"STREET", "CITY", "STATE", "ZIP", "NOTES"})
        fields.push_back(storetest::Field(name, 'C', 8));
    fields.push_back(storetest::Field("HIREDATE", 'D', 8, 0));
    fields.push_back(storetest::Field("MARRIED", 'L', 1, 0));
    fields.push_back(storetest::Field("AGE", 'N', 3, 0));
    fields.push_back(storetest::Field("SALARY", 'N', 9, 2));
    std::vector<storetest::Row> rows;
    // Row i becomes record i + 1, with FIRST "P1", "P2" and so on and AGE from 20 up; the other
    // fields stay blank.
    for (size_t i = 0; i < lasts.size(); ++i)
        rows.push_back({{"FIRST", dbf::Value("P" + std::to_string(i + 1))},
                        {"LAST", dbf::Value(lasts[i])},
                        {"AGE", dbf::Value(static_cast<int>(20 + i))}});
    storetest::MakeTable("CUSTOMER", fields, rows);
}

// The LAST values (without trailing blanks) and record numbers in the preview's order.
std::vector<std::pair<std::string, long>> Walk(dbf::TDataBase& db) {
    // Leaves the cursor at the end of the table, so checks of the starting position must come
    // before a walk.
    std::vector<std::pair<std::string, long>> out;
    for (db.GoTop(); !db.Eof(); db.Skip()) {
        std::string last = db.FieldGet("LAST").AsText();
        out.push_back({last.erase(last.find_last_not_of(' ') + 1), db.RecNo()});
    }
    return out;
}

TEST(SampleTable, RowsComeInTheOrderOfUpperCasedSurnames) {
    const std::vector<std::string> lasts = {"zimmer", "Young",  "adams", "MILLER",
                                            "Adams",  "miller", "Baker"};
    // Surnames that differ only in case have equal keys and follow in record order: "adams" 3
    // before "Adams" 5, "MILLER" 4 before "miller" 6. Plain byte order would put "Adams" first and
    // "zimmer" after all capitals.
    const std::vector<std::pair<std::string, long>> expected = {
        {"adams", 3},  {"Adams", 5}, {"Baker", 7}, {"MILLER", 4},
        {"miller", 6}, {"Young", 2}, {"zimmer", 1}};
    for (bool indexBefore : {false, true}) {
        // A new folder for each pass, so the index of one cannot reach the other.
        testsupport::TempDir dir;
        dir.Enter();
        storetest::ScriptedPrompter prompter;
        MakeCustomer(lasts);
        if (indexBefore) { // an index file from an earlier start is rebuilt
            store::Values first;
            store::OpenImagesAndSample(first);
            store::CloseAll(first);
            ASSERT_TRUE(std::filesystem::exists("CUSTOMER.cdx"));
        } else {
            // Making the table must not leave an index behind, or this pass would repeat the other
            // one.
            ASSERT_FALSE(std::filesystem::exists("CUSTOMER.cdx"));
        }
        store::Values v;
        store::OpenImagesAndSample(v);
        ASSERT_TRUE(v.oCustomer && v.oCustomer->IsOpen());
        // Record 3 holds "adams", the lowest key, so the physical record is 3 while its place in
        // the order is 1.
        EXPECT_EQ(v.oCustomer->RecNo(), 3) << "the first row of the new order";
        EXPECT_EQ(v.oCustomer->KeyNo(), 1);
        EXPECT_EQ(Walk(*v.oCustomer), expected) << "index before: " << indexBefore;
        store::CloseAll(v);
    }
}

} // namespace
