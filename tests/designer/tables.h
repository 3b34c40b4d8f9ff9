#pragma once
#include "dbf/tdatabase.h"

#include <string>

// The three tables of the tool, made with the engine in the current directory.
namespace designertest {

// SYSTEM with eleven column records (record 1 holding NBKMODE `bkMode`), IMAGES with two
// pictures, the second selected, and CUSTOMER with three people.
void MakeTables(int bkMode = 2);

// One field of a record of "<file>.dbf", read and written through a table object of its own.
dbf::Value ReadField(const std::string& file, long recno, const std::string& field);
void WriteField(const std::string& file, long recno, const std::string& field,
                const dbf::Value& value);

} // namespace designertest
