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
};

// Seconds from the server's now to the entry's end (may be negative); 0 without an entry.
int64_t SecondsToEnd(const ActivityContext& context, const ::pb::ActivityEntry* entry);

} // namespace orvel::liveops::activity
