#pragma once
// The ranked make-up battle (activity 27, also its rank id): the unlock gate, the season's window on the
// server clock, the stars and attempts of the save's `rankPvpData`, the last rank-list reply and the
// season's opening pop-up. The player state holds it in the slot RankPvpCtrl; the dispatcher feeds it.
//
//   ctrl.InitData(entry);                           // each pulled list with activity 27
//   ctrl.RefreshRankPvpState(27, state, json);      // each state reply: stars from the server
//   if (ctrl.IsUnLockActivity() && ctrl.IsActivityOpen()) ...
//
// Open from InitData on until a state reply says otherwise (the state starts as ActivityOpen). Main thread
// only.

#include "liveops/activity/ActivityContext.h"
#include "player/FeatureInterfaces.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxActivityRankPVP.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::liveops::activity {

class RankPVPCtrl final : public player::IRankedBattleRewards,
                          public player::IActivitySurplusTime,
                          public IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 27;
    static constexpr int32_t kDefaultFreeTimes = 5;

    explicit RankPVPCtrl(ActivityContext context);

    static RankPVPCtrl* Of(player::PlayerData& player);

    bool IsUnLockActivity() const;
    int32_t WinNums() const;
    platform::TimeSpan GetSurplusTime() const override;
    bool IsActivityOpen() const;
    int32_t RefreshCount() const;

    void InitData(const ::pb::ActivityEntry& data);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    void PreHandleActivityConfig();
    void RefreshRankPvpState(int32_t id, ::pb::GetActivityStateReply::ActivityState state, std::string_view data);
    void ResetActivityData(int32_t version, const ::pb::GetActivityStateReply& reply);
    // Unlocked, open and not yet queued this season: queues "UIRankPVPOpeningPanel" and marks the season.
    void CheckPopActivityOpeningPanel();
    // `FreeTimes` of the basic info, 5 without one.
    int32_t FreeTimes() const;
    // The season's basic info, else the table's row; null without either.
    const ::Orvel::Match3::Config::RankPVPBasicInfo* BasicInfo() const;
    int32_t SettleBattle(bool won, const std::function<void()>& record) override;

    ::pb::GetActivityStateReply::ActivityState State() const { return _state; }

    std::optional<::Orvel::Match3::Config::PBEventOverallConfigItem> activityOverAllConfig;
    std::optional<::Orvel::Match3::Config::RankPVPBasicInfo> activityRankPVPConfig;
    std::optional<::pb::ActivityEntry> actData;
    std::optional<::pb::GetUserRankDataReply> RankPvpData;

private:
    ActivityContext m_context;
    ::pb::GetActivityStateReply::ActivityState _state = ::pb::GetActivityStateReply::ActivityOpen;
};

// The make-up money of a battle: `WinRewardNum` after a win, `LoseRewardNum` after a loss (never below 0).
int32_t RankPvpBattleMoney(const ::Orvel::Match3::Config::RankPVPBasicInfo* info, bool won);

// The unlock-gate row of an activity id in `PBEventOverallConfig`; nothing when the table or the row is missing.
std::optional<::Orvel::Match3::Config::PBEventOverallConfigItem> FindActivityGate(shell::ConfigManager& configs,
                                                                                  int32_t activityId);

// The unlock gate of an activity: a `level` other than 0 opens only above it (and never below 1), then
// `task` 0 is open, above 0 open once that story task is complete, below 0 never. No gate: locked.
bool IsGateOpen(const ::Orvel::Match3::Config::PBEventOverallConfigItem* gate, int32_t playerLevel,
                const IActivityScreens& screens);

} // namespace orvel::liveops::activity
