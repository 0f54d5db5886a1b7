/*
 * Answers the level panels' collect questions by forwarding each one to the live collect
 * controller, which is looked up again on every call. Without a controller the answers are false,
 * 0, an empty list or an empty claim, so callers need no check of their own. Nothing is kept here
 * between calls; a claim changes the controller's state, and the questions asked after it see the
 * result.
 */
#include "liveops/collect/CollectLevelEvents.h"

#include "liveops/collect/CollectController.h"

namespace orvel::liveops::collect {

bool CollectLevelEvents::IsCollectOpen() const {
    const CollectController* collect = Controller();
    return collect != nullptr && collect->IsOpen();
}

int32_t CollectLevelEvents::CollectCurrentStage() const {
    const CollectController* collect = Controller();
    return collect != nullptr ? collect->GetCurrentStage() : 0;
}

int32_t CollectLevelEvents::CollectNeedNum() const {
    // The pointer is non-const because GetNeedCollectNum is not a const method of the controller.
    CollectController* collect = Controller();
    return collect != nullptr ? collect->GetNeedCollectNum() : 0;
}

int32_t CollectLevelEvents::CollectCurrentNum() const {
    const CollectController* collect = Controller();
    return collect != nullptr ? collect->GetCurrentCollectNum() : 0;
}

bool CollectLevelEvents::CollectAllCompleted() const {
    const CollectController* collect = Controller();
    // The open check comes first, so a finished row of stages reads as not completed when the
    // event is not open.
    return collect != nullptr && collect->IsOpen() && collect->IsAllCollectCompleted();
}

std::vector<::Orvel::Match3::Config::PBEVCollectReward> CollectLevelEvents::CollectRewards() const {
    const CollectController* collect = Controller();
    return collect != nullptr ? collect->GetRewardsConfig() : std::vector<::Orvel::Match3::Config::PBEVCollectReward>{};
}

ui::level::ILevelEvents::CollectClaim CollectLevelEvents::ClaimCollect(int32_t level, int32_t count, bool x2,
                                                                       match3::ELevelMode mode) {
    CollectController* collect = Controller();
    if (collect == nullptr) {
        return {};
    }
    CollectController::WonLevelClaim claim = collect->ClaimWonLevel(level, count, x2, mode);
    // Designated initializers must follow the member order of CollectClaim. The claim is a local
    // copy, so its reward list can be moved out.
    return {.startStage = claim.startStage,
            .startNum = claim.startNum,
            .endStage = claim.endStage,
            .points = claim.points,
            .rewards = std::move(claim.rewards),
            .buffx2 = claim.buffx2};
}

} // namespace orvel::liveops::collect
