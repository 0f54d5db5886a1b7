/*
 * Connects the level screens to the program's services and keeps the objects made for them in one
 * per-context slot, from which raw pointers go to the level code. When a level is given, Install
 * also leaves an end-of-frame hook that polls for the loaded player state, sets the level, enters
 * the start panel and removes itself. The rewarded-ad manager is a singleton outside the slot.
 */
#include "app/level/LevelDebugEntry.h"

#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/Subscription.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "player/PlayerDataServices.h"
#include "shell/config/ConfigManager.h"
#include "ui/level/LevelPanelTypes.h"
#include "ui/level/ads/ADRewardManager.h"
#include "ui/level/ads/RewardedAdStandInBackend.h"
#include "ui/level/events/LevelEventServices.h"
#include "ui/level/giftpack/Match3GiftPackCtr.h"
#include "ui/level/quit/UISettingWidget.h"
#include "ui/level/rank/NetworkRankRequests.h"
#include "ui/level/screen/LevelScreens.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelNetworkLink.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/LevelBettingData.h"
#include "ui/level/start/UIMatch3StartPanel.h"

#include <memory>

namespace orvel::app {

namespace {

class AdRewardManagers final : public player::IPlayerManagers {
public:
    void InitAdRewardManager(player::PlayerData& player) override {
        ui::level::ADRewardManager::Instance().Init(player);
    }
};

// What Install made; it goes with the context. The ad manager outlives every context: it lets go of the
// stand-in backend before the backend goes.
struct LevelDebugEntrySeam {
    LevelDebugEntrySeam() = default;
    LevelDebugEntrySeam(const LevelDebugEntrySeam&) = delete;
    LevelDebugEntrySeam& operator=(const LevelDebugEntrySeam&) = delete;
    // The body runs before the members are destroyed, so the manager has dropped its pointer by
    // the time `ads` is freed.
    ~LevelDebugEntrySeam() {
        if (ads != nullptr) {
            ui::level::ADRewardManager::Instance().SetBackend(nullptr);
        }
    }

    // PlayerManagers hands this out by reference, so the reference is good only as long as the
    // slot.
    AdRewardManagers managers;
    std::unique_ptr<ui::level::LevelNetworkLink> network;
    std::unique_ptr<ui::level::NetworkRankRequests> rankRequests;
    std::unique_ptr<ui::level::RewardedAdStandInBackend> ads;
    platform::Subscription movesLog;
};

LevelDebugEntrySeam& Installed() {
    return platform::ContextSlot<LevelDebugEntrySeam>();
}

} // namespace

player::IPlayerManagers& LevelDebugEntry::PlayerManagers() {
    return Installed().managers;
}

void LevelDebugEntry::TickAdRewards() {
    ui::level::ADRewardManager::Instance().Tick();
}

void LevelDebugEntry::AddFactories(player::FeatureFactories& factories, shell::ConfigManager& configs) {
    ui::level::LevelBettingData::Install(factories, configs);
    ui::level::Match3GiftPackCtr::Install(factories, configs);
}

void LevelDebugEntry::Install(const LevelEntryOptions& options) {
    // The members of `options` are references, so these are the addresses of the caller's own
    // objects, which stay valid after `options` itself is gone.
    ui::level::LevelScreens::Install({.panels = &options.panels,
                                      .catalog = &options.catalog,
                                      .prefs = &options.prefs,
                                      .clock = &options.engine.GetClock()});
    ui::level::RegisterLevelPanelTypes();
    LevelDebugEntrySeam& installed = Installed();
    // The link gets the getter, not a network, because the connection may have no request layer
    // yet.
    installed.network = std::make_unique<ui::level::LevelNetworkLink>(options.network);
    ui::level::LevelServices::SetNetwork(installed.network.get());
    // The event panels' rank lists and activity states.
    installed.rankRequests = std::make_unique<ui::level::NetworkRankRequests>(options.network);
    ui::level::LevelEventServices::SetRankRequests(installed.rankRequests.get());
    ui::level::UISettingWidget::SetPreferences(&options.prefs);
    if (options.rewardedAds != nullptr) {
        auto backend = std::make_unique<ui::level::RewardedAdStandInBackend>(
            *options.rewardedAds, options.engine.GetMainThreadQueue(), options.adUnitId);
        // The manager lets go of an earlier backend before it goes.
        ui::level::ADRewardManager::Instance().SetBackend(backend.get());
        installed.ads = std::move(backend);
    }
    // Tests whether a level was given, not its value: a given 0 still goes on to the jump.
    if (!options.level) {
        return;
    }
    // What a driver of the debug entry waits for: the moves left of the level in play.
    if (!installed.movesLog.Active()) {
        // A repeated Install keeps the active subscription, so a move count is not logged twice.
        installed.movesLog = ui::level::UIMatch3::OnLeftStepChanged.Subscribe(
            [](int32_t moves) { platform::log::Info("[LevelEntry] moves {}", moves); });
    }
    // Waits for the player state (loaded by the start-up road), then jumps once.
    auto hook = std::make_shared<platform::FrameHookId>(0);
    // The hook runs after this call returns, so it captures the engine itself and copies of the
    // level and the player getter, not `options`. The shared id lets the callback remove its own
    // hook.
    platform::Engine& engine = options.engine;
    const int level = *options.level;
    *hook = engine.AddFrameHook(platform::FramePhase::EndOfFrame, [&engine, hook, level, player = options.player] {
        player::PlayerData* loaded = player ? player() : nullptr;
        // An id of 0 means the jump is done or the id is not stored yet. A player without Data
        // counts as not loaded, and the next frame tries again.
        if (*hook == 0 || loaded == nullptr || loaded->Data() == nullptr) {
            return;
        }
        // Logged before SetLevel, while the old level can still be read: a jump from 3 to 12 gives
        // "main level 12 (was 3)".
        platform::log::Info("[Cheat] level jump: main level {} (was {})", level, loaded->Level());
        loaded->SetLevel(level);
        ui::level::UIMatch3StartPanel::Enter();
        engine.RemoveFrameHook(*hook);
        *hook = 0;
    });
}

} // namespace orvel::app
