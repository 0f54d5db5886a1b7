/*
 * Picks the issue in force at a given moment and answers questions about its reward track from
 * table rows, a level count and a 64-bit claim mask, all passed in. TotalPassRewards builds the
 * list whose positions serve as the claim bit numbers, so the functions that take a mask need that
 * whole list, not the page TotalPassStepRewards cuts from it. The returned pointers lead into the
 * protobuf tables and hold only while those stay alive and unchanged.
 */
#include "schema/config/TotalPassTables.h"

#include "platform/core/Log.h"

namespace orvel::schema::config {

const cfg::PBKxIssueItem* ChooseTotalPassIssue(const cfg::PBKxIssue& issues, int32_t saveLevel, int64_t nowUnix) {
    const cfg::PBKxIssueItem* chosen = nullptr;
    for (const cfg::PBKxIssueItem& issue : issues.configs()) {
        if (issue.activityid() <= 0 || issue.activityid() > kTotalPassMaxIssueId) {
            platform::log::Error("[TotalPass] issue id {} does not fit the save (1 to 65535)", issue.activityid());
            continue;
        }
        // ClaimPeriod counts as valid too, so an ended issue still in its claim days replaces a
        // running one that stands above it.
        if (TotalPassIssuePhase(issue, saveLevel, nowUnix) != TotalPassPhase::Over) {
            chosen = &issue;
        }
    }
    return chosen;
}

TotalPassPhase TotalPassIssuePhase(const cfg::PBKxIssueItem& issue, int32_t saveLevel, int64_t nowUnix) {
    // The level test is strict: with issue.level() 20, a save at 20 gets Over and one at 21 goes
    // on. Over thus also covers an issue that has not started.
    if (saveLevel <= issue.level() || nowUnix < issue.start_time()) {
        return TotalPassPhase::Over;
    }
    if (nowUnix < issue.end_time()) {
        return TotalPassPhase::Running;
    }
    // The end is exclusive: with end_time 1,000,000 the claim period covers 1,000,000 to
    // 1,259,199.
    if (nowUnix < issue.end_time() + kTotalPassClaimSeconds) {
        return TotalPassPhase::ClaimPeriod;
    }
    return TotalPassPhase::Over;
}

std::vector<const cfg::PBKxRewardItem*> TotalPassRewards(const cfg::PBKxReward& rewards, int32_t rewardGroup) {
    std::vector<const cfg::PBKxRewardItem*> list;
    for (const cfg::PBKxRewardItem& reward : rewards.configs()) {
        if (reward.rewardgroup() != rewardGroup) {
            continue;
        }
        if (list.size() == kTotalPassMaxRewards) {
            platform::log::Error("[TotalPass] reward group {} has more than {} rewards; the rest are left out",
                                 rewardGroup, kTotalPassMaxRewards);
            break;
        }
        list.push_back(&reward);
    }
    return list;
}

bool IsTotalPassRewardClaimed(uint64_t claimedMask, size_t index) {
    // The bound comes first because shifting a 64-bit value by 64 or more is undefined.
    return index < 64 && ((claimedMask >> index) & 1u) != 0;
}

bool IsTotalPassRewardClaimable(const cfg::PBKxRewardItem& reward, size_t index, int32_t levelCount,
                                uint64_t claimedMask) {
    return levelCount >= reward.levelnum() && !IsTotalPassRewardClaimed(claimedMask, index);
}

int32_t TotalPassCurrentStep(const std::vector<const cfg::PBKxRewardItem*>& rewards, uint64_t claimedMask) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        // The first gap decides, not the highest claim: mask 0b110 goes back to the step of reward
        // 0.
        if (!IsTotalPassRewardClaimed(claimedMask, i)) {
            return rewards[i]->step();
        }
    }
    return rewards.empty() ? 0 : rewards.back()->step();
}

std::vector<const cfg::PBKxRewardItem*> TotalPassStepRewards(const std::vector<const cfg::PBKxRewardItem*>& rewards,
                                                             int32_t step) {
    std::vector<const cfg::PBKxRewardItem*> page;
    for (const cfg::PBKxRewardItem* reward : rewards) {
        if (reward->step() == step) {
            page.push_back(reward);
        }
    }
    return page;
}

const cfg::PBKxRewardItem* TotalPassNextReward(const std::vector<const cfg::PBKxRewardItem*>& rewards,
                                               int32_t levelCount, uint64_t claimedMask) {
    for (size_t i = 0; i < rewards.size(); ++i) {
        // With levelnum 5, 10, 15, count 10 and no claims, 5 is passed over and 10 stays the
        // target until its bit is set; then 15 follows.
        if (rewards[i]->levelnum() >= levelCount && !IsTotalPassRewardClaimed(claimedMask, i)) {
            return rewards[i];
        }
    }
    return rewards.empty() ? nullptr : rewards.back();
}

int32_t TotalPassMissingWins(const cfg::PBKxRewardItem& reward, int32_t levelCount) {
    return reward.levelnum() > levelCount ? reward.levelnum() - levelCount : 0;
}

} // namespace orvel::schema::config
