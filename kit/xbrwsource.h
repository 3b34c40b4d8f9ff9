#pragma once
#include "dbf/value.h"

#include <memory>
#include <string>
#include <vector>

namespace kit {

// What a data grid reads its rows from: an ordered list of rows with a current position, read
// and written by field number (1-based). The grid never asks for more rows than it shows, so a
// source may hold any number of rows.
class XBrwSource {
public:
    virtual ~XBrwSource() = default;

    // A value that brings the source back to the current row with GoToBookmark.
    virtual long Bookmark() const = 0;
    virtual void GoToBookmark(long bookmark) = 0;
    virtual void GoTop() = 0;
    virtual void GoBottom() = 0;
    // Moves by n rows, never beyond the first or last row; gives the rows actually moved.
    virtual long Skip(long n) = 0;
    // Moves to the row at place nKey (1-based) in the order, kept within the rows there are.
    virtual void GoToKey(long nKey) = 0;
    // Place of the current row in the order (1-based); 0 without rows.
    virtual long KeyNo() const = 0;
    virtual long KeyCount() const = 0;

    virtual int FieldCount() const = 0;
    virtual std::string FieldName(int nField) const = 0;
    // The type letter of the field: 'C', 'N', 'D', 'L', ...
    virtual char FieldType(int nField) const = 0;
    // The field of the current row; nil for a field the source lacks.
    virtual dbf::Value FieldGet(int nField) const = 0;
    // Writes the value into the field of the current row and keeps it (a table saves the
    // record); false when it could not be written.
    virtual bool FieldPut(int nField, const dbf::Value& value) = 0;
};

// Rows held in memory: each row a list of values, one field per element. The bookmark and the
// key place are the 1-based row index.
class XBrwArraySource : public XBrwSource {
public:
    explicit XBrwArraySource(std::vector<std::vector<dbf::Value>> rows);

    long Bookmark() const override { return nAt_; }
    void GoToBookmark(long bookmark) override { GoToKey(bookmark); }
    void GoTop() override { GoToKey(1); }
    void GoBottom() override { GoToKey(KeyCount()); }
    long Skip(long n) override;
    void GoToKey(long nKey) override;
    long KeyNo() const override { return nAt_; }
    long KeyCount() const override { return static_cast<long>(rows_.size()); }

    int FieldCount() const override { return nFields_; }
    std::string FieldName(int nField) const override;
    char FieldType(int nField) const override;
    dbf::Value FieldGet(int nField) const override;
    bool FieldPut(int nField, const dbf::Value& value) override;

    const std::vector<std::vector<dbf::Value>>& Rows() const { return rows_; }

private:
    std::vector<std::vector<dbf::Value>> rows_;
    int nFields_ = 0;
    long nAt_ = 0;
};

} // namespace kit
