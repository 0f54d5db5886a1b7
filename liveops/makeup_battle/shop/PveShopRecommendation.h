#pragma once
// The shop recommendation's offer: row 0 of `PveShopOpen`, offered once per new `ID` from its `Condition`
// level on. An offer stores `ID` as the save's `PveShopOpenVersion`, saves and uploads, and queues the
// recommendation panel in the pop-up queue (source PveShopOpen); without a queue nothing is stored.
//
//   if (PveShopRecommendation::Offer(player, configs, open)) { ... }   // open pushes the panel
//
// Main thread only.

#include <cstdint>
#include <functional>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::makeup_battle {

class PveShopRecommendation {
public:
    // Row 0's `ID` and `Condition`; false without a row.
    static bool FirstDetail(shell::ConfigManager& configs, int32_t& id, int32_t& condition);
    // True when the recommendation was stored and queued.
    static bool Offer(player::PlayerData& player, shell::ConfigManager& configs, std::function<void()> open);
};

} // namespace orvel::liveops::makeup_battle
