/*
 * Checks two steps of building index keys: compiling a key expression against a field list and
 * evaluating it on a raw record, then sorting fixed-length keys together with their record
 * numbers. The expression tests share one field list and one hand-laid record, so the two must be
 * changed together. The sorter test feeds the same entries to a KeySorter and to a plain vector,
 * sorts both, and compares them position by position.
 */
#include "dbf/key_expr.h"
#include "dbf/key_sort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <random>

namespace {

using dbf::FieldInfo;
using dbf::KeyExpr;

// After the one-byte deleted flag, the widths 6, 8, 3 and 5 put the fields at offsets 1, 7, 15 and
// 18, which makes kRecord 23 bytes long.
const std::vector<FieldInfo> kFields = {
    {"FIRST", 'C', 6, 0}, {"LAST", 'C', 8, 0}, {"AGE", 'N', 3, 0}, {"CITY", 'C', 5, 0}};
// Deleted flag, then FIRST, LAST, AGE, CITY.
const std::string kRecord = std::string(" ") + "anne  " + "d\xe9jean  " + " 42" + "Paris";

// Evaluate is handed only a pointer, so the buffer must already have Length() bytes. The '?'
// filler makes a byte that Evaluate left unwritten show up in the comparison.
std::string Key(const KeyExpr& e) {
    std::string out(std::size_t(e.Length()), '?');
    e.Evaluate(kRecord.data(), out.data());
    return out;
}

TEST(KeyExpr, BuildsKeysFromFieldsUpperAndJoins) {
    struct Case {
        const char* text;
        std::string key;
    } cases[] = {
        {"LAST", "d\xe9jean  "},
        {"upper(last)", "D\xc9JEAN  "},
        {" UPPER ( FIRST ) + city ", "ANNE  Paris"},
        {"FIRST+UPPER(LAST+CITY)", "anne  D\xc9JEAN  PARIS"},
        {"UPPER(UPPER(CITY))", "PARIS"},
    };
    // Fields keep their trailing blanks in the key, so FIRST+UPPER(LAST+CITY) must come to 6 + 8 +
    // 5 = 19 bytes.
    for (const Case& c : cases) {
        std::string error;
        auto e = KeyExpr::Compile(c.text, kFields, &error);
        ASSERT_TRUE(e) << c.text << ": " << error;
        EXPECT_EQ(Key(*e), c.key) << c.text;
        EXPECT_EQ(e->Length(), int(c.key.size()));
    }
    // Outside code page 1252 only a to z are raised.
    std::string error;
    auto e = KeyExpr::Compile("UPPER(LAST)", kFields, &error, 0x01);
    ASSERT_TRUE(e);
    EXPECT_EQ(Key(*e), "D\xe9JEAN  ");
}

TEST(KeyExpr, RejectsWhatItCannotBuildWithAMessageNamingTheExpression) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"UPPER(SURNAME)", "names the field SURNAME, which the table does not have"},
        {"LAST+NAME", "names the field NAME"},
        {"AGE", "field AGE, which is not a text field"},
        {"STR(AGE)", "only field names, UPPER( ) and + are understood"},
        {"UPPER(LAST", "only field names"},
        {"LAST-FIRST", "only field names"},
        {"LAST+", "only field names"},
        {"", "only field names"},
        {"'X'+LAST", "only field names"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(KeyExpr::Compile(c.text, kFields, &error)) << c.text;
        // The message must quote the expression exactly as it was passed in; for the empty
        // expression that means two quote marks side by side.
        EXPECT_NE(error.find(std::string("\"") + c.text + "\""), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

TEST(KeySorter, OrdersByteByByteThenByRecordNumber) {
    // The fixed seed gives the same keys on every run, so a failure can be repeated.
    std::mt19937 rng(7);
    // Narrow, middle and wide entries; the larger counts take the bucketed, threaded path.
    for (int length : {3, 20, 60}) {
        for (std::size_t count : {std::size_t(1000), std::size_t(150000)}) {
            for (unsigned threads : {1u, 4u}) {
                SCOPED_TRACE(testing::Message() << length << " " << count << " " << threads);
                std::vector<std::pair<std::string, std::uint32_t>> ref;
                dbf::KeySorter sorter(length, count);
                for (std::size_t i = 0; i < count; ++i) {
                    // Only the first three bytes vary, over five values each, so there are at most
                    // 125 distinct keys and even 1000 entries must hold duplicates.
                    std::string key(std::size_t(length), ' ');
                    // Few distinct keys, bytes above 0x7F included, so that ties are common
                    // and a signed comparison would go wrong.
                    for (int b = 0; b < std::min(length, 3); ++b)
                        key[std::size_t(b)] = char("A\xc9Za "[rng() % 5]);
                    // Record numbers go in from count down to 1, so a sort that merely kept equal
                    // keys in the order they were added would fail.
                    const auto recno = std::uint32_t(count - i);
                    ref.emplace_back(key, recno);
                    sorter.Add(key.data(), recno);
                }
                sorter.Sort(threads);
                // memcmp compares bytes as unsigned, which puts 0xC9 after 'Z' and 'a'.
                std::sort(ref.begin(), ref.end(), [](const auto& a, const auto& b) {
                    const int c = std::memcmp(a.first.data(), b.first.data(), a.first.size());
                    return c != 0 ? c < 0 : a.second < b.second;
                });
                ASSERT_EQ(sorter.Count(), count);
                std::string key(std::size_t(length), '?');
                for (std::size_t i = 0; i < count; ++i) {
                    sorter.Key(i, key.data());
                    // Key and record number are asserted together, and the first mismatch ends the
                    // test instead of printing up to 150000 failures.
                    ASSERT_TRUE(key == ref[i].first && sorter.RecNo(i) == ref[i].second) << i;
                }
            }
        }
    }
}

} // namespace
