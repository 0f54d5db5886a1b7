#pragma once
// The item ids the level panels show and count (the item table's ids).

#include <cstdint>

namespace orvel::ui::level {

inline constexpr int32_t kHeartCollectId = 4;
inline constexpr int32_t kDiamondItem = 11;
inline constexpr int32_t kLifeItem = 13;
inline constexpr int32_t kMakeUpMoneyItem = 56;
inline constexpr int32_t kBuffx2Item = 80;

} // namespace orvel::ui::level
