#pragma once
// The gacha in the running program: the controller's slot factory, the main screen's gacha entry
// (IGachaFeature and its entry provider over the live controller) and the access jump's Gacha kind. The
// activity list's entries of id 19 reach the controller through the dispatcher's routing of its slot.
//
//   GachaComposition gacha({.player = ..., .configs = configs, .taskComplete = ..., .screens = &screens,
//                           .access = &activity.AccessFeatures()});
//   gacha.AddFactories(factories);         // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "meta/main_screen/entries/MainScreenFeatures.h"
#include "schema/config/ActivityCommon.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class AccessFeatureRegistry;
class ConfigManager;
} // namespace orvel::shell
namespace orvel::player {
class FeatureFactories;
class PlayerData;
} // namespace orvel::player

namespace orvel::liveops::gacha {

class GachaController;

// The prefab components of the gacha's panels.
void RegisterGachaTypes();

struct GachaCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    schema::config::TaskCompleted taskComplete = {};
    activity::IActivityScreens* screens = nullptr;
    // Where the access jump finds the gacha; null: the jump does not know it.
    shell::AccessFeatureRegistry* access = nullptr;
};

class GachaComposition {
public:
    explicit GachaComposition(GachaCompositionOptions options);
    ~GachaComposition();
    GachaComposition(const GachaComposition&) = delete;
    GachaComposition& operator=(const GachaComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    GachaController* Controller() const;

private:
    class Feature;
    class Access;

    GachaCompositionOptions m_options;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<Access> m_access;
};

} // namespace orvel::liveops::gacha
