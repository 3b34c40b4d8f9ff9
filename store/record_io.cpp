/*
 * Reads single fields from a table's current record with a typed fallback, and writes field values
 * back with a retry list for saves that fail. The readers check IsOpen first, so a missing table
 * object is never dereferenced. SaveCurrentRecord merges the caller's pending list with the new
 * values, and the list shrinks or grows by the result of the save.
 */
#include "store/record_io.h"

#include "dbf/prompts.h"

#include <algorithm>

namespace store {

bool IsOpen(const std::unique_ptr<dbf::TDataBase>& db) {
    return db && db->IsOpen();
}

dbf::Value NumberField(const std::unique_ptr<dbf::TDataBase>& db, const std::string& name) {
    if (IsOpen(db)) {
        dbf::Value value = db->FieldGet(name);
        if (value.IsNumber())
            return value;
    }
    return dbf::Value(0);
}

dbf::Value LogicalField(const std::unique_ptr<dbf::TDataBase>& db, const std::string& name) {
    return dbf::Value(IsOpen(db) && db->FieldGet(name).AsLogical());
}

std::string TextField(const std::unique_ptr<dbf::TDataBase>& db, const std::string& name) {
    if (!IsOpen(db))
        return "";
    std::string text = db->FieldGet(name).AsText();
    // For a text of blanks alone the search gives npos, and npos + 1 wraps to 0, so the whole text
    // is erased.
    text.erase(text.find_last_not_of(' ') + 1);
    return text;
}

std::string NotSavedText(const std::string& table) {
    return table + ".dbf is not open: changes are not saved.";
}

void TellNotSaved(bool& told, const std::string& table) {
    if (told)
        return;
    told = true;
    dbf::CurrentPrompter().Alert(NotSavedText(table), "Alert");
}

bool SaveCurrentRecord(dbf::TDataBase& db, std::vector<PendingField>& pending, long recno,
                       const FieldValues& fields) {
    // Older pending values go in first, so a new value for the same field overwrites them.
    for (const PendingField& p : pending)
        if (p.recno == recno)
            db.FieldPut(p.field, p.value);
    for (const auto& [field, value] : fields)
        db.FieldPut(field, value);

    auto ofRecord = [recno](const PendingField& p) { return p.recno == recno; };
    if (db.Save()) {
        std::erase_if(pending, ofRecord);
        return true;
    }
    // Replacing an existing entry keeps the list at one value per record and field through
    // repeated failures; nil values are not queued.
    for (const auto& [field, value] : fields) {
        if (value.IsNil())
            continue;
        auto same = std::find_if(pending.begin(), pending.end(), [&](const PendingField& p) {
            return p.recno == recno && p.field == field;
        });
        if (same != pending.end())
            same->value = value;
        else
            pending.push_back({recno, field, value});
    }
    return false;
}

} // namespace store
