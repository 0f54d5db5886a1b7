/*
 * Sets up the level screens over the program's services and publishes the level panels' events.
 * The constructor installs the screens, then the events wrapped by the shop, then the debug entry
 * with its ad reward tick; the destructor withdraws the events. The static methods serve the
 * player state and need no instance.
 */
#include "app/compositions/LevelComposition.h"

#include "app/level/LevelDebugEntry.h"
#include "app/level/LevelSwapReport.h"
#include "app/program/CommandLine.h"
#include "liveops/collect/CollectController.h"
#include "platform/core/DateTime.h"
#include "platform/core/Engine.h"
#include "platform/device/Device.h"
#include "player/LocalPlayer.h"
#include "sdk_startup/SDKStartup.h"
#include "shell/common/GameServices.h"
#include "shop/ShopComposition.h"
#include "ui/level/background/LevelBackgroundUnlocks.h"
#include "ui/level/screen/LevelScreens.h"

namespace orvel::app {

// The base is built before m_services, so its lambda captures the constructor's parameter instead
// of the member. It looks the player up on each call and gives null when there is none.
LevelComposition::LocalSaveLevelEvents::LocalSaveLevelEvents(shell::GameServices& services)
    : CollectLevelEvents([&services]() -> liveops::collect::CollectController* {
          player::PlayerData* player = services.player ? services.player() : nullptr;
          return player != nullptr ? liveops::collect::CollectController::Of(*player) : nullptr;
      }),
      m_services(services) {}

void LevelComposition::LocalSaveLevelEvents::AddExtraStep5(int32_t& count, int64_t& firstUnixSeconds) {
    player::LocalPlayer* localPlayer = m_services.localPlayer;
    if (localPlayer == nullptr) {
        ILevelEvents::AddExtraStep5(count, firstUnixSeconds);
        return;
    }
    platform::DateTime first;
    localPlayer->Local().AddExtraStep5(count, first);
    // A count of 3 passes on the first continue's time; a count of 0 has no first one, so 0 is
    // reported instead of a converted default date.
    firstUnixSeconds = count > 0 ? first.ToUnixSeconds() : 0;
}

// services.panels and services.analytics are dereferenced without a test, so both must be set by
// now.
LevelComposition::LevelComposition(shell::GameServices& services, shop::ShopComposition& shop,
                                   const CommandLine& commandLine)
    : m_levelEvents(services) {
    ui::level::LevelScreens::Install({.panels = services.panels,
                                      .catalog = &services.catalog,
                                      .prefs = &services.preferences,
                                      .clock = &services.engine.GetClock()});
    ui::level::LevelPanelServices::SetEvents(&shop.LevelEvents(m_levelEvents));
    sdk_startup::AnalyticsServices& analytics = *services.analytics;
    LevelDebugEntry::Install(
        {.engine = services.engine,
         .panels = *services.panels,
         .catalog = services.catalog,
         .prefs = services.preferences,
         .player = services.player,
         .network = services.requests,
         .level = commandLine.level,
         .rewardedAds = &analytics.RewardedAds(),
         .adUnitId = std::string(services.device.GetSettings().Service("ads_unit_id").value_or("orvel-rewarded"))});
    analytics.SetAdRewardTick([] { LevelDebugEntry::TickAdRewards(); });
    // Where the next swap can go, for the tests that play levels by the log.
    if (commandLine.swapHints) {
        LevelSwapReport::Install(services.engine);
    }
}

LevelComposition::~LevelComposition() {
    // Clears the shared slot while m_levelEvents is still alive, as members are destroyed after
    // this body; otherwise the slot would lead to a dead object.
    ui::level::LevelPanelServices::SetEvents(nullptr);
}

// Works on its own copy: two pointers are set and the other fields pass through unchanged.
player::PlayerDataServices LevelComposition::WithLevelManagers(player::PlayerDataServices services) {
    services.managers = &LevelDebugEntry::PlayerManagers();
    services.screens = &ui::level::LevelBackgroundUnlocks::Instance();
    return services;
}

void LevelComposition::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    LevelDebugEntry::AddFactories(factories, configs);
}

} // namespace orvel::app
