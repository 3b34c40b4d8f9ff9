/*
 * Builds and edits small DBF files for tests, going through the engine's own table object.
 * MakeTables describes fields and rows as data, and MakeTable turns each description into a file.
 * ReadField and WriteField open a table, touch one field of one record and close it again, so they
 * depend only on what is on disk. File names carry no directory, so a test must enter its working
 * directory first.
 */
#include "tests/designer/tables.h"

#include <gtest/gtest.h>
#include <map>
#include <vector>

namespace designertest {

namespace {

using Row = std::map<std::string, dbf::Value>;

// A failed ASSERT returns from this function only: the test is marked as failed, but MakeTables
// still goes on to the next table.
void MakeTable(const std::string& name, const std::vector<dbf::FieldInfo>& fields,
               const std::vector<Row>& rows) {
    std::string error;
    ASSERT_TRUE(dbf::CreateTable(name, fields, &error)) << name << ": " << error;
    dbf::TDataBase db("", name, "DBFCDX", false);
    ASSERT_TRUE(db.Use()) << name;
    for (const Row& row : rows) {
        db.GoBottom();
        db.Skip(); // at end-of-table the save appends
        // Only the fields named in the row are put, so a row may leave out columns, as the
        // CUSTOMER rows do with CITY.
        for (const auto& [field, value] : row)
            db.FieldPut(field, value);
        ASSERT_TRUE(db.Save()) << db.LastError();
    }
    db.Close();
}

} // namespace

void MakeTables(int bkMode) {
    std::vector<Row> system;
    // The values vary with k so that records differ: k = 1 gives a border and style 1, k = 4 no
    // border and style 0.
    for (int k = 1; k <= 11; ++k)
        system.push_back({{"FIELD", dbf::Value("COL" + std::to_string(k))},
                          {"LBORDER", dbf::Value(k % 2 == 1)},
                          {"NSTYLE", dbf::Value(k % 4)},
                          {"NPENSIZE", dbf::Value(2)},
                          {"NCOLOR", dbf::Value(255)},
                          {"NTRANSP", dbf::Value(180)},
                          {"NROUND", dbf::Value(5)},
                          {"NTEXTCOL", dbf::Value(0)}});
    // NBKMODE is declared one digit wide, so bkMode must be 0 to 9.
    system[0]["NBKMODE"] = dbf::Value(bkMode);
    system[0]["NBOXLINE"] = dbf::Value(1);
    system[0]["NBOXPEN"] = dbf::Value(2);
    system[0]["NBOXROUND"] = dbf::Value(5);
    system[0]["NBOXTRANSP"] = dbf::Value(180);
    system[0]["NBOXCOLOR"] = dbf::Value(255);
    MakeTable("SYSTEM",
              {{"FIELD", 'C', 10, 0},
               {"LBORDER", 'L', 1, 0},
               {"NSTYLE", 'N', 1, 0},
               {"NPENSIZE", 'N', 2, 0},
               {"NCOLOR", 'N', 8, 0},
               {"NTRANSP", 'N', 3, 0},
               {"NROUND", 'N', 2, 0},
               {"NTEXTCOL", 'N', 8, 0},
               {"NBKMODE", 'N', 1, 0},
               {"NBOXLINE", 'N', 1, 0},
               {"NBOXPEN", 'N', 1, 0},
               {"NBOXROUND", 'N', 2, 0},
               {"NBOXTRANSP", 'N', 3, 0},
               {"NBOXCOLOR", 'N', 8, 0}},
              system);
    MakeTable("IMAGES", {{"CIMAGE", 'C', 20, 0}, {"LSELECTED", 'L', 1, 0}, {"NSTYLE", 'N', 1, 0}},
              {{{"CIMAGE", dbf::Value("Marble.jpg")},
                {"LSELECTED", dbf::Value(false)},
                {"NSTYLE", dbf::Value(0)}},
               {{"CIMAGE", dbf::Value("BluStone.Bmp")},
                {"LSELECTED", dbf::Value(true)},
                {"NSTYLE", dbf::Value(1)}}});
    MakeTable("CUSTOMER", {{"FIRST", 'C', 20, 0}, {"LAST", 'C', 20, 0}, {"CITY", 'C', 20, 0}},
              {{{"FIRST", dbf::Value("Ann")}, {"LAST", dbf::Value("Young")}},
               {{"FIRST", dbf::Value("Bob")}, {"LAST", dbf::Value("Adams")}},
               {{"FIRST", dbf::Value("Cyd")}, {"LAST", dbf::Value("Mills")}}});
}

// A table that cannot be opened gives a default Value without failing the test, so the caller's
// comparison has to catch it.
dbf::Value ReadField(const std::string& file, long recno, const std::string& field) {
    dbf::TDataBase db("", file, "DBFCDX", true);
    if (!db.Use())
        return {};
    db.GoTo(recno);
    dbf::Value value = db.FieldGet(field);
    db.Close();
    return value;
}

void WriteField(const std::string& file, long recno, const std::string& field,
                const dbf::Value& value) {
    dbf::TDataBase db("", file, "DBFCDX", true);
    ASSERT_TRUE(db.Use()) << file;
    db.GoTo(recno);
    db.FieldPut(field, value);
    // FieldPut comes before Save, which has to succeed for the write to count.
    ASSERT_TRUE(db.Save()) << db.LastError();
    db.Close();
}

} // namespace designertest
