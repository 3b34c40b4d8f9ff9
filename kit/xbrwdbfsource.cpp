/*
 * Presents a table as the rows of a grid and binds the two together. The source keeps no position
 * of its own: it moves the table itself, so a move by the grid is seen by other users of the same
 * table object, and the other way round. The table is held by reference and must outlive the
 * source. SetDataBase resolves the wanted names to field numbers, then hands the source over to
 * the grid.
 */
#include "kit/xbrwdbfsource.h"

#include "dbf/bytes.h"
#include "dbf/tdatabase.h"
#include "kit/txbrowse.h"

#include <algorithm>

namespace kit {

long XBrwDbfSource::Bookmark() const {
    return oDbf_.RecNo();
}

void XBrwDbfSource::GoToBookmark(long bookmark) {
    // A matching record number is not enough when the table is at its end, so it then goes to the
    // record all the same.
    if (oDbf_.RecNo() != bookmark || oDbf_.Eof())
        oDbf_.GoTo(bookmark);
}

void XBrwDbfSource::GoTop() {
    oDbf_.GoTop();
}

void XBrwDbfSource::GoBottom() {
    oDbf_.GoBottom();
}

// Never lands on the blank row past the end: a skip beyond the last row stops on it.
long XBrwDbfSource::Skip(long n) {
    if (n == 0 || KeyCount() == 0)
        return 0;
    const long moved = oDbf_.Skip(n);
    if (oDbf_.Eof())
        oDbf_.GoBottom();
    return moved;
}

void XBrwDbfSource::GoToKey(long nKey) {
    const long count = KeyCount();
    // This must come before the clamp, whose upper bound may not be less than 1.
    if (count <= 0)
        return;
    oDbf_.GoTop();
    // Key 5 is four skips from the top; with 10 rows, key 12 is cut to 10 and key 0 raised to 1.
    Skip(std::clamp(nKey, 1L, count) - 1);
}

long XBrwDbfSource::KeyNo() const {
    return oDbf_.KeyCount() > 0 ? oDbf_.KeyNo() : 0;
}

long XBrwDbfSource::KeyCount() const {
    // A table that is not open counts as having no rows, which makes Skip and GoToKey return
    // without touching it.
    return oDbf_.IsOpen() ? oDbf_.KeyCount() : 0;
}

int XBrwDbfSource::FieldCount() const {
    return static_cast<int>(oDbf_.Fields().size());
}

std::string XBrwDbfSource::FieldName(int nField) const {
    if (nField < 1 || nField > FieldCount())
        return {};
    // Field numbers start at 1, the table's list at 0.
    return oDbf_.Fields()[nField - 1].name;
}

char XBrwDbfSource::FieldType(int nField) const {
    if (nField < 1 || nField > FieldCount())
        return 'C';
    return oDbf_.Fields()[nField - 1].type;
}

dbf::Value XBrwDbfSource::FieldGet(int nField) const {
    if (nField < 1 || nField > FieldCount())
        return {};
    return oDbf_.FieldGet(nField);
}

bool XBrwDbfSource::FieldPut(int nField, const dbf::Value& value) {
    // Past the end there is no record to write to, so the write is refused.
    if (nField < 1 || nField > FieldCount() || oDbf_.Eof())
        return false;
    oDbf_.FieldPut(oDbf_.Fields()[nField - 1].name, value);
    // The result is that of the save, not of putting the value into the record copy.
    return oDbf_.Save();
}

void TXBrowse::SetDataBase(dbf::TDataBase& oDbf, const std::vector<std::string>& aFields) {
    auto source = std::make_unique<XBrwDbfSource>(oDbf);
    const XBrwSource& s = *source;
    std::vector<int> fields;
    std::vector<std::string> headers;
    if (aFields.empty()) {
        for (int i = 1; i <= s.FieldCount(); ++i) {
            fields.push_back(i);
            headers.push_back(s.FieldName(i));
        }
    } else {
        // Chosen fields are matched without regard to case and headed as they were given; a
        // name the table lacks gives a column without a field, which shows nothing.
        for (const auto& name : aFields) {
            int pos = 0;
            // The search runs through all fields, so if several matched, the last one would count.
            for (int i = 1; i <= s.FieldCount(); ++i)
                if (dbf::bytes::AsciiEqualNoCase(s.FieldName(i), name))
                    pos = i;
            // Position 0 is kept on purpose: FieldGet answers numbers below 1 with nil, so the
            // column stays empty. Both lists must stay equally long, as entry i of each describes
            // the same column.
            fields.push_back(pos);
            headers.push_back(name);
        }
    }
    SetSource(std::move(source), fields, headers);
}

} // namespace kit
