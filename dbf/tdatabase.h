#pragma once
#include "dbf/field_info.h"
#include "dbf/value.h"

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace dbf {

// The table object: one DBF table in the current directory, opened by bare name, with an
// in-memory copy of the current record. Field access is by name without regard to case.
class TDataBase {
public:
    // Makes the object; opens nothing. An empty alias makes one of the object's own.
    TDataBase(std::string alias, std::string file, std::string driver = "DBFCDX",
              bool shared = true);
    ~TDataBase();
    TDataBase(const TDataBase&) = delete;
    TDataBase& operator=(const TDataBase&) = delete;

    // Opens "<file>.dbf" in the current directory; a missing file gives the alert
    // "<FILE>.dbf not available", an unopenable one four attempts then the retry question.
    // The object then stands on the first row. A header that counts more records than the
    // file holds opens with the records present, and LastError says so.
    bool Use();
    // A table the program writes must not settle for a read-only open: with this set, Use()
    // counts a file it may only read as one it cannot open (four attempts, then the question,
    // and after Cancel the table stays closed). Off when made.
    void SetWritable(bool lWritable);
    bool IsOpen() const;
    void Close();
    const std::string& File() const;
    const std::string& Alias() const;

    // Movement in the controlling order (record-number order when there is none). Each move
    // takes a copy of the record it lands on; past the last record the copy holds blanks.
    void GoTop();
    void GoBottom();
    void GoTo(long recno);
    long Skip(long n = 1); // rows actually moved, negative backwards
    bool Eof() const;
    bool Bof() const;

    long RecNo() const;
    long KeyNo() const;    // 1-based place in the controlling order; RecNo without one
    long RecCount() const; // records in the file
    long KeyCount() const; // rows in the controlling order; RecCount without one

    const std::vector<FieldInfo>& Fields() const;
    int FieldPos(std::string_view name) const; // 1-based; 0 when the table lacks it

    // The value in the copy; nil for a name the table lacks.
    Value FieldGet(std::string_view name) const;
    Value FieldGet(int pos) const;
    // Changes only the copy; a nil value changes nothing. A value the field cannot take (other
    // type, a number too wide, a field of a type the engine does not write) is refused: the
    // copy stays as it was and LastError says why.
    void FieldPut(std::string_view name, const Value& value);
    bool Deleted() const; // the copy's record carries the deleted flag

    // Writes the fields of the copy that differ from the stored record under a record lock;
    // nothing when none differs. At end-of-table a copy with a non-blank value is appended.
    bool Save();

    // Builds tag `tag` on `key` in the compound index `file`.cdx and makes it the controlling
    // order.
    bool CreateIndex(const std::string& file, const std::string& tag, const std::string& key,
                     bool unique);

    // The message of the last failure, "" when the last operation went well.
    const std::string& LastError() const;

#ifdef BD_CHECK_INVARIANTS
    // What is broken of the object's invariants, one sentence each, "" when all hold: the
    // end-of-table flag and the record number agree with the record count, the place in the
    // controlling order holds the record and the order's inverse agrees with the order, the
    // copy holds one value of its field's type per field, and a backward skip that ran into
    // the first row stands on it. Built for the tests (CMake option BD_CHECK_INVARIANTS),
    // which check it after every move and write.
    std::string CheckInvariants() const;
#endif

private:
    struct Impl;
    friend struct TDataBaseTesting; // dbf/tdatabase_testing.h, for the tests only
    std::unique_ptr<Impl> impl_;
};

// Sets the default table driver; only "DBFCDX" is known.
void RddSetDefault(const std::string& driver);
const std::string& RddDefault();

// Creates an empty table "<file>.dbf" (the extension added when missing) with `fields`,
// replacing one that is there. False with `error` set when the fields are not sound.
bool CreateTable(const std::string& file, const std::vector<FieldInfo>& fields,
                 std::string* error = nullptr);
// Closes every open table object.
void DbCloseAll();

} // namespace dbf
