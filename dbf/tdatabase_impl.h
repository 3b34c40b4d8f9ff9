#pragma once
// The inside of the table object, shared by its navigation and record code (tdatabase.cpp) and
// its index code (tdatabase_index.cpp).
#include "dbf/dbf_file.h"
#include "dbf/tdatabase.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace dbf {

// The table object's rule for a file or lock that another program holds: `attempt` four times
// with a half-second wait after each failure, then `question` in a retry/cancel box titled
// "Select an option"; Retry starts four attempts again. False when the user cancels.
bool RetryOrCancel(const std::function<bool()>& attempt, const std::string& question);

struct TDataBase::Impl {
    std::string alias;
    std::string file;
    std::string driver;
    bool shared = true;
    bool writable = false; // Use() refuses a read-only open

    std::unique_ptr<DbfFile> table;
    // Record numbers in the controlling order; empty: record-number order. Every movement
    // follows it. Whoever changes it moves the object afterwards (GoTop) to settle KeyNo.
    std::vector<uint32_t> order;
    // The inverse of `order`: place_of[rec] is the 1-based place of record `rec` in it, 0 for
    // a record the order does not hold. Kept with `order` by SetOrder, so that finding the
    // place of the current row (every move, every paint) takes constant time.
    std::vector<uint32_t> place_of;

    uint32_t recno = 0; // the record the copy holds; RecordCount() + 1 at end-of-table
    long keypos = 0;    // 1-based place of `recno` in the order; 0 when unknown
    bool eof = true;    // past the last row: the copy holds blanks
    bool bof = false;   // a backward skip ran into the first row
    std::vector<Value> copy;
    std::string stored; // the record's bytes as this object last read or wrote them
    std::string last_error;

    bool IsOpen() const { return table != nullptr; }
    // Makes `records` the controlling order (empty: record-number order).
    void SetOrder(std::vector<uint32_t> records);
    long Count() const; // rows in the controlling order
    uint32_t RecordAt(long place) const;
    long PlaceOf(uint32_t rec) const; // 1-based place in the order, 0 when not in it
    long CurrentPlace();              // KeyNo of the copy, recomputed when the order moved

    // Moves onto the row at `place` of the order (end-of-table outside 1..Count()); a move
    // onto the record the copy already holds keeps the copy.
    void MoveToPlace(long place);
    void MoveToRecord(uint32_t rec, long place);
    void MoveToEof();

    // The two paths of Save, given the copy as record bytes: at end-of-table the copy becomes a
    // new record when it holds a value; elsewhere the fields that differ from the stored record
    // are written under the record lock.
    bool Append(std::string bytes);
    bool Update(const std::string& bytes);
    // A save the disk did not take is told to the user: the value stays only in memory.
    bool WriteFailed(const std::string& why);
    bool RefuseReadOnly();
};

} // namespace dbf
