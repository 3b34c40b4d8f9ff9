/*
 * Writes values and arrays as literals of the generated source; FormatArray and FormatItem call
 * each other, so arrays nest to any depth.
 */
#include "codegen/format.h"

#include <cstdio>

namespace codegen {

ArrayItem ArrayItem::Array(std::vector<ArrayItem> items) {
    ArrayItem item;
    item.items = std::move(items);
    item.isArray = true;
    return item;
}

std::string FormatValue(const dbf::Value& v) {
    if (v.IsNumber())
        return dbf::FormatNumber(v.AsNumberWithPlaces());
    if (v.IsLogical())
        return v.AsLogical() ? ".T." : ".F.";
    if (v.IsText())
        return "\"" + v.AsText() + "\"";
    if (v.IsDate()) {
        const dbf::Date d = v.AsDate();
        char buf[32];
        // Year, month and day are padded with zeros: 8 December 2015 becomes 0d20151208.
        std::snprintf(buf, sizeof buf, "0d%04d%02d%02d", d.year, d.month, d.day);
        return buf;
    }
    return "NIL";
}

namespace {

std::string FormatItem(const ArrayItem& item) {
    if (item.isArray)
        return FormatArray(item.items);
    // Unlike FormatValue, which writes NIL, an unset item leaves its place empty: 1, unset, 2
    // gives "{1,,2}".
    if (item.value.IsNil())
        return "";
    return FormatValue(item.value);
}

} // namespace

std::string FormatArray(const std::vector<ArrayItem>& items) {
    std::string text = "{";
    for (size_t i = 0; i < items.size(); ++i) {
        if (i > 0)
            text += ',';
        text += FormatItem(items[i]);
    }
    return text + "}";
}

std::string FormatArray(const store::BorderArray& array) {
    // Each slot becomes an ArrayItem, so unset slots are left empty here too.
    return FormatArray(std::vector<ArrayItem>(array.slots.begin(), array.slots.end()));
}

} // namespace codegen
