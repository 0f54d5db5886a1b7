#pragma once
// Limited make-up event: the settings of each edition and the reward steps along its task chain.

#include "PBKxLimitMakeUp.pb.h"
#include "schema/config/ActivityCommon.h"

#include <cstdint>
#include <span>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Windows of an edition, from its server entry: a preview of two days after the start, then the running
// period, then a closing reward period of three days before the end.
inline constexpr int64_t kMakeupPreviewSeconds = 172'800;
inline constexpr int64_t kMakeupClosingSeconds = 259'200;

// The edition of a version (its map key); null when the event is not configured for it.
const cfg::PBMakeupEventOverallItem* MakeupEditionFor(const cfg::PBMakeupEventOverall& table, int32_t version);
// The reward steps of a version, in table order.
std::vector<const cfg::PBMakeupEventRewardItem*> MakeupEditionSteps(const cfg::PBMakeupEventReward& table,
                                                                    int32_t version);

enum class MakeupEditionPeriod { NotStarted, Preview, Running, Closing, Over };
MakeupEditionPeriod MakeupEditionPeriodAt(int64_t startUnix, int64_t endUnix, int64_t nowUnix);

// The chain task opening the event plays: the first of `tasks1` not yet complete; 0 when all are (the reward
// panel opens instead).
int32_t NextMakeupChainTask(const cfg::PBMakeupEventOverallItem& edition, const TaskCompleted& isTaskComplete);
// The progress bar is full when the last finished event task is the chain's last task.
bool IsMakeupChainFinished(const cfg::PBMakeupEventOverallItem& edition, int32_t lastFinishedTask);

bool IsMakeupStepClaimed(const cfg::PBMakeupEventRewardItem& step, std::span<const int32_t> claimedIds);
// Claimable once `finishTask` is complete and the step is not claimed.
bool IsMakeupStepClaimable(const cfg::PBMakeupEventRewardItem& step, const TaskCompleted& isTaskComplete,
                           std::span<const int32_t> claimedIds);
// Every step finished and claimed; true for an edition without steps.
bool AreAllMakeupStepsDone(const std::vector<const cfg::PBMakeupEventRewardItem*>& steps,
                           const TaskCompleted& isTaskComplete, std::span<const int32_t> claimedIds);
// The step in progress: the first, in table order, whose `finishTask` is above the last finished task; null
// when all are finished.
const cfg::PBMakeupEventRewardItem* MakeupStepInProgress(const std::vector<const cfg::PBMakeupEventRewardItem*>& steps,
                                                         int32_t lastFinishedTask);
// How far into a step of several tasks the player is: the 1-based position of the last finished task in
// `stepTask` over its length; 0 for a step of one task or when the task is not in the list.
float MakeupStepProgress(const cfg::PBMakeupEventRewardItem& step, int32_t lastFinishedTask);
// The step's rewards (`content` with `num`).
std::vector<ItemCount> MakeupStepRewards(const cfg::PBMakeupEventRewardItem& step);
// The item source guide: an item among the reward ids of the steps, or a suit one of whose pieces is.
bool IsMakeupObtainable(const std::vector<const cfg::PBMakeupEventRewardItem*>& steps, int32_t itemId,
                        std::span<const int32_t> suitPieceIds = {});

} // namespace orvel::schema::config
