#pragma once
#include "store/values.h"

#include <string>
#include <utility>
#include <vector>

// Reading the store's fields with the blank value of their type as fallback, and writing one
// record through with the values still pending for it.
namespace store {

// The table object is there and its table open.
bool IsOpen(const std::unique_ptr<dbf::TDataBase>& db);

// A number field of the current copy as the table holds it (with its decimal places); 0 when the
// table is not open, lacks the field or holds another type in it.
dbf::Value NumberField(const std::unique_ptr<dbf::TDataBase>& db, const std::string& name);
// A logical field of the current copy; false as above.
dbf::Value LogicalField(const std::unique_ptr<dbf::TDataBase>& db, const std::string& name);
// A text field of the current copy without its trailing blanks; "" as above.
std::string TextField(const std::unique_ptr<dbf::TDataBase>& db, const std::string& name);

// The alert of an edit that cannot be stored because its table is not open.
std::string NotSavedText(const std::string& table);
// An edit found table `table` ("SYSTEM", "IMAGES") not open: the first such edit of the run
// says so (`told` remembers it), later ones pass in silence.
void TellNotSaved(bool& told, const std::string& table);

using FieldValues = std::vector<std::pair<std::string, dbf::Value>>;

// Puts the values pending for record `recno` and then `fields` into the current copy and saves
// it. A save that does not go through leaves the values pending for that record; one that does
// clears them. The copy must hold record `recno` (or end-of-table, for an append).
bool SaveCurrentRecord(dbf::TDataBase& db, std::vector<PendingField>& pending, long recno,
                       const FieldValues& fields);

} // namespace store
