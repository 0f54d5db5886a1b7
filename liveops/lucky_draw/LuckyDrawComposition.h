#pragma once
// The lucky draw in the running program: the controller's slot factory over the request layer, the main
// screen's entry (ILuckyDrawFeature over the live controller), the access jump's DrawLottery kind and the
// free spin reminder. The enter-game reply's record reaches the controller through the request layer's
// hooks (the slot's net::ILotteryRecordTaker).
//
//   LuckyDrawComposition luckyDraw({.player = ..., .configs = configs, .network = ..., .screens = &screens});
//   luckyDraw.AddFactories(factories);     // the player state's factories
//
// What it installs it removes again when it goes. Main thread only.

#include "liveops/lucky_draw/LuckyDrawController.h"
#include "liveops/lucky_draw/LuckyDrawNetwork.h"

#include <functional>
#include <memory>

namespace orvel::shell {
class AccessFeatureRegistry;
}

namespace orvel::liveops::lucky_draw {

// The prefab components of the lucky draw's panels.
void RegisterLuckyDrawTypes();

struct LuckyDrawCompositionOptions {
    std::function<player::PlayerData*()> player = {};
    shell::ConfigManager* configs = nullptr;
    schema::config::TaskCompleted taskComplete = {};
    std::function<net::Network*()> network = {};
    activity::IActivityScreens* screens = nullptr;
    shell::AccessFeatureRegistry* access = nullptr;
    std::function<void(int32_t id)> cancelNotification = {};
    std::function<void(int32_t id, std::string title, std::string body, platform::DateTime at)> addNotification = {};
    std::function<std::optional<std::string>(std::string_view key)> localize = {};
};

class LuckyDrawComposition {
public:
    explicit LuckyDrawComposition(LuckyDrawCompositionOptions options);
    ~LuckyDrawComposition();
    LuckyDrawComposition(const LuckyDrawComposition&) = delete;
    LuckyDrawComposition& operator=(const LuckyDrawComposition&) = delete;

    void AddFactories(player::FeatureFactories& factories);
    // Null before the player state exists.
    LuckyDrawController* Controller() const;

private:
    class Feature;
    class Access;

    LuckyDrawCompositionOptions m_options;
    LuckyDrawNetwork m_server;
    std::unique_ptr<Feature> m_feature;
    std::unique_ptr<Access> m_access;
};

} // namespace orvel::liveops::lucky_draw
