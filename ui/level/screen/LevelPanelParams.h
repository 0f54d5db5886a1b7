#pragma once
// The open arguments the level screen builds for the panels that follow a level. The panels take them as
// their nested `OpenParam` (`using OpenParam = WelldoneOpenParam;`), so the level screen and the panels
// agree on one record without including each other.
//
//   manager.Open("UI_WelldonePanel", WelldoneOpenParam{.Diamond = 40, .Star = 3});
//   manager.Push("UI_Match3StartPanel", RetryOpenParam{.GoalChipIds = {3}, .LeftNumbers = {2}});
//
// Plain records, copied by value into std::any.

#include "match3/engine/core/util/Enums.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace orvel::ui::level {

// The start panel's argument after a failed or quit level: the goals of that run and what was left of each.
struct RetryOpenParam {
    std::vector<int32_t> GoalChipIds;
    std::vector<int32_t> LeftNumbers;
};

// A won level's collect pieces as its settlement claimed them: the stage and the points inside it before the
// claim, the stage after it (the start plus the stages reached), the points added (0: nothing was claimed),
// the reached stages' items (one record per item id) and whether the double-points buff doubled the points.
struct WonCollectClaim {
    int32_t StartStage = 0;
    int32_t StartNum = 0;
    int32_t EndStage = 0;
    int32_t Points = 0;
    std::vector<std::pair<int32_t, int32_t>> Rewards;
    bool Buffx2 = false;

    bool operator==(const WonCollectClaim&) const = default;
};

// Everything a won level produced, filled by the level screen's success settlement.
struct WelldoneOpenParam {
    int32_t BattlepassRewardId = 0;
    int32_t BattlepassRewardNum = 0;
    int32_t betting = 0;
    int32_t BigExchangeReward = 0;
    bool BonusLevelOpen = false;
    int32_t CollectId = 0;
    int32_t CollectNum = 0;
    WonCollectClaim Collect{};
    int32_t Diamond = 0;
    int32_t extraDiamond = 0;
    int32_t flipCardScore = 0;
    int32_t GuildCollectScore = 0;
    bool IsSkip = false;
    match3::ELevelMode LevelMode = match3::ELevelMode::Normal;
    match3::ELevelType LevelType = match3::ELevelType::Main;
    int32_t LightningRustScore = 0;
    int32_t LimitedRoomTokenId = 0;
    int32_t LimitedRoomTokenNumber = 0;
    int32_t LimitMakeupPoint = 0;
    int32_t PinataPoint = 0;
    int32_t PlayerRankScore = 0;
    int32_t Star = 0;
    int32_t SurplusStepDelta = 0;
    int32_t SurplusStepsDiamond = 0;
    int32_t GVGScores = 0;

    bool operator==(const WelldoneOpenParam&) const = default;
};

// The fail and continue panel's argument.
struct FailOpenParam {
    // Continues already granted in this run.
    int32_t Add5StepsTimes = 0;
    // Starts of the current level (0 in battles).
    int32_t ChallengeTimes = 0;
    match3::ELevelType LevelType = match3::ELevelType::Main;
};

// The slot machine's argument (a gold level won online).
struct SlotMachineOpenParam {
    int32_t Diamond = 0;
};

} // namespace orvel::ui::level
