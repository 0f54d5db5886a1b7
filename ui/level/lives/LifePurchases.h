#pragma once
// The lives panel's grants: a refill bought with diamonds and the rewarded video's lives. Main thread only.
//
//   if (LifePurchases::Refill(player, *row)) { ...show the new count... }

#include "LifeConfig.pb.h"

#include <cstdint>

namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

class LifePurchases {
public:
    // The refill's lives, the purchase record and the diamonds paid, in one save. False (nothing changed) when
    // the diamonds do not cover the price.
    static bool Refill(player::PlayerData& player, const ::Orvel::Match3::Config::LifePurchaseConfig& row);
    // The lives of a watched video, one save.
    static void AddVideoLives(player::PlayerData& player, int32_t lives);
};

} // namespace orvel::ui::level
