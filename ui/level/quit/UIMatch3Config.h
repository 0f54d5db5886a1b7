#pragma once
// Look-ups the level screens share: a chip's goal picture and type, and the diamonds and stars a won level
// of each mode gives (from the engine tuning asset "Match3Datas/Config", loaded once; missing: all 0).
//
//   UIMatch3Config::GetGoalRes(chipId);                          // "" for an unknown chip
//   UIMatch3Config::GetLevelDiamondReward(ELevelMode::Hard);    // 0 for Endless and Infinity
//
// Reads the config tables and catalog installed in UIServices. Main thread only.

#include "match3/engine/core/util/Enums.h"

#include <cstdint>
#include <string>

namespace orvel::ui::level {

class UIMatch3Config {
public:
    static std::string GetGoalRes(uint32_t chipId);
    // The chip's EChipType value, 0 for an unknown chip.
    static int32_t GetChipType(uint32_t chipId);
    static int32_t GetLevelDiamondReward(match3::ELevelMode mode);
    static int32_t GetLevelStarReward(match3::ELevelMode mode);
    // Forgets what was loaded (tests, a content reload).
    static void Reset();
};

} // namespace orvel::ui::level
