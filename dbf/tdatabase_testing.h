#pragma once
// The tests' way into the table object: what no program may do through the public interface.
// Only tests include this header.
#include "dbf/tdatabase.h"
#include "dbf/tdatabase_impl.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace dbf {

struct TDataBaseTesting {
    using Impl = TDataBase::Impl;

    // Makes `records` the controlling order without an index file, as CreateIndex does with
    // the sorted rows; move the object afterwards (GoTop) as CreateIndex does.
    static void SetOrder(TDataBase& db, std::vector<uint32_t> records) {
        db.impl_->SetOrder(std::move(records));
    }
    // The object's inside, to put it into a state no move makes (a test of CheckInvariants).
    static TDataBase::Impl& Inside(TDataBase& db) { return *db.impl_; }
};

} // namespace dbf
