/*
 * Passes each level event to the player state, looked up per call; without one the event is
 * dropped, not kept for later.
 */
#include "ui/level/providers/Match3LevelRateProvider.h"

#include "player/PlayerData.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui::level {

void Match3LevelRateProvider::UpdateLevelRate(match3::ELevelEventType type, const match3::LevelRateData& data) {
    if (player::PlayerData* player = UIServices::Player()) {
        player->CalculatePlayerRateScore(type, data);
    }
}

} // namespace orvel::ui::level
