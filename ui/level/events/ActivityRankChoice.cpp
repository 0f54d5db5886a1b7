/*
 * Picks the one activity block for a level type by fixed precedence: an open infinite level first,
 * even offline, then the lightning rush, then the player rank, and an empty view when none
 * applies.
 */
#include "ui/level/events/ActivityRankChoice.h"

#include "ui/level/events/LevelEventIds.h"
#include "ui/level/events/LevelEventProviders.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::ui::level {

std::string_view ActivityRankAsset(match3::ELevelType levelType) {
    const ILevelEventControllers& events = LevelEventServices::Controllers();
    if (levelType == match3::ELevelType::Infinity &&
        LevelEventProviders::Get(level_events::kInfiniteLevel).IsOpenInMatch()) {
        return kInfiniteLevelBlock;
    }
    const auto rush = static_cast<ELightningRushState>(LevelServices::LiveOps().LightningRushState());
    const bool gold = levelType == match3::ELevelType::Gold;
    // Offline, or in a rush state other than Unstart and Start, the player rank block is the
    // fallback if its activity shows; a gold level gets no block.
    if (LevelServices::Network().IsOffline() || gold ||
        (rush != ELightningRushState::Unstart && rush != ELightningRushState::Start)) {
        return !gold && events.PlayerRankIsShowActivity() ? kPlayerRankBlock : std::string_view{};
    }
    return kLightningRushBlock;
}

} // namespace orvel::ui::level
