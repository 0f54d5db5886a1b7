#pragma once
// The engine's rating provider: every level event goes to the player state's rating
// (PlayerData::CalculatePlayerRateScore), which rates only what its rule accepts.

#include "match3/engine/core/interface/Providers.h"

namespace orvel::ui::level {

class Match3LevelRateProvider final : public match3::ILevelRateProvider {
public:
    // Nothing while no player state is installed.
    void UpdateLevelRate(match3::ELevelEventType type, const match3::LevelRateData& data) override;
};

} // namespace orvel::ui::level
