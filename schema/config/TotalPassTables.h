#pragma once
// Total pass: issues with their windows and the paged reward track of each reward group.

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Rewards stay claimable for three days after an issue's end.
inline constexpr int64_t kTotalPassClaimSeconds = 259'200;
// The save packs the issue id in 16 bits, the level count in 8 bits and one claim bit per reward from bit 24.
inline constexpr int32_t kTotalPassMaxIssueId = 65'535;
inline constexpr int32_t kTotalPassMaxLevelNum = 255;
inline constexpr int kTotalPassMaxRewards = 40;

// Walking the issues in table order, every row valid now (L > `level`, start <= now < end + claim period)
// replaces the previous choice: the last valid row wins. Null when none is valid. Rows whose id does not fit
// the save (0 or above 65535) are never chosen (logged).
const cfg::PBKxIssueItem* ChooseTotalPassIssue(const cfg::PBKxIssue& issues, int32_t saveLevel, int64_t nowUnix);

enum class TotalPassPhase { Running, ClaimPeriod, Over };
TotalPassPhase TotalPassIssuePhase(const cfg::PBKxIssueItem& issue, int32_t saveLevel, int64_t nowUnix);

// The rewards of a group in table order. More than the save can hold are cut (logged).
std::vector<const cfg::PBKxRewardItem*> TotalPassRewards(const cfg::PBKxReward& rewards, int32_t rewardGroup);

// Claim flags: bit i for the i-th reward of the group.
bool IsTotalPassRewardClaimed(uint64_t claimedMask, size_t index);
bool IsTotalPassRewardClaimable(const cfg::PBKxRewardItem& reward, size_t index, int32_t levelCount,
                                uint64_t claimedMask);

// The step of the first unclaimed reward, or of the last reward when all are claimed; 0 without rewards.
int32_t TotalPassCurrentStep(const std::vector<const cfg::PBKxRewardItem*>& rewards, uint64_t claimedMask);
// The rewards shown on one step, in row order.
std::vector<const cfg::PBKxRewardItem*> TotalPassStepRewards(const std::vector<const cfg::PBKxRewardItem*>& rewards,
                                                             int32_t step);
// The target of the progress bars: the first unclaimed reward with `levelNum` at or above the count, else
// the last reward; null without rewards.
const cfg::PBKxRewardItem* TotalPassNextReward(const std::vector<const cfg::PBKxRewardItem*>& rewards,
                                               int32_t levelCount, uint64_t claimedMask);
// Wins still missing for a reward, at least 0.
int32_t TotalPassMissingWins(const cfg::PBKxRewardItem& reward, int32_t levelCount);

} // namespace orvel::schema::config
