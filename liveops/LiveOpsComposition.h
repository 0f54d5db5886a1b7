#pragma once
// The live-ops events in the running program: the activity framework (the activity list, the battles'
// controllers, the registry, the board) and every event over it, each its own composition, with their
// controllers in the player state; and the local notification centre the events schedule through, following
// the window's focus and swept each frame.
//
//   liveops::LiveOpsComposition liveOps(services, uiSystem, {.taskComplete = ..., .toolPool = ...});
//   player.AddFeatures({.addFactories = [&](auto& f) { liveOps.AddFactories(f); },
//                       .wrapServices = [&](auto s) { return liveOps.WithHooks(std::move(s)); }});
//   ... the start-up road: InitNotifications; the enter-game road: InitActivities, SetUpNotifications ...
//   liveOps.Release();                                       // before the player state goes
//
// A new event is its folder, one member here and its line in each list of LiveOpsComposition.cpp. Main
// thread only.

#include "liveops/activity/ActivityComposition.h"
#include "liveops/big_exchange/BigExchangeComposition.h"
#include "liveops/collect/CollectComposition.h"
#include "liveops/flip_card/FlipCardComposition.h"
#include "liveops/free_lives/FreeLivesComposition.h"
#include "liveops/gacha/GachaComposition.h"
#include "liveops/infinite_level/InfiniteLevelComposition.h"
#include "liveops/lightning_rush/LightningRushComposition.h"
#include "liveops/limit_makeup/LimitMakeUpComposition.h"
#include "liveops/lucky_draw/LuckyDrawComposition.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/personal_skills/PersonalSkillsComposition.h"
#include "liveops/pinata/PinataComposition.h"
#include "liveops/puzzle/PuzzleComposition.h"
#include "liveops/ranked_battle/RankedBattleComposition.h"
#include "liveops/seven_days/SevenDaysComposition.h"
#include "liveops/share_code/ShareCodeComposition.h"
#include "profile/notifications/GameNotificationCenter.h"

#include <cstdint>
#include <functional>

namespace orvel::platform::ui {
class UISystem;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::liveops {

// What the events need of the story and the make-up tools; each returns false or null while its manager does
// not exist.
struct LiveOpsOptions {
    std::function<bool(int32_t taskId)> taskComplete;
    std::function<bool(int32_t taskId)> taskExists;
    std::function<meta::story::tasks::TaskManager*()> tasks;
    std::function<meta::story::tasks::PlotManager*()> plots;
    std::function<meta::makeup::looks::MakeUpToolManager*()> toolPool;
};

class LiveOpsComposition {
public:
    LiveOpsComposition(shell::GameServices& services, platform::ui::UISystem& uiSystem, LiveOpsOptions options);
    ~LiveOpsComposition();
    LiveOpsComposition(const LiveOpsComposition&) = delete;
    LiveOpsComposition& operator=(const LiveOpsComposition&) = delete;

    // Every event's prefab types (the activity board and the countdown widget first).
    static void RegisterTypes();

    // The player state's controllers of the events, and its services with the activity list, the share codes
    // and the free-lives gift in front of `inner`.
    void AddFactories(player::FeatureFactories& factories);
    player::PlayerDataServices WithHooks(player::PlayerDataServices inner);

    // The start-up road's notification init.
    void InitNotifications();
    // The enter-game road's steps: the activity list's init, then the notifications' set-up.
    void InitActivities();
    void SetUpNotifications();
    // The settings' switch mutes and unmutes it; the login road schedules and cancels through it.
    profile::notifications::GameNotificationCenter& Notifications() { return m_notifications; }

    // The activities' timers and listeners go: before the player state.
    void Release();

private:
    shell::GameServices& m_services;
    platform::ui::UISystem& m_uiSystem;
    profile::notifications::GameNotificationCenter m_notifications;
    activity::ActivityComposition m_activities;
    infinite_level::InfiniteLevelComposition m_infiniteLevel;
    lightning_rush::LightningRushComposition m_lightningRush;
    share_code::ShareCodeComposition m_shareCode;
    // The events, each over the framework's screens and access jump.
    gacha::GachaComposition m_gacha;
    lucky_draw::LuckyDrawComposition m_luckyDraw;
    pinata::PinataComposition m_pinata;
    limit_makeup::LimitMakeUpComposition m_limitMakeUp;
    flip_card::FlipCardComposition m_flipCard;
    collect::CollectComposition m_collect;
    puzzle::PuzzleComposition m_puzzle;
    personal_skills::PersonalSkillsComposition m_personalSkills;
    big_exchange::BigExchangeComposition m_bigExchange;
    free_lives::FreeLivesComposition m_freeLives;
    seven_days::SevenDaysComposition m_sevenDays;
    makeup_battle::MakeUpBattleComposition m_makeUpBattle;
    ranked_battle::RankedBattleComposition m_rankedBattle;
    uint64_t m_updateHook = 0;
    uint64_t m_focusListener = 0;
};

} // namespace orvel::liveops
