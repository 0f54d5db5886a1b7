#pragma once
// Single settings no larger table owns: the bonus-level constant, the free lives gift's global setting, and
// the loading tips of the login screen.

#include "PBConstant.pb.h"
#include "PBGameSetting.pb.h"
#include "PBGlobalConfigs.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <string_view>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Whether a won level counts toward the bonus level, L being the player's level before the win is counted.
bool BonusLevelOpen(const cfg::PBConstant& constants, int32_t levelBeforeWin);

inline constexpr std::string_view kFreeLivesGiftSetting = "getPhysicalStrength";

// The free lives gift opens once the player's level is above the setting's unlockLevel; never without the
// table (null) or the setting.
bool FreeLivesGiftUnlocked(const cfg::PBGlobalConfigs* table, int32_t playerLevel);

// The tips in the order they are shown: for i from 0 to count - 2, tip i swaps with a tip drawn from the
// positions i to count - 1 (each tip is shown once per loading).
std::vector<const cfg::GameTip*> ShuffledTips(const cfg::GameTips& table, ITableRandom& random);

} // namespace orvel::schema::config
