#pragma once
#include "dbf/value.h"

#include <array>
#include <cstddef>

namespace dbf {

// A fixed number of values addressed 1 to N, as xBase code addresses its arrays; a slot that was
// never set holds nil. Out-of-range slots throw (std::out_of_range).
template <std::size_t N> struct ValueArray {
    std::array<Value, N> slots;
    Value& operator[](int k) { return slots.at(static_cast<std::size_t>(k - 1)); }
    const Value& operator[](int k) const { return slots.at(static_cast<std::size_t>(k - 1)); }
};

} // namespace dbf
