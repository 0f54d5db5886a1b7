#pragma once
// The new make-up battle (activity 32, its scores under rank id 32): the unlock gate, the period's window on
// the server clock, the save's `newPveData` section reset per period, the opening pop-up once per period and
// the battle's rank list. The player state holds it in the slot NewPVPCtrl.
//
//   ctrl.InitData(entry);      // the dispatcher: stores the entry, looks its config up, resets a new period
//   ctrl.OpenActivity();       // the opening panel's button: true when the main panel was pushed
//   ctrl.GetRank();            // after each score upload; an empty or refused reply keeps the held list
//
// The entry hand-over stores the entry and runs the config look-up and the period reset (as the ranked
// battle's does); the player state's level-changed event and the story's task-ended event (forwarded by the
// composition) retry the opening pop-up.
// Main thread only.

#include "liveops/activity/ActivityContext.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "PBCommon.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxMakeupRank.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::liveops::activity {

class NewPVPCtrl final : public player::IFeatureController,
                         public player::IActivitySurplusTime,
                         public IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 32;

    explicit NewPVPCtrl(ActivityContext context);
    ~NewPVPCtrl() override;

    static NewPVPCtrl* Of(player::PlayerData& player);

    bool IsUnLockActivity() const;
    bool IsActivityProcessing() const;
    bool IsActivityValid() const { return IsActivityProcessing() && IsUnLockActivity(); }
    // `ETime` minus the server's now (may be negative); zero without an entry.
    platform::TimeSpan GetSurplusTime() const override;

    void InitData(const ::pb::ActivityEntry& data);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    void PreHandleActivityConfig();
    void CheckVersionDataUpdate();
    void PlayerDataOnLevelChanged() { TryPopOpeningPanel(); }
    void PlayerDataOnEndTask(int32_t task) { TryPopOpeningPanel(); }
    void TryPopOpeningPanel();
    void CheckPopActivityEntryPanel();
    bool OpenActivity();
    void GetRank();

    std::optional<::Orvel::Match3::Config::PBEventOverallConfigItem> activityOverAllConfig;
    std::optional<::pb::ActivityEntry> actData;
    std::optional<::Orvel::Match3::Config::MakeupRankConfigsItem> activityConfig;
    std::optional<::pb::GetUserRankDataReply> rankData;

private:
    ActivityContext m_context;
    platform::Subscription m_levelListener;
};

} // namespace orvel::liveops::activity
