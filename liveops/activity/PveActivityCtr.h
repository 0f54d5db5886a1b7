#pragma once
// The weekly make-up battle against drawn opponents (the PVE battle): its server entry, the state the
// server last reported and the group the player was signed into. The player state holds it in the slot
// PveActController; the activity list dispatcher feeds it.
//
//   PveActivityCtr* pve = PveActivityCtr::Of(player);
//   pve->IsValid();            // unlocked, open and time left
//   pve->IsActivityOpen();     // open and time left, whatever the unlock gate
//   pve->GetSurplusTime();     // the countdown widget (server clock)
//
// Every query answers false (and zero time) until an entry was handed over. Main thread only.

#include "liveops/activity/ActivityContext.h"
#include "player/FeatureInterfaces.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBKxTask.pb.h"

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace orvel::liveops::activity {

class PveActivityCtr final : public player::IFeatureController,
                             public player::IActivitySurplusTime,
                             public IActivityEntryTaker {
public:
    explicit PveActivityCtr(ActivityContext context);

    static PveActivityCtr* Of(player::PlayerData& player);

    void InitData(const ::pb::ActivityEntry& entry) { actData = entry; }
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    // Stores a differing state of the held entry's activity.
    void RefreshPveState(int32_t activityId, ::pb::GetActivityStateReply::ActivityState newState);
    void UpdateGroupId(int32_t id) { groupId = id; }

    platform::TimeSpan GetSurplusTime() const override;
    bool IsValid() const;
    bool IsActivityOpen() const;
    bool IsShowActivity() const { return IsValid() && groupId > 0; }
    bool IsLevelComplete() const;
    // Once per activity version: signs up, marks the save's PveOpening and queues "UIPVPOpeningPanel".
    void CheckPopActivityOpeningPanel();
    // A phase reward whose crowns are reached and that was not taken this run.
    bool CanClaimPhaseReward(const ::Orvel::Match3::Config::PvePhaseReward& row) const;
    // One claim of a phase reward: its taken mark and its items (counted as the reward pop-up counts them) in
    // one save, uploaded. Returns what was granted; nothing, and nothing saved, for a row it cannot claim.
    std::vector<std::pair<int32_t, int32_t>> ClaimPhaseReward(const ::Orvel::Match3::Config::PvePhaseReward& row);
    static std::vector<std::pair<int32_t, int32_t>> PhaseRewards(const ::Orvel::Match3::Config::PvePhaseReward& row);

    ::pb::GetActivityStateReply::ActivityState state = ::pb::GetActivityStateReply::ActivityOpen;
    int32_t groupId = 0;
    std::optional<::pb::ActivityEntry> actData;

private:
    int32_t OpenTaskId() const;

    ActivityContext m_context;
};

} // namespace orvel::liveops::activity
