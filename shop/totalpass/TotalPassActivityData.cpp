/*
 * Holds the progress of one total-pass issue, unpacked from a single packed value in the save.
 * SetData has to run first: it picks the rewards and has InitTotalPassData load or reset the
 * progress, after which rewardDatas and rewardStatus have one entry per reward at the same index.
 * Claims change rewardStatus in memory, and PackedValue then rebuilds the whole record from it. A
 * claim is either one SetRewardRecved call, or MarkRewardRecved, the caller's own save and then
 * AfterRewardRecved.
 */
#include "shop/totalpass/TotalPassActivityData.h"

#include "analytics/records/PassEvents.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/TotalPassTables.h"
#include "schema/player/PackedValues.h"
#include "shell/config/ConfigManager.h"
#include "shop/totalpass/TotalPassControler.h"

#include <bit>

namespace orvel::shop::totalpass {

namespace {

namespace log = platform::log;
namespace rules = schema::config;
namespace save = schema::player;

} // namespace

// A row that is not valid leaves `init` false, so a later call can still load the progress. Once
// loaded, a further call replaces only the row and keeps the rewards and progress in memory.
void TotalPassActivityData::SetData(const cfg::PBKxIssueItem& config) {
    itemConfig = config;
    // Set before the isValid call below, which answers false while it is unset.
    hasConfig = true;
    if (isValid() && !init) {
        rewardDatas.clear();
        if (const auto* rewards = ctrl.Configs().Get<cfg::PBKxReward>()) {
            rewardDatas = rules::TotalPassRewards(*rewards, config.rewardgroup());
        }
        InitTotalPassData();
        init = true;
    }
}

// ===== windows =====

bool TotalPassActivityData::isValid() const {
    return hasConfig &&
           rules::TotalPassIssuePhase(itemConfig, ctrl.SaveLevel(), ctrl.NowUnix()) != rules::TotalPassPhase::Over;
}

bool TotalPassActivityData::IsInActivity() const {
    return hasConfig &&
           rules::TotalPassIssuePhase(itemConfig, ctrl.SaveLevel(), ctrl.NowUnix()) == rules::TotalPassPhase::Running;
}

// The end second itself already belongs to the claim window. With an end of 1,000,000 and three
// days (259,200 s), it holds from 1,000,000 to 1,259,199.
bool TotalPassActivityData::IsActivityEnd() const {
    const int64_t now = ctrl.NowUnix();
    return hasConfig && itemConfig.end_time() <= now && now < itemConfig.end_time() + rules::kTotalPassClaimSeconds;
}

// Strictly above: a row with level 30 opens at save level 31, not at 30.
bool TotalPassActivityData::IsActivityOpenLevel() const {
    return hasConfig && itemConfig.level() < ctrl.SaveLevel();
}

bool TotalPassActivityData::IsShowActivity() {
    if (!hasConfig) {
        return false;
    }
    // Counted before the window checks, so the red dot is refreshed even when the answer is false.
    // An issue without rewards gives allReached with count 0 and stays hidden while it runs.
    const RewardNum num = GetRewardNum();
    if (IsInActivity()) {
        return !(num.allReached && num.count == 0);
    }
    return IsActivityEnd() && num.count > 0;
}

// ===== progress =====

void TotalPassActivityData::InitTotalPassData() {
    rewardStatus.clear();
    const int64_t value = ctrl.Player().TotalpassSaveData();
    TotalPassLevel = save::TotalPassLevel(value);
    ctrl.curTotalPassValue = TotalPassLevel;
    const int32_t saved = save::TotalPassActivityId(value);
    // The save still belongs to another issue, or to none when the id is 0. With 7 saved and row
    // 8, this reports the start of 8 and the end of 7, then begins 8 at level 0 with nothing
    // claimed.
    if (saved != itemConfig.activityid()) {
        ReportActivityStart();
        if (saved != 0) {
            // Has to come before SaveData: the end report reads the old issue's level and claim
            // bits from the save, which SaveData overwrites.
            TotalPassActivityData::ReportActivityEnd(ctrl, saved);
        }
        TotalPassLevel = 0;
        ctrl.curTotalPassValue = 0;
        rewardStatus.assign(rewardDatas.size(), 0);
        SaveData();
        return;
    }
    // Claim bit i belongs to rewardDatas[i], so the order of the rewards gives the saved bits
    // their meaning.
    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        rewardStatus.push_back(save::IsTotalPassRewardClaimed(value, static_cast<int>(i)) ? 1 : 0);
    }
}

// Starts from a new value for this issue instead of editing the saved one, so no claim bit of an
// earlier issue is carried over.
int64_t TotalPassActivityData::PackedValue() const {
    int64_t value = save::NewTotalPassValue(itemConfig.activityid());
    value = save::WithTotalPassLevel(value, TotalPassLevel);
    for (size_t i = 0; i < rewardStatus.size(); ++i) {
        if (rewardStatus[i] == 1) {
            value = save::WithTotalPassRewardClaimed(value, static_cast<int>(i));
        }
    }
    return value;
}

void TotalPassActivityData::SaveData() {
    player::PlayerData& player = ctrl.Player();
    if (player.Data() == nullptr) {
        return;
    }
    player.Data()->set_totalpass_data_v2(PackedValue());
    player.SaveAndUpload();
}

// With rewards at levels 5, 10 and 20, a level of 12 and only the first claimed, the count is 1
// (level 10) and allReached is false. A reward without a status entry counts as unclaimed.
TotalPassActivityData::RewardNum TotalPassActivityData::GetRewardNum() {
    RewardNum num{.count = 0, .allReached = true};
    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        const bool reached = rewardDatas[i]->levelnum() <= TotalPassLevel;
        if (reached && (i >= rewardStatus.size() || rewardStatus[i] < 1)) {
            ++num.count;
        }
        num.allReached = num.allReached && reached;
    }
    ctrl.SetRewardReminder(num.count);
    return num;
}

// Looks ahead, not back: with rewards at 5, 10 and 20 and a level of 12, it returns 20 even if 10
// is still unclaimed. At exactly 10 an unclaimed 10 is returned.
const cfg::PBKxRewardItem* TotalPassActivityData::GetNextReward() const {
    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        if (rewardDatas[i]->levelnum() >= TotalPassLevel && (i >= rewardStatus.size() || rewardStatus[i] < 1)) {
            return rewardDatas[i];
        }
    }
    return rewardDatas.empty() ? nullptr : rewardDatas.back();
}

// Unlike GetNextReward it ignores the level, so a reached reward still waiting to be claimed
// decides the page.
int32_t TotalPassActivityData::GetCurrentStage() const {
    for (size_t i = 0; i < rewardDatas.size(); ++i) {
        if (i >= rewardStatus.size() || rewardStatus[i] <= 0) {
            return rewardDatas[i]->step();
        }
    }
    return rewardDatas.empty() ? 0 : rewardDatas.back()->step();
}

// Checks only the range, not the level or an earlier claim; those checks are in MarkRewardRecved.
void TotalPassActivityData::SetRewardRecved(int32_t stage) {
    if (stage < 1 || static_cast<size_t>(stage) > rewardStatus.size()) {
        return;
    }
    rewardStatus[stage - 1] = 1;
    SaveData();
    AfterRewardRecved(stage);
}

bool TotalPassActivityData::MarkRewardRecved(int32_t stage) {
    // The range test comes first because the index reads after it depend on it; stage 1 is index
    // 0.
    if (stage < 1 || static_cast<size_t>(stage) > rewardStatus.size() || rewardStatus[stage - 1] == 1 ||
        rewardDatas[stage - 1]->levelnum() > TotalPassLevel) {
        return false;
    }
    player::PlayerData& player = ctrl.Player();
    // Tested before the mark, so a failed call leaves rewardStatus matching the save.
    if (player.Data() == nullptr) {
        return false;
    }
    rewardStatus[stage - 1] = 1;
    player.Data()->set_totalpass_data_v2(PackedValue());
    return true;
}

void TotalPassActivityData::AfterRewardRecved(int32_t stage) {
    ReportClaim(stage);
    TotalPassControler::OnUpdate.Invoke();
}

bool TotalPassActivityData::GetRewardRecved(int32_t stage) const {
    return stage >= 1 && static_cast<size_t>(stage) <= rewardStatus.size() && rewardStatus[stage - 1] == 1;
}

// ===== reports =====

void TotalPassActivityData::ReportActivityStart() {
    log::Info("[TotalPass] {}.............................start", itemConfig.activityid());
    platform::prefs::Preferences* prefs = ctrl.Prefs();
    if (prefs == nullptr) {
        return;
    }
    analytics::PassEvents::SendTotalPassStart(*prefs, itemConfig.activityid(),
                                              ctrl.Player().LocalTimeNow().LocalDateTimeNow(), ctrl.Player().Level());
}

// Static because the ended issue need not be the loaded one: its row and rewards are looked up by
// id, while level and claims come from the save, which must still hold that issue.
void TotalPassActivityData::ReportActivityEnd(TotalPassControler& ctrl, int32_t id) {
    platform::prefs::Preferences* prefs = ctrl.Prefs();
    const auto* issues = ctrl.Configs().Get<cfg::PBKxIssue>();
    const auto* rewards = ctrl.Configs().Get<cfg::PBKxReward>();
    if (prefs == nullptr || issues == nullptr || rewards == nullptr) {
        return;
    }
    const cfg::PBKxIssueItem* issue = nullptr;
    for (const cfg::PBKxIssueItem& row : issues->configs()) {
        if (row.activityid() == id) {
            issue = &row;
            break;
        }
    }
    if (issue == nullptr) {
        return;
    }
    const std::vector<const cfg::PBKxRewardItem*> group = rules::TotalPassRewards(*rewards, issue->rewardgroup());
    if (group.empty()) {
        return;
    }
    const int64_t value = ctrl.Player().TotalpassSaveData();
    int32_t stagesDone = 0;
    for (size_t i = 0; i < group.size(); ++i) {
        stagesDone += save::IsTotalPassRewardClaimed(value, static_cast<int>(i)) ? 1 : 0;
    }
    if (analytics::PassEvents::SendTotalPassEndOnce(*prefs, id, save::TotalPassLevel(value), group.back()->levelnum(),
                                                    ctrl.Player().Level(), stagesDone)) {
        log::Info("[TotalPass] {}.............................end", id);
    }
}

// The remaining time goes negative in the claim window: an hour after the end it is -3600 seconds.
void TotalPassActivityData::ReportClaim(int32_t stage) {
    log::Info("[TotalPass] {}.............................Claim", itemConfig.activityid());
    if (platform::prefs::Preferences* prefs = ctrl.Prefs()) {
        analytics::PassEvents::SendTotalPassClaim(*prefs, itemConfig.activityid(), stage, ctrl.Player().Level(),
                                                  ctrl.GetSurplusTime().TotalSeconds());
    }
}

} // namespace orvel::shop::totalpass
