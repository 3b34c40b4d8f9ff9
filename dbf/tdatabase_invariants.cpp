// The table object's invariants, checked by the tests after every move.
#include "dbf/tdatabase.h"

#ifdef BD_CHECK_INVARIANTS
#include "dbf/tdatabase_impl.h"

#include <string>

namespace dbf {

namespace {

// The value kind a field's copy holds: the one DecodeField and FieldPut give it.
bool HoldsKindOf(const Value& v, char type) {
    switch (type) {
    case 'N':
    case 'F':
        return v.IsNumber();
    case 'L':
        return v.IsLogical();
    case 'D':
        return v.IsDate();
    default: // C, and the types the engine keeps as raw text
        return v.IsText();
    }
}

} // namespace

std::string TDataBase::CheckInvariants() const {
    const Impl& d = *impl_;
    std::string broken;
    const auto fault = [&broken](const std::string& what) { broken += what + ". "; };
    const auto n = [](auto v) { return std::to_string(v); };

    if (!d.IsOpen()) {
        if (!d.eof || d.bof || d.recno != 0 || d.keypos != 0)
            fault("closed, the object is not at end-of-table on record 0");
        if (!d.copy.empty() || !d.order.empty() || !d.place_of.empty())
            fault("closed, the object keeps a copy or an order");
        return broken;
    }

    const uint32_t records = d.table->RecordCount();
    if (d.eof ? d.recno <= records : (d.recno < 1 || d.recno > records))
        fault(std::string(d.eof ? "at" : "not at") + " end-of-table on record " + n(d.recno) +
              " of " + n(records));

    // The order and its inverse: place_of[order[i]] == i + 1, and every other record is at 0.
    if (d.order.empty() && !d.place_of.empty())
        fault("record-number order with places of " + n(d.place_of.size()) + " records");
    size_t placed = 0;
    for (size_t i = 0; i < d.order.size(); ++i) {
        const uint32_t rec = d.order[i];
        if (rec < 1 || rec >= d.place_of.size() || d.place_of[rec] != i + 1)
            fault("row " + n(i + 1) + " of the order holds record " + n(rec) +
                  ", whose place is not that row");
    }
    for (uint32_t place : d.place_of)
        placed += place != 0;
    if (placed != d.order.size())
        fault(n(placed) + " records have a place in an order of " + n(d.order.size()) + " rows");

    if (d.eof) {
        if (d.keypos != 0)
            fault("at end-of-table with order place " + n(d.keypos));
    } else if (d.order.empty()) {
        if (d.keypos != long(d.recno))
            fault("order place " + n(d.keypos) + " for record " + n(d.recno) +
                  " in record-number order");
    } else if (d.keypos != 0 &&
               (d.keypos < 1 || d.keypos > d.Count() || d.RecordAt(d.keypos) != d.recno)) {
        fault("order place " + n(d.keypos) + " does not hold record " + n(d.recno));
    }

    // A backward skip that ran into the first row stands on it; on an empty order it is at
    // end-of-table.
    if (d.bof && !d.eof && d.PlaceOf(d.recno) != 1)
        fault("at the beginning on record " + n(d.recno) + ", which is not the first row");

    const auto& fields = d.table->Fields();
    if (d.copy.size() != fields.size())
        fault("the copy holds " + n(d.copy.size()) + " values for " + n(fields.size()) + " fields");
    for (size_t i = 0; i < d.copy.size() && i < fields.size(); ++i)
        if (!HoldsKindOf(d.copy[i], fields[i].type))
            fault("the copy of field " + fields[i].name + " (type " + fields[i].type +
                  ") holds a value of another type");
    if (d.stored.size() != d.table->RecordLength())
        fault("the stored record has " + n(d.stored.size()) + " bytes of " +
              n(d.table->RecordLength()));
    return broken;
}

} // namespace dbf
#endif
