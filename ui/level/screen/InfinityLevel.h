#pragma once
// Which file of the infinity level list the player's next infinity level loads. The start panel shows that
// level's goals and the level screen loads it, so both ask here.
//
//   const int32_t file = InfinityLevelToPlay(player, configs);   // 1 .. the list's size
//   configs->GetLevel(ELevelType::Infinity, file, abTest);
//
// The infinity level is the infinite-level event's answer when its controller runs (the player's
// IInfiniteLevelSource slot), otherwise the save's counter. The counter runs on past the list and wraps round
// it: file (counter mod count) + 1, so with 30 files counters 30 and 31 load files 1 and 2. Reads only; main
// thread only.

#include <cstdint>

namespace orvel::shell {
class ConfigManager;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

// The file of a list of `fileCount` infinity levels that the infinity counter `level` loads (a count below 1
// is read as 1, a counter below 0 as 0).
int32_t InfinityLevelFile(int32_t level, int32_t fileCount);
// The file the player's next infinity level loads; 1 without a player state or tables.
int32_t InfinityLevelToPlay(player::PlayerData* player, shell::ConfigManager* configs);

} // namespace orvel::ui::level
