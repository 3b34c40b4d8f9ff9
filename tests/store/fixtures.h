#pragma once
#include "dbf/file_io.h"
#include "dbf/prompts.h"
#include "dbf/tdatabase.h"
#include "store/values.h"

#include <map>
#include <memory>
#include <string>
#include <vector>

// Small tables and a scripted prompter for the store's tests.
namespace storetest {

using Row = std::map<std::string, dbf::Value>;

// Creates "<name>.dbf" in the current directory with `fields` and appends `rows` through the
// engine (a field a row leaves out stays blank).
void MakeTable(const std::string& name, const std::vector<dbf::FieldInfo>& fields,
               const std::vector<Row>& rows);

// A field of a table to be made.
dbf::FieldInfo Field(const std::string& name, char type, int length, int decimals = 0);

// The design table's fields with widths that hold the largest values.
std::vector<dbf::FieldInfo> SystemFields();
// A design-table row for column k: label, border on for odd k, and values that differ per k.
Row ColumnRow(int k);
// The design table with `count` column rows; record 1 also holds the given record-1 fields.
void MakeSystemTable(int count, const Row& record1 = {});

// The image list with CIMAGE `nameWidth` wide; each row a name and its mark.
void MakeImagesTable(const std::vector<std::pair<std::string, bool>>& rows, int nameWidth = 20);

// A record of `file` in the current directory, read by a table object of its own.
Row ReadRecord(const std::string& file, long recno);
long RecordCount(const std::string& file);

std::string FileBytes(const std::string& path);

// Answers the engine's questions from a script (Cancel once the script is used up) and keeps
// every alert and question it was given. Waits return at once.
class ScriptedPrompter : public dbf::Prompter {
public:
    ScriptedPrompter();
    ~ScriptedPrompter() override;
    void Alert(const std::string& text, const std::string& title) override;
    bool RetryCancel(const std::string& text, const std::string& title) override;
    void Wait(int milliseconds) override;

    std::vector<bool> answers;
    std::vector<std::string> alerts;    // "title: text"
    std::vector<std::string> questions; // "title: text"

private:
    dbf::Prompter* previous_;
};

// Holds the record lock of record `recno` of "<file>.dbf" (a table without an index) through
// an open file of its own, as another user of the table would, until Release or the object
// goes. Byte locks of separate opens exclude each other even within one process (POSIX
// open-file-description locks, Windows handle locks).
class ForeignRecordLock {
public:
    ForeignRecordLock(const std::string& file, long recno);
    ~ForeignRecordLock();
    void Release();

private:
    std::unique_ptr<dbf::File> file_;
};

} // namespace storetest
