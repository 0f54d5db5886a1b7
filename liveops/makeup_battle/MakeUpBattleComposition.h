#pragma once
// The make-up battles in the running program: the panels' prefab types, the main screen's make-up token shop
// entry and the level screens' shop recommendation, over the player state, the connection and the activity
// framework's screens. The activity list's entries of id 13 reach the PVE controller through the dispatcher.
//
//   MakeUpBattleComposition battles({.player = ..., .configs = configs, .network = ..., .screens = &screens,
//                                    .access = &activity.AccessFeatures()});
//
// What it installs it removes again when it goes. Main thread only.

#include "liveops/activity/ActivitySeams.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class AccessFeatureRegistry;
class ConfigManager;
} // namespace orvel::shell
namespace orvel::player {
class PlayerData;
} // namespace orvel::player
namespace orvel::net {
class Network;
} // namespace orvel::net
namespace orvel::liveops::activity {
class PVEManager;
} // namespace orvel::liveops::activity
namespace orvel::meta::makeup::looks {
class MakeUpToolManager;
} // namespace orvel::meta::makeup::looks

namespace orvel::liveops::makeup_battle {

// The prefab components of the battles' panels, rows and tiles.
void RegisterMakeUpBattleTypes();

struct MakeUpBattleCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    // The game connection's requests; null while offline.
    std::function<net::Network*()> network = {};
    activity::IActivityScreens* screens = nullptr;
    // Where the access jump finds the battles; null: the jump does not know them.
    shell::AccessFeatureRegistry* access = nullptr;
    // The activity list's dispatcher (state and rank requests of the battle); null: none is asked.
    std::function<activity::PVEManager*()> pve = {};
    // The make-up tool pool the battles' figures are borrowed from; null: no figures.
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool = {};
};

class MakeUpBattleComposition {
public:
    explicit MakeUpBattleComposition(MakeUpBattleCompositionOptions options);
    ~MakeUpBattleComposition();
    MakeUpBattleComposition(const MakeUpBattleComposition&) = delete;
    MakeUpBattleComposition& operator=(const MakeUpBattleComposition&) = delete;

private:
    void InstallPveBattleServices();

    MakeUpBattleCompositionOptions m_options;
};

} // namespace orvel::liveops::makeup_battle
