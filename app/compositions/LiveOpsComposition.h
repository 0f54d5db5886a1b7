#pragma once
// The live-ops activity framework and the local notifications in the running program: the activity
// composition over the player state, the connection, the panels and the story's task gates; the
// notification centre over the phone service's stand-in, following the window's focus and swept each frame;
// the player state's battle slots and activity hooks (through the player composition's features); and the
// start-up and enter-game roads' hooks into both (the activity list's init, the notifications' set-up); and
// the events over them: the gacha, the lucky draw, the pinata, the big exchange, the free-lives gift, the
// seven-day login and the make-up battles.
//
//   LiveOpsComposition liveOps(services, player, meta, screen.UI());   // before the frames, after the glam room
//   LoginComposition login(services, {..., .loginSeams = {[&](LoginServices& s) { liveOps.AddLoginSeams(s); }},
//                                     .launchSeams = {[&](LaunchServices& s) { liveOps.AddLaunchSeams(s); }}});
//   ... frames ...
//   liveOps.Release();                                                 // before the player state goes
//
// Main thread only.

#include "liveops/activity/ActivityComposition.h"
#include "liveops/infinite_level/InfiniteLevelComposition.h"
#include "liveops/lightning_rush/LightningRushComposition.h"
#include "liveops/share_code/ShareCodeComposition.h"
#include "liveops/gacha/GachaComposition.h"
#include "liveops/pinata/PinataComposition.h"
#include "liveops/limit_makeup/LimitMakeUpComposition.h"
#include "liveops/flip_card/FlipCardComposition.h"
#include "liveops/collect/CollectComposition.h"
#include "liveops/puzzle/PuzzleComposition.h"
#include "liveops/personal_skills/PersonalSkillsComposition.h"
#include "liveops/big_exchange/BigExchangeComposition.h"
#include "liveops/free_lives/FreeLivesComposition.h"
#include "liveops/lucky_draw/LuckyDrawComposition.h"
#include "liveops/makeup_battle/MakeUpBattleComposition.h"
#include "liveops/ranked_battle/RankedBattleComposition.h"
#include "liveops/seven_days/SevenDaysComposition.h"
#include "profile/notifications/GameNotificationCenter.h"

#include <cstdint>

namespace orvel::platform::ui {
class UISystem;
}
namespace orvel::shell {
struct GameServices;
}

namespace orvel::app {

class MetaComposition;
class PlayerComposition;
struct LaunchServices;
struct LoginServices;

class LiveOpsComposition {
public:
    LiveOpsComposition(shell::GameServices& services, PlayerComposition& player, MetaComposition& meta,
                       platform::ui::UISystem& uiSystem);
    ~LiveOpsComposition();
    LiveOpsComposition(const LiveOpsComposition&) = delete;
    LiveOpsComposition& operator=(const LiveOpsComposition&) = delete;

    // The start-up object's notification init; the enter-game road's activity init and notification calls.
    void AddLaunchSeams(LaunchServices& launch);
    void AddLoginSeams(LoginServices& login);
    // The activities' timers and listeners go: before the player state.
    void Release();

    // The settings' switch mutes and unmutes it.
    profile::notifications::GameNotificationCenter& Notifications() { return m_notifications; }

private:
    shell::GameServices& m_services;
    platform::ui::UISystem& m_uiSystem;
    liveops::activity::ActivityComposition m_activities;
    liveops::infinite_level::InfiniteLevelComposition m_infiniteLevel;
    liveops::lightning_rush::LightningRushComposition m_lightningRush;
    liveops::share_code::ShareCodeComposition m_shareCode;
    // The events, each over the framework's screens and access jump.
    liveops::gacha::GachaComposition m_gacha;
    liveops::lucky_draw::LuckyDrawComposition m_luckyDraw;
    liveops::pinata::PinataComposition m_pinata;
    liveops::limit_makeup::LimitMakeUpComposition m_limitMakeUp;
    liveops::flip_card::FlipCardComposition m_flipCard;
    liveops::collect::CollectComposition m_collect;
    liveops::puzzle::PuzzleComposition m_puzzle;
    liveops::personal_skills::PersonalSkillsComposition m_personalSkills;
    liveops::big_exchange::BigExchangeComposition m_bigExchange;
    liveops::free_lives::FreeLivesComposition m_freeLives;
    liveops::seven_days::SevenDaysComposition m_sevenDays;
    liveops::makeup_battle::MakeUpBattleComposition m_makeUpBattle;
    liveops::ranked_battle::RankedBattleComposition m_rankedBattle;
    profile::notifications::GameNotificationCenter m_notifications;
    uint64_t m_updateHook = 0;
    uint64_t m_focusListener = 0;
};

} // namespace orvel::app
