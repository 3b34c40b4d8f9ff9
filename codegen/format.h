#pragma once
#include "dbf/value.h"
#include "store/values.h"

#include <string>
#include <vector>

// How generated source writes values: the number format and the array format.
namespace codegen {

// One item of a generated array: a value, or an array of items itself.
struct ArrayItem {
    dbf::Value value;
    std::vector<ArrayItem> items;
    bool isArray = false;

    ArrayItem() = default;
    ArrayItem(dbf::Value v) : value(std::move(v)) {}
    static ArrayItem Array(std::vector<ArrayItem> items);
};

// A value as a literal of the generated source: a number with exactly its decimal places
// ("250", "5.00", "255.0", "-1"), ".T." or ".F.", a text between double quotes; an unset
// value is written "NIL", which the generated variable then holds.
std::string FormatValue(const dbf::Value& v);

// "{" + the items separated by "," + "}": an empty slot writes nothing, so two separators
// meet; a nested array is written the same way; no items give "{}".
std::string FormatArray(const std::vector<ArrayItem>& items);
std::string FormatArray(const store::BorderArray& array);

} // namespace codegen
