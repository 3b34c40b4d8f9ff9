/*
 * Builds small DBF tables through the engine and reads them back through table objects of their
 * own, so a test compares what is stored in the file and not what the code under test holds in
 * memory. The table makers shape their rows and hand them to MakeTable, which works in the current
 * directory, so a test enters its folder first. ScriptedPrompter takes the engine's prompter slot
 * for its lifetime, and ForeignRecordLock computes a record's lock byte from the raw table header.
 */
#include "tests/store/fixtures.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <iterator>

namespace storetest {

void MakeTable(const std::string& name, const std::vector<dbf::FieldInfo>& fields,
               const std::vector<Row>& rows) {
    // A failed ASSERT returns from this function only; the calling test runs on with a missing or
    // partly filled table.
    ASSERT_TRUE(dbf::CreateTable(name, fields)) << name;
    dbf::TDataBase db("", name, "DBFCDX", false);
    ASSERT_TRUE(db.Use()) << name;
    for (const Row& row : rows) {
        db.GoBottom();
        db.Skip(); // end-of-table: the save appends
        for (const auto& [field, value] : row)
            db.FieldPut(field, value);
        ASSERT_TRUE(db.Save()) << db.LastError();
    }
    db.Close();
}

dbf::FieldInfo Field(const std::string& name, char type, int length, int decimals) {
    dbf::FieldInfo f;
    f.name = name;
    f.type = type;
    f.length = length;
    f.decimals = decimals;
    return f;
}

std::vector<dbf::FieldInfo> SystemFields() {
    return {
        Field("FIELD", 'C', 10),     Field("LBORDER", 'L', 1),   Field("NSTYLE", 'N', 1),
        Field("NPENSIZE", 'N', 2),   Field("NCOLOR", 'N', 8),    Field("NTRANSP", 'N', 3),
        Field("NROUND", 'N', 2),     Field("NTEXTCOL", 'N', 8),  Field("NBKMODE", 'N', 1),
        Field("NBOXLINE", 'N', 1),   Field("NBOXPEN", 'N', 1),   Field("NBOXROUND", 'N', 1),
        Field("NBOXTRANSP", 'N', 3), Field("NBOXCOLOR", 'N', 8),
    };
}

// For k = 3 the border is on, NSTYLE is 3, NPENSIZE is 2 * (0 + 1) = 2, NCOLOR 1003, NTRANSP 103,
// NROUND 3 and NTEXTCOL 2003. NROUND starts again at 0 for k = 11. The box fields are left out and
// stay blank.
Row ColumnRow(int k) {
    return {
        {"FIELD", dbf::Value("COL" + std::to_string(k))},
        {"LBORDER", dbf::Value(k % 2 == 1)},
        {"NSTYLE", dbf::Value(k % 4)},
        {"NPENSIZE", dbf::Value(2 * (k % 3 + 1))},
        {"NCOLOR", dbf::Value(1000 + k)},
        {"NTRANSP", dbf::Value(100 + k)},
        {"NROUND", dbf::Value(k % 11)},
        {"NTEXTCOL", dbf::Value(2000 + k)},
    };
}

void MakeSystemTable(int count, const Row& record1) {
    std::vector<Row> rows;
    for (int k = 1; k <= count; ++k)
        rows.push_back(ColumnRow(k));
    // rows[0] becomes record 1. With a count of 0 there is no such row, and record1 is ignored.
    if (!rows.empty())
        for (const auto& [field, value] : record1)
            rows[0][field] = value;
    MakeTable("SYSTEM", SystemFields(), rows);
}

void MakeImagesTable(const std::vector<std::pair<std::string, bool>>& rows, int nameWidth) {
    std::vector<Row> records;
    for (const auto& [name, marked] : rows)
        records.push_back({{"CIMAGE", dbf::Value(name)},
                           {"LSELECTED", dbf::Value(marked)},
                           {"NSTYLE", dbf::Value(marked ? 1 : 0)}});
    MakeTable(
        "IMAGES",
        {Field("CIMAGE", 'C', nameWidth), Field("LSELECTED", 'L', 1), Field("NSTYLE", 'N', 1)},
        records);
}

// The row comes back empty both when the table cannot be opened and when the cursor stands at the
// end after GoTo, so operator[] on the result then gives a default Value.
Row ReadRecord(const std::string& file, long recno) {
    dbf::TDataBase db("", file, "DBFCDX", true);
    Row row;
    if (!db.Use())
        return row;
    db.GoTo(recno);
    if (!db.Eof())
        for (const dbf::FieldInfo& f : db.Fields())
            row[f.name] = db.FieldGet(f.name);
    db.Close();
    return row;
}

long RecordCount(const std::string& file) {
    dbf::TDataBase db("", file, "DBFCDX", true);
    // -1 tells a table that did not open from an empty one, which gives 0.
    long n = db.Use() ? db.RecCount() : -1;
    db.Close();
    return n;
}

std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    // A file that cannot be opened gives an empty string, the same as an empty file.
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

// The prompter that was active is kept for the destructor to put back, so nested prompters must go
// in reverse order of their making.
ScriptedPrompter::ScriptedPrompter() : previous_(dbf::SetPrompter(this)) {}
ScriptedPrompter::~ScriptedPrompter() {
    dbf::SetPrompter(previous_);
}

void ScriptedPrompter::Alert(const std::string& text, const std::string& title) {
    alerts.push_back(title + ": " + text);
}

bool ScriptedPrompter::RetryCancel(const std::string& text, const std::string& title) {
    questions.push_back(title + ": " + text);
    // The question is recorded before this check, so one that finds the script used up still
    // counts. With answers {true} the first call retries and the second cancels.
    if (answers.empty())
        return false;
    bool answer = answers.front();
    answers.erase(answers.begin());
    return answer;
}

void ScriptedPrompter::Wait(int) {}

ForeignRecordLock::ForeignRecordLock(const std::string& file, long recno) {
    std::string bytes = FileBytes(file + ".dbf");
    // The header length is read from bytes 8 and 9 and the record length from bytes 10 and 11, so
    // 12 bytes are the least that can be read.
    if (bytes.size() < 12) {
        ADD_FAILURE() << "no table " << file;
        return;
    }
    auto u16 = [&](size_t at) {
        // Low byte first. Without the casts a byte of 0x80 or more would be negative where char is
        // signed and spoil the high half.
        return static_cast<unsigned char>(bytes[at]) |
               (static_cast<unsigned char>(bytes[at + 1]) << 8);
    };
    // With a header length of 129 and a record length of 23, record 3 locks the single byte at
    // 0x40000000 + 129 + 46. Records count from 1.
    const uint64_t offset = 0x40000000 + u16(8) + uint64_t(recno - 1) * u16(10);
    dbf::OpenResult opened =
        dbf::Files().Open(file + ".dbf", dbf::Access::kReadWrite, dbf::Share::kShared);
    if (!opened.file || !opened.file->TryLock(offset, 1, dbf::LockKind::kWrite)) {
        ADD_FAILURE() << "could not lock record " << recno << " " << opened.error;
        return;
    }
    // The open file is kept only once the lock is held; after a failure file_ stays null and
    // Release has nothing to do.
    file_ = std::move(opened.file);
}

ForeignRecordLock::~ForeignRecordLock() {
    Release();
}

void ForeignRecordLock::Release() {
    file_.reset(); // closing the file drops its lock
}

} // namespace storetest
