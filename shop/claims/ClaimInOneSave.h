#pragma once
// A claimed reward and the mark that it was claimed reach the save file together: the mark is set, every
// item is granted, and one save (with the upload mark) writes both. A process stopped before that save
// loses neither (nothing was written), one stopped after it finds the mark and cannot claim again.
//
//   const bool granted = ClaimInOneSave(player, {{11, 20}, {1, 2}}, EItemReason::TotalLevelPass,
//                                       [&] { return data.MarkClaimed(stage); });   // false: already claimed
//   if (granted) panels.Push("UI_Reward", ...);   // shows what was granted, grants nothing
//
// The item change events fire after the save. The screen's counters are frozen first (the reward pop-up
// unfreezes them when it closes). Main thread only.

#include "player/ItemEnums.h"

#include <cstdint>
#include <functional>
#include <span>
#include <utility>

namespace orvel::player {
class PlayerData;
}

namespace orvel::shop {

using ItemReward = std::pair<int32_t, int32_t>;

// `mark` checks and marks the claim in the record (it must not save); false: nothing is granted or saved.
// Rewards with an id or a count below 1 are skipped. False without a loaded save.
bool ClaimInOneSave(player::PlayerData& player, std::span<const ItemReward> rewards, player::EItemReason reason,
                    const std::function<bool()>& mark);

} // namespace orvel::shop
