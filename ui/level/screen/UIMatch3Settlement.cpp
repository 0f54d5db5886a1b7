// The end of a level on the level screen: the level-complete show, the success settlement (rewards, the
// level advanced, every running event fed, the next panel) and the failure (lives taken, the out-of-moves
// banner, the fail panel).

#include "analytics/attribution/AdjustEventToken.h"
#include "analytics/items/ItemEvent.h"
#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/interface/MatchActionParam.h"
#include "platform/core/CompilerWarnings.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Animator.h"
#include "platform/ui/widgets/Text.h"
#include "player/PlayerData.h"
#include "sdk/core/SDK.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/LevelRewards.h"
#include "ui/level/battle/UIMatch3Battle.h"
#include "ui/level/goals/UIMatch3GoalWidget.h"
#include "ui/level/screen/UIMatch3Impl.h"
#include "ui/level/seams/LevelServices.h"

#include "PBConstant.pb.h"
#include "PBKxPlayer.pb.h"

namespace orvel::ui::level {

namespace log = platform::log;
using match3::ELevelType;
using player::EItemReason;

namespace {

// Chip 38 stands for the diamonds the remaining moves turn into.
constexpr uint32_t kDiamondGoalChip = 38;

// Without the tables this is 0, which makes `level >= BonusLevel()` true for every level from 0
// up.
int32_t BonusLevel() {
    shell::ConfigManager* configs = UIServices::Configs();
    const auto* constants = configs != nullptr ? configs->Get<::Orvel::Match3::Config::PBConstant>() : nullptr;
    return constants != nullptr ? constants->bonus_level() : 0;
}

} // namespace

// --- settlement show ---

void UIMatch3Impl::OnGameSettlement(const match3::MatchSettlementParam& param) {
    ClearADReward();
    m_Screen.StartRoutine(SettlementShow(param.Diamond));
}

// Plays the level-complete object for the length of its clip and then turns the goal bar into the
// reward display. The skip controls appear only for players that `CanSkipLevelCompleteAnimation`
// allows, the same test `Skip` makes.
platform::Routine UIMatch3Impl::SettlementShow(int32_t diamond) {
    const player::PlayerData* player = UIServices::Player();
    const bool canSkip = player != nullptr && player->CanSkipLevelCompleteAnimation();
    SetActive(m_SkipRoot, canSkip);
    SetActive(m_TapToSkip, canSkip);
    SetActive(m_LevelComplete, true);
    co_await platform::Seconds{ClipLength(m_LevelComplete)};
    SetActive(m_LevelComplete, false);
    EnterSettlementState(diamond);
}

// Reuses the first goal widget as the diamond counter and hides the other three. Battles and
// levels that are not Main keep their goal bar as it was.
void UIMatch3Impl::EnterSettlementState(int32_t diamond) {
    UIMatch3& s = m_Screen;
    if (s.IsPVPBattle() || s.LevelType != ELevelType::Main) {
        return;
    }
    const match3::Match3Config* config = match3::GameRunner::EngineConfig();
    if (UIMatch3GoalWidget* goal = GetGoalWidget(0); goal != nullptr && config != nullptr) {
        goal->GetGameObject()->SetActive(true);
        goal->Init(*config, kDiamondGoalChip, diamond);
    }
    for (int i = 1; i < 4; ++i) {
        if (UIMatch3GoalWidget* goal = GetGoalWidget(i)) {
            goal->GetGameObject()->SetActive(false);
        }
    }
    // Once the win has been settled with its panel parameters stored, the title is left alone.
    if (!s.m_HasWellDoneParams) {
        SetText(m_GoalTitle, LevelServices::Text("UI_Match3_Reward"));
    }
}

void UIMatch3::Skip() {
    const player::PlayerData* player = UIServices::Player();
    // Asked again here, so a call that does not come from the visible button cannot skip for a
    // player who may not.
    if (player == nullptr || !player->CanSkipLevelCompleteAnimation()) {
        return;
    }
    UIMatch3Impl& s = *m_Impl;
    s.SetActive(s.m_RewardRoot, false);
    if (auto* animator = GetComponent<platform::ui::Animator>()) {
        // The animator is disabled so it does not run on by itself; playing the state from time 0
        // and updating by zero puts the canvas in that state's first pose.
        animator->SetEnabled(false);
        animator->Play("ui_match3_fly", -1, 0.0f);
        animator->Update(0.0f);
    }
    s.SetActive(s.m_TapToSkip, false);
    s.SetActive(s.m_SkipRoot, false);
    s.SetActive(s.m_LevelComplete, false);
    if (s.m_Runner != nullptr) {
        s.m_Runner->SkipSettlementState();
    }
}

// --- success ---

void UIMatch3Impl::OnGameSuccess(const match3::MatchSuccessParam& param) {
    player::PlayerData* player = UIServices::Player();
    if (player == nullptr) {
        return;
    }
    // Guards against paying twice. The flag is set before the settlement starts, so a report
    // arriving in the middle of it is turned away too. A missing player returns earlier, without
    // setting the flag.
    if (m_Won) {
        log::Warning("[Match3] level {} already settled: the second win report is ignored", m_LevelNumber);
        return;
    }
    m_Won = true;
    // Without player data there is nothing to hold back for one save, so the settlement runs
    // directly.
    if (player->Data() == nullptr) {
        SettleWonLevel(param, *player);
        return;
    }
    // One save for the whole win: the saves its steps ask for wait for the claim's, so a stop keeps every
    // count and reward of the won level or none of them.
    LevelRewards::SettleWon(*player, [&] { SettleWonLevel(param, *player); });
}

// Runs in a fixed order: streak and event counts, then the battle exit, then betting, the rewards
// of the level's type, and the shared rewards. Last comes the panel. State changes are made at
// once, while panels and most reports are put into `AfterSave`. A new step that shows or sends
// something belongs there as well, and must copy what it needs.
void UIMatch3Impl::SettleWonLevel(const match3::MatchSuccessParam& param, player::PlayerData& playerData) {
    UIMatch3& s = m_Screen;
    player::PlayerData* player = &playerData;
    analytics::ItemEvent::LevelScope itemEvents;
    SetActive(m_TapToSkip, false);
    SetActive(m_SkipRoot, false);
    // Battles and levels other than Main do not touch the winning streak.
    if (!s.IsPVPBattle() && param.LevelType == ELevelType::Main && match3::Match3::PlayerProvider != nullptr) {
        match3::Match3::PlayerProvider->AddWinningStreakTimes(param.HasUsePropOrAddStep);
    }
    ILevelOffers& offers = LevelServices::Offers();
    offers.ClearFailNum();
    ILevelLiveOps& liveOps = LevelServices::LiveOps();
    if (liveOps.PersonalSkillsOpen() && player->Data() != nullptr) {
        auto* skills = player->Data()->mutable_personalskills();
        skills->set_currentlevel(skills->currentlevel() + 1);
        player->Save(false);
    }
    if (liveOps.LightningRushState() == 2) {
        liveOps.LightningRushAddScore(liveOps.LightningRushScore(s.LevelMode, s.LightningRushScore));
    }
    // Battles leave here, so nothing below, from betting to the won panel, applies to them. The
    // steps above do.
    if (s.IsPVPBattle()) {
        // Battles settle on their own road.
        log::Info("[Match3] battle level {} won", m_LevelNumber);
        UIMatch3Battle::PvpLevelSettlement(*s.m_OpenParam);
        return;
    }

    WelldoneOpenParam won;
    // Read before `AddLevel`, so the checks below and the collect claim work with the level just
    // won, not the next one.
    const int32_t level = player->Level();
    const int32_t bonusLevel = BonusLevel();
    won.BonusLevelOpen = level >= bonusLevel;
    if (offers.IsLevelBettingOpen()) {
        int32_t extra = 0;
        int32_t betting = 0;
        offers.ExistExtraDiamond(extra, betting);
        won.betting = betting;
        // Holds just the part on top of the normal win, because the level's own diamonds are
        // granted further down. With 20 diamonds, a betting value of 3 and 5 extra, it is 5 + 20 x
        // 2 = 45. The check that follows keeps zero and negative results from being granted.
        won.extraDiamond = extra + param.Diamond * (betting - 1);
        if (won.extraDiamond > 0) {
            LevelRewards::GrantBettingDiamonds(*player, won.extraDiamond);
        }
    }
    switch (param.LevelType) {
    case ELevelType::Main: {
        LevelRewards::GrantBattlepassBarrier(*player, won.BattlepassRewardId, won.BattlepassRewardNum);
        won.LimitMakeupPoint = liveOps.AddLimitMakeUpByLevel(s.LevelMode);
        won.flipCardScore = liveOps.AddFlipCardScoresByLevel(s.LevelMode);
        LevelRewards::GrantLimitedRoomToken(*player, won.LimitedRoomTokenId, won.LimitedRoomTokenNumber);
        won.PlayerRankScore = liveOps.UploadLeaderBoardScore(s.LevelMode);
        won.GVGScores = liveOps.UploadGVGScore();
        // Surplus steps are credited from the bonus level on. With a bonus level of 20, winning
        // level 20 with 3 steps left credits 3, and winning level 19 credits 0.
        const uint32_t credit = level >= bonusLevel ? param.SurplusSteps : 0;
        player->AddLevel(credit);
        player->AfterSave([player] { player->UploadUserCardData(); });
        liveOps.AddTotalPassLevelNum();
        won.PinataPoint = liveOps.AddPinataScores(s.LevelMode);
        won.SurplusStepDelta = static_cast<int32_t>(credit);
        won.BigExchangeReward = liveOps.BigExchangeValid() ? player->AddBigExchangeNum(s.LevelMode) : 0;
        // The token is worked out now, after `AddLevel`, and so belongs to the level the player
        // has just reached; only the sending waits for the save.
        player->AfterSave([token = analytics::AdjustEventToken::GetBeLevelToken(player->Level())] {
            sdk::SDK::SendAdjustEvent(token, true);
        });
        break;
    }
    case ELevelType::Gold:
        player->AddGoldLevel();
        break;
    case ELevelType::Infinity:
        won.LimitMakeupPoint = liveOps.AddLimitMakeUpByLevel(s.LevelMode);
        won.flipCardScore = liveOps.AddFlipCardScoresByLevel(s.LevelMode);
        won.PinataPoint = liveOps.AddPinataScores(s.LevelMode);
        LevelRewards::GrantInfinityCounter(*player);
        won.PlayerRankScore = liveOps.UploadLeaderBoardScore(s.LevelMode);
        won.GVGScores = liveOps.UploadGVGScore();
        player->AddInfinityLevel();
        liveOps.UpdateInfinityScore();
        LevelRewards::GrantBattlepassBarrier(*player, won.BattlepassRewardId, won.BattlepassRewardNum);
        liveOps.AddTotalPassLevelNum();
        LevelRewards::GrantLimitedRoomToken(*player, won.LimitedRoomTokenId, won.LimitedRoomTokenNumber);
        player->AfterSave([player] { player->UploadUserCardData(); });
        won.BigExchangeReward = liveOps.BigExchangeValid() ? player->AddBigExchangeNum(s.LevelMode) : 0;
        break;
    }
    // Shared by all three level types, and paid before the Gold road below can return.
    LevelRewards::GrantWonDiamondsAndStars(*player, param.Diamond, param.Star);
    // A score already counted during the level is kept; only a score of 0 is replaced by the one
    // worked out from type and mode.
    if (s.GuildCollectScore == 0) {
        s.GuildCollectScore = liveOps.GuildCollectScore(param.LevelType, s.LevelMode);
    }
    player->AfterSave([&liveOps, score = s.GuildCollectScore] { liveOps.UploadGuildCollectScore(score); });

    UIManager* panels = LevelServices::Panels();
    // With a network, a Gold level ends in the slot machine. Without one it goes on to the won
    // panel like the other types.
    if (param.LevelType == ELevelType::Gold && LevelServices::Network().IsReachable()) {
        // No won panel follows: the collect pieces are claimed here, in the win's save.
        ClaimCollect(level, *player);
        LevelRewards::CountBonusDiamonds(*player, param.Diamond);
        // `param` is a reference that may be gone when the save completes, so the diamonds are
        // copied into the closure.
        player->AfterSave([this, panels, diamond = param.Diamond] {
            if (panels != nullptr) {
                panels->Open("UI_SlotMachine", SlotMachineOpenParam{.Diamond = diamond});
            }
            SetActive(m_MaskPanel, true);
            m_Screen.OnFadeOut();
            sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetBonusLevelDiamondToken(diamond), false);
        });
        return;
    }
    won.Diamond = param.Diamond;
    won.Star = param.Star;
    won.LevelType = param.LevelType;
    won.IsSkip = param.IsSkip;
    won.SurplusStepsDiamond = param.SurplusStepsDiamond;
    won.LevelMode = s.LevelMode;
    won.CollectId = s.CollectId;
    won.CollectNum = s.CollectNum;
    // The Gold road has returned by now, so the pieces are claimed once per win, on one road or
    // the other.
    won.Collect = ClaimCollect(level, *player);
    won.GuildCollectScore = s.GuildCollectScore;
    won.LightningRustScore = liveOps.LightningRushScore(s.LevelMode, s.LightningRushScore);
    // Kept on the screen as well as copied into the closure below; the flag is what
    // `EnterSettlementState` looks at before changing the title.
    s.m_OpenWellDoneParams = won;
    s.m_HasWellDoneParams = true;
    LevelRewards::GrantSurplusStepsDiamonds(*player, param.SurplusStepsDiamond);
    // What shows the win, once it is saved: a win that does not stand shows and sends nothing.
    player->AfterSave([this, panels, won, diamond = param.Diamond] {
        // A Gold level gets this far only when the network was not reachable; its event is sent
        // here instead of on the slot machine road.
        if (won.LevelType == ELevelType::Gold) {
            sdk::SDK::SendAdjustEvent(analytics::AdjustEventToken::GetBonusLevelDiamondToken(diamond), false);
        }
        // The board is cleared only after the save, so it stays in place until the won panel is
        // about to open.
        DestroyBoardObjects();
        log::Info("[Match3] level {} won: {} diamonds, {} stars", m_LevelNumber, won.Diamond, won.Star);
        if (panels != nullptr) {
            panels->Open("UI_WelldonePanel", won);
        }
        SetActive(m_MaskPanel, true);
        m_Screen.EnterState(UIBase::EUIState::Closing);
    });
}

// Claims the pieces collected in this level and returns what the won panel needs to show it. An
// empty result means nothing was collected or the claim gave no points. The level passed in must
// be the one that was won.
WonCollectClaim UIMatch3Impl::ClaimCollect(int32_t level, player::PlayerData& playerData) const {
    const UIMatch3& s = m_Screen;
    ILevelEvents& events = LevelPanelServices::Events();
    if (s.CollectNum <= 0) {
        return {};
    }
    // Any current entry for this item counts as the doubling being active; the claim reports back
    // in `buffx2` what it used.
    const bool x2 = playerData.HaveCurItemLimit(kBuffx2Item) != nullptr;
    ILevelEvents::CollectClaim made = events.ClaimCollect(level, s.CollectNum, x2, s.LevelMode);
    if (made.points <= 0) {
        return {};
    }
    return {.StartStage = made.startStage,
            .StartNum = made.startNum,
            .EndStage = made.endStage,
            .Points = made.points,
            .Rewards = std::move(made.rewards),
            .Buffx2 = made.buffx2};
}

// --- failure ---

void UIMatch3Impl::OnGameFail(const match3::MatchFailParam& param) {
    UIMatch3& s = m_Screen;
    player::PlayerData* player = UIServices::Player();
    LevelServices::Offers().AddFailNum();
    ClearADReward();
    // Hidden first, so that showing it again in `OutOfMoves` is a real switch from off to on.
    SetActive(m_OutOfMoves, false);
    // A player with a current limited-time entry for the life item pays nothing for the loss;
    // others pay `LevelLifeCost`.
    if (player != nullptr && player->HaveCurItemLimit(kLifeItem) == nullptr) {
        LevelRewards::TakeLevelLife(*player, UIMatch3::LevelLifeCost);
    }
    m_Failed = true;
    log::Info("[Match3] level {} lost ({} continues so far)", m_LevelNumber, param.Add5StepsTimes);
    s.StartRoutine(OutOfMoves(FailOpenParam{
        .Add5StepsTimes = param.Add5StepsTimes, .ChallengeTimes = s.ChallengeTimes, .LevelType = param.LevelType}));
}

// Takes its parameter by value, because the routine is suspended at the waits and would outlive a
// caller's temporary. The banner is shown for one clip, then a live battle leaves by its own road
// while any other level opens the fail panel.
platform::Routine UIMatch3Impl::OutOfMoves(FailOpenParam param) {
    SetActive(m_OutOfMoves, true);
    co_await platform::Seconds{ClipLength(m_OutOfMoves)};
    SetActive(m_OutOfMoves, false);
    UIManager* panels = LevelServices::Panels();
    if (m_Screen.GetBattleMode() == match3::EBattleMode::Live) {
        UIMatch3Battle::ExitFromPVP(false);
    } else if (panels != nullptr) {
        panels->Open("UI_Match3FailPanel", param);
        // Holds the end event back until the panel is no longer loading. A live battle, or a
        // screen without a panel manager, sends it without this wait.
        co_await platform::Until{[panels] { return !panels->IsLoading("UI_Match3FailPanel"); }};
    }
    UIMatch3::SendLevelEvent(match3::ELevelEventType::FailEnd);
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

} // namespace orvel::ui::level
