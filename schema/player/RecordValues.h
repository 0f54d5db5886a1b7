#pragma once
// Small value rules shared by the save record's rules: 32-bit claim sets and counters that cannot wrap.

#include "platform/core/Saturated.h"

#include <cstdint>
#include <limits>

namespace orvel::schema::player {

// Claim sets keep taken rewards as bits of a uint32; position p stands for 1 << p.

// The value with bit `position` set (bit >= 1) or cleared (bit < 1). A position outside 0 to 31 (negative
// ones included) leaves the value unchanged.
constexpr uint32_t SetBitValAt(uint32_t value, int position, int bit) {
    if (static_cast<unsigned>(position) > 31u) {
        return value;
    }
    const uint32_t mask = 1u << position;
    return bit >= 1 ? (value | mask) : (value & ~mask);
}

// True when the position is 0 to 31 and that bit is set.
constexpr bool CheckBitValAt(uint32_t value, int position) {
    return static_cast<unsigned>(position) <= 31u && ((value >> position) & 1u) != 0;
}

// a + b held within the int32 range: counters and currencies stop at the limit instead of wrapping round to
// a negative (or large positive) number.
using platform::AddSaturated;

// a - b, not below 0: the floor of every count that is spent.
constexpr int32_t SubtractFloorZero(int32_t a, int32_t b) {
    const int64_t rest = int64_t{a} - int64_t{b};
    return rest < 0 ? 0
                    : (rest > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                                  : static_cast<int32_t>(rest));
}

} // namespace orvel::schema::player
