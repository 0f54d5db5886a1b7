/*
 * Answers what a make-up event edition offers at a given time and how far the player is through
 * its task chain and reward steps. MakeupEditionSteps collects one version's steps, and the
 * functions taking a step list work on that result. Nothing is stored here: finished tasks and
 * claimed ids are passed in by the caller.
 */
#include "schema/config/LimitMakeUpTables.h"

#include "schema/config/IdList.h"

#include <algorithm>

namespace orvel::schema::config {

const cfg::PBMakeupEventOverallItem* MakeupEditionFor(const cfg::PBMakeupEventOverall& table, int32_t version) {
    const auto it = table.configs().find(version);
    return it == table.configs().end() ? nullptr : &it->second;
}

std::vector<const cfg::PBMakeupEventRewardItem*> MakeupEditionSteps(const cfg::PBMakeupEventReward& table,
                                                                    int32_t version) {
    std::vector<const cfg::PBMakeupEventRewardItem*> steps;
    for (const cfg::PBMakeupEventRewardItem& step : table.items()) {
        if (step.activityid() == version) {
            // The list points at the table's own rows, so the table must outlive it and stay
            // unchanged while it is used.
            steps.push_back(&step);
        }
    }
    return steps;
}

MakeupEditionPeriod MakeupEditionPeriodAt(int64_t startUnix, int64_t endUnix, int64_t nowUnix) {
    if (nowUnix < startUnix) {
        return MakeupEditionPeriod::NotStarted;
    }
    if (nowUnix >= endUnix) {
        return MakeupEditionPeriod::Over;
    }
    // For a ten-day edition starting at 0, preview lasts until 172800, running until 604800 and
    // closing until 864000. Preview is tested before closing, so an edition of four days goes from
    // two days of preview straight to closing, with no running period.
    if (nowUnix < startUnix + kMakeupPreviewSeconds) {
        return MakeupEditionPeriod::Preview;
    }
    return nowUnix < endUnix - kMakeupClosingSeconds ? MakeupEditionPeriod::Running : MakeupEditionPeriod::Closing;
}

int32_t NextMakeupChainTask(const cfg::PBMakeupEventOverallItem& edition, const TaskCompleted& isTaskComplete) {
    for (int32_t task : edition.tasks1()) {
        if (!isTaskComplete(task)) {
            return task;
        }
    }
    // An empty chain gives 0 as well as a finished one.
    return 0;
}

bool IsMakeupChainFinished(const cfg::PBMakeupEventOverallItem& edition, int32_t lastFinishedTask) {
    // The empty test must come first, because the index would otherwise be -1. An empty chain
    // therefore does not count as finished.
    return !edition.tasks1().empty() && edition.tasks1(edition.tasks1_size() - 1) == lastFinishedTask;
}

bool IsMakeupStepClaimed(const cfg::PBMakeupEventRewardItem& step, std::span<const int32_t> claimedIds) {
    return ContainsId(claimedIds, step.id());
}

bool IsMakeupStepClaimable(const cfg::PBMakeupEventRewardItem& step, const TaskCompleted& isTaskComplete,
                           std::span<const int32_t> claimedIds) {
    return isTaskComplete(step.finishtask()) && !IsMakeupStepClaimed(step, claimedIds);
}

bool AreAllMakeupStepsDone(const std::vector<const cfg::PBMakeupEventRewardItem*>& steps,
                           const TaskCompleted& isTaskComplete, std::span<const int32_t> claimedIds) {
    return std::all_of(steps.begin(), steps.end(), [&](const cfg::PBMakeupEventRewardItem* step) {
        return isTaskComplete(step->finishtask()) && IsMakeupStepClaimed(*step, claimedIds);
    });
}

const cfg::PBMakeupEventRewardItem* MakeupStepInProgress(const std::vector<const cfg::PBMakeupEventRewardItem*>& steps,
                                                         int32_t lastFinishedTask) {
    for (const cfg::PBMakeupEventRewardItem* step : steps) {
        // Task ids are compared by size, not by place in the chain, so this relies on ids that
        // rise from step to step. With finish tasks 3, 6 and 9 and last task 6, the step ending at
        // 9 is returned.
        if (step->finishtask() > lastFinishedTask) {
            return step;
        }
    }
    return nullptr;
}

float MakeupStepProgress(const cfg::PBMakeupEventRewardItem& step, int32_t lastFinishedTask) {
    if (step.steptask_size() <= 1) {
        return 0.0f;
    }
    for (int i = 0; i < step.steptask_size(); ++i) {
        if (step.steptask(i) == lastFinishedTask) {
            // With step tasks 11, 12, 13, 14 and last task 12 the result is 2 / 4 = 0.5.
            return static_cast<float>(i + 1) / static_cast<float>(step.steptask_size());
        }
    }
    return 0.0f;
}

std::vector<ItemCount> MakeupStepRewards(const cfg::PBMakeupEventRewardItem& step) {
    return PairItems(step.content(), step.num(), 0, "PBMakeupEventReward");
}

bool IsMakeupObtainable(const std::vector<const cfg::PBMakeupEventRewardItem*>& steps, int32_t itemId,
                        std::span<const int32_t> suitPieceIds) {
    for (const cfg::PBMakeupEventRewardItem* step : steps) {
        for (int32_t reward : step->content()) {
            // Containing one piece of the suit is enough, and with no piece ids only the item
            // itself can match.
            if (reward == itemId || ContainsId(suitPieceIds, reward)) {
                return true;
            }
        }
    }
    return false;
}

} // namespace orvel::schema::config
