#pragma once
// What every piece of the activity framework is built over: the player state, the config tables, and the
// server and screen seams (null: the do-nothing defaults of ActivitySeams.h).
//
//   PveActivityCtr pve({.player = player, .configs = configs, .server = &server, .screens = &screens});

#include "liveops/activity/ActivitySeams.h"

#include "PBCommon.pb.h"

#include <cstdint>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}

namespace orvel::liveops::activity {

struct ActivityContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    IActivityServer* server = nullptr;
    IActivityScreens* screens = nullptr;

    IActivityServer& Server() const;
    IActivityScreens& Screens() const;
    // The server clock in Unix seconds.
    int64_t ServerNowUnix() const;
    // One claim, as the free function below.
    void ClaimReward(std::span<const std::pair<int32_t, int32_t>> rewards, player::EItemReason reason,
                     std::string_view titleKey, const std::function<void()>& mark = {}) const;
};

// One claim of a reward: `mark` (the record's changes that mark it claimed) and `rewards` reach the save in
// one write, then the change events, then one reward pop-up. Without screens the grant stands alone.
//
//   ClaimReward(player, screens, rewards, EItemReason::LightningRush, "UI_lightningRushReward",
//               [&] { record.clear_robots(); });
void ClaimReward(player::PlayerData& player, IActivityScreens* screens,
                 std::span<const std::pair<int32_t, int32_t>> rewards, player::EItemReason reason,
                 std::string_view titleKey, const std::function<void()>& mark = {});

// Seconds from the server's now to the entry's end (may be negative); 0 without an entry.
int64_t SecondsToEnd(const ActivityContext& context, const ::pb::ActivityEntry* entry);

} // namespace orvel::liveops::activity
