#pragma once
// 32-bit arithmetic that stops at the ends of the range instead of wrapping: for counts and values that
// come from files, tables or peers and are added or scaled.
//
//   AddSaturated(INT32_MAX, 1) == INT32_MAX;  MultiplySaturated(-2000000000, 2) == INT32_MIN

#include <cstdint>
#include <limits>

namespace orvel::platform {

constexpr int32_t ClampToInt32(int64_t value) {
    if (value > std::numeric_limits<int32_t>::max()) {
        return std::numeric_limits<int32_t>::max();
    }
    if (value < std::numeric_limits<int32_t>::min()) {
        return std::numeric_limits<int32_t>::min();
    }
    return static_cast<int32_t>(value);
}

constexpr int32_t AddSaturated(int32_t a, int32_t b) {
    return ClampToInt32(int64_t{a} + int64_t{b});
}

constexpr int32_t MultiplySaturated(int32_t a, int32_t b) {
    return ClampToInt32(int64_t{a} * int64_t{b});
}

} // namespace orvel::platform
