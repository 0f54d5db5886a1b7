/*
 * Picks the infinity level file by letting a filled event controller slot override the save's
 * counter, then wrapping the number into the list.
 */
#include "ui/level/screen/InfinityLevel.h"

#include "player/FeatureInterfaces.h"
#include "player/PlayerData.h"
#include "shell/config/ConfigManager.h"

#include <algorithm>

namespace orvel::ui::level {

int32_t InfinityLevelFile(int32_t level, int32_t fileCount) {
    // Kept at 1 or more so the modulo never divides by zero: 0 files and level 5 give 5 % 1 + 1 =
    // 1.
    const int32_t count = std::max(fileCount, 1);
    return std::max(level, 0) % count + 1;
}

int32_t InfinityLevelToPlay(player::PlayerData* player, shell::ConfigManager* configs) {
    if (player == nullptr || configs == nullptr) {
        return 1;
    }
    int32_t level = player->InfinityLevel();
    if (auto* source =
            player->Controllers().Get<player::IInfiniteLevelSource>(player::FeatureSlot::InfiniteLevelController)) {
        level = source->GetInfinityLevel();
    }
    return InfinityLevelFile(level, configs->GetLevelCount(shell::ELevelType::Infinity));
}

} // namespace orvel::ui::level
