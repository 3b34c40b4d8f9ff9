#pragma once
#include "dbf/value_array.h"

namespace paint {

// Slots of each border-set array; a column placed further on has no settings.
inline constexpr int kBorderSlots = 13;

// One per-column array of the border set as the painters read it: slot k holds the setting of
// the column created k-th. The same type as the store's arrays, so they are passed as they are.
using BorderArray = dbf::ValueArray<kBorderSlots>;

} // namespace paint
