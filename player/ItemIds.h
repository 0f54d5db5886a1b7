#pragma once
// The item ids the player state's sources count by, as plain integers (the tables' and the saves' type).

#include "player/ItemEnums.h"

#include <cstdint>

namespace orvel::player {

inline constexpr int32_t kDiamondId = static_cast<int32_t>(EItemId::Diamond);
inline constexpr int32_t kStarId = static_cast<int32_t>(EItemId::Star);
inline constexpr int32_t kLifeId = static_cast<int32_t>(EItemId::Life);
inline constexpr int32_t kMakeUpMoneyId = static_cast<int32_t>(EItemId::MakeUpMoney);

} // namespace orvel::player
