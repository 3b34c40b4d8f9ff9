#pragma once
#include "dbf/tdatabase.h"

#include <gtest/gtest.h>

namespace dbftest {

// The table object's invariants (TDataBase::CheckInvariants), for EXPECT_TRUE after every move.
// A build without BD_CHECK_INVARIANTS has no such check and passes here.
inline ::testing::AssertionResult TableSound(const dbf::TDataBase& db) {
#ifdef BD_CHECK_INVARIANTS
    if (const std::string broken = db.CheckInvariants(); !broken.empty())
        return ::testing::AssertionFailure() << db.Alias() << ": " << broken;
#else
    (void)db;
#endif
    return ::testing::AssertionSuccess();
}

} // namespace dbftest
