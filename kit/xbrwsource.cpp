/*
 * Serves rows held in memory through a 1-based position. The position is 0 only without rows and
 * otherwise lies between 1 and the row count: the constructor sets it so, Skip and GoToKey clamp
 * to it, and the field methods rely on it when they index the rows.
 */
#include "kit/xbrwsource.h"

#include <algorithm>

namespace kit {

XBrwArraySource::XBrwArraySource(std::vector<std::vector<dbf::Value>> rows)
    : rows_(std::move(rows)) {
    // Rows may differ in length; the longest sets the field count, so rows of 2 and 4 values give
    // 4 fields.
    for (const auto& row : rows_)
        nFields_ = std::max(nFields_, static_cast<int>(row.size()));
    nAt_ = rows_.empty() ? 0 : 1;
}

long XBrwArraySource::Skip(long n) {
    if (rows_.empty())
        return 0;
    // From row 3 of 5, Skip(10) stops at 5 and returns 2, and Skip(-10) stops at 1 and returns -2.
    const long target = std::clamp(nAt_ + n, 1L, KeyCount());
    const long moved = target - nAt_;
    nAt_ = target;
    return moved;
}

void XBrwArraySource::GoToKey(long nKey) {
    // Without rows the clamp's bounds would be 1 and 0, which std::clamp does not allow.
    nAt_ = rows_.empty() ? 0 : std::clamp(nKey, 1L, KeyCount());
}

std::string XBrwArraySource::FieldName(int nField) const {
    return nField >= 1 && nField <= nFields_ ? std::to_string(nField) : std::string();
}

char XBrwArraySource::FieldType(int nField) const {
    // The type of the first row's element stands for the whole column.
    if (rows_.empty() || nField < 1 || nField > static_cast<int>(rows_.front().size()))
        return 'C';
    const dbf::Value& v = rows_.front()[nField - 1];
    if (v.IsNumber())
        return 'N';
    if (v.IsDate())
        return 'D';
    if (v.IsLogical())
        return 'L';
    return 'C';
}

dbf::Value XBrwArraySource::FieldGet(int nField) const {
    if (nAt_ < 1 || nField < 1)
        return {};
    const auto& row = rows_[nAt_ - 1];
    // A row shorter than the field count gives nil for the elements it lacks.
    return nField <= static_cast<int>(row.size()) ? row[nField - 1] : dbf::Value();
}

bool XBrwArraySource::FieldPut(int nField, const dbf::Value& value) {
    if (nAt_ < 1 || nField < 1 || nField > nFields_)
        return false;
    auto& row = rows_[nAt_ - 1];
    // Writing beyond a short row's end lengthens it first, filling the gap with nil values.
    if (static_cast<int>(row.size()) < nField)
        row.resize(nField);
    row[nField - 1] = value;
    return true;
}

} // namespace kit
