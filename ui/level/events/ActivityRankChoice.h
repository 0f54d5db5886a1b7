#pragma once
// Which event block the level start panel loads into its ActivityRank slot, first match wins:
// - an infinity level while the infinite-level event is open: "UI/UI_Match3Start_InfiniteLevel";
// - offline, a gold level, or a lightning rush neither Unstart nor Start: "UI/UI_Match3Start_PlayerRank"
//   when the level is not a gold level and the player-rank event shows, else nothing;
// - otherwise "UI/UI_Match3Start_LightningRush".
//
//   slot->Load(ActivityRankAsset(levelType));     // "" loads nothing
//
// Reads the event seams (LevelEventServices, LevelServices). Main thread only.

#include "match3/engine/core/util/Enums.h"

#include <string_view>

namespace orvel::ui::level {

inline constexpr std::string_view kInfiniteLevelBlock = "UI/UI_Match3Start_InfiniteLevel";
inline constexpr std::string_view kPlayerRankBlock = "UI/UI_Match3Start_PlayerRank";
inline constexpr std::string_view kLightningRushBlock = "UI/UI_Match3Start_LightningRush";

std::string_view ActivityRankAsset(match3::ELevelType levelType);

} // namespace orvel::ui::level
