#pragma once
#include "kit/xbrwsource.h"

namespace dbf {
class TDataBase;
}

namespace kit {

// A table object as a grid's rows, in its controlling order. The grid's fields are the table's
// fields; the bookmark is the record number. A write puts the value into the record copy and
// saves the record at once.
class XBrwDbfSource : public XBrwSource {
public:
    explicit XBrwDbfSource(dbf::TDataBase& oDbf) : oDbf_(oDbf) {}

    long Bookmark() const override;
    void GoToBookmark(long bookmark) override;
    void GoTop() override;
    void GoBottom() override;
    long Skip(long n) override;
    void GoToKey(long nKey) override;
    long KeyNo() const override;
    long KeyCount() const override;

    int FieldCount() const override;
    std::string FieldName(int nField) const override;
    char FieldType(int nField) const override;
    dbf::Value FieldGet(int nField) const override;
    bool FieldPut(int nField, const dbf::Value& value) override;

private:
    dbf::TDataBase& oDbf_;
};

} // namespace kit
