#pragma once
#include "kit/txbrowse.h"

#include <gtest/gtest.h>

namespace txbrowsetest {

// The grid's cursor invariants (TXBrowse::CheckInvariants), for EXPECT_TRUE after every move. A
// build without BD_CHECK_INVARIANTS has no such check and passes here.
inline ::testing::AssertionResult GridSound(const kit::TXBrowse& g) {
#ifdef BD_CHECK_INVARIANTS
    if (const std::string broken = g.CheckInvariants(); !broken.empty())
        return ::testing::AssertionFailure() << broken;
#else
    (void)g;
#endif
    return ::testing::AssertionSuccess();
}

} // namespace txbrowsetest
