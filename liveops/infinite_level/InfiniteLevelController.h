#pragma once
// The infinite level (activity 20): which pool level the player's infinity level plays, with or without the
// event, and the timed leaderboard event on top of it (its edition's state, the score of won infinite
// levels uploaded to rank list 20, the opening pop-up and the reward claims of settled editions). The
// player state holds it in the slot InfiniteLevelController; the activity dispatcher hands it entry 20.
//
//   InfiniteLevelController ctrl({.activity = {.player = p, .configs = c, .server = &s, .screens = &v},
//                                 .scores = &uploads, .random = &rng});
//   ctrl.Init(entry);                  // each pulled list: state request, edition change, pending claims
//   const int32_t level = ctrl.GetInfinityLevel();   // the pool level to load; a loss replays the same one
//   ctrl.UpdateScoreAsync();           // after each won infinite level (counted only while open)
//
// Claims: at most one per edition (current or previous) is in flight; the reward is added only when the
// server accepts the take request (code 0), and the edition is marked handled once. A refused or failed
// take changes nothing, so the next Init tries again (and then finds the server's handled flag). Main
// thread only.

#include "liveops/activity/ActivityContext.h"
#include "platform/core/DateTime.h"
#include "platform/core/LifetimeToken.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/config/TableRandom.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBInfiniteLevel.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <string_view>
#include <vector>

namespace orvel::liveops::infinite_level {

using RankRows = std::vector<::pb::PackRankData>;

// The leaderboard upload of the event; without a server nothing is sent.
class IInfiniteLevelServer {
public:
    virtual ~IInfiniteLevelServer() = default;
    // "brindle/updateranklist": the player's total on rank list `rankId`; the reply is not used.
    virtual void UpdateRankScore(uint32_t rankId, int32_t score) {}
};

struct InfiniteLevelContext {
    activity::ActivityContext activity;
    IInfiniteLevelServer* scores = nullptr;
    // The pool draw; null: the game's shared source.
    schema::config::ITableRandom* random = nullptr;
};

// The 1-based index of the first row of `userId`; kNotOnBoard when there is none.
int32_t PlayerPosition(const RankRows& rows, std::string_view userId);

class InfiniteLevelController final : public player::IInfiniteLevelSource,
                                      public player::IActivitySurplusTime,
                                      public activity::IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 20;
    static constexpr int32_t kNotOnBoard = INT32_MAX;
    using State = ::pb::GetActivityStateReply::ActivityState;

    explicit InfiniteLevelController(InfiniteLevelContext context);
    ~InfiniteLevelController() override;
    InfiniteLevelController(const InfiniteLevelController&) = delete;
    InfiniteLevelController& operator=(const InfiniteLevelController&) = delete;

    static InfiniteLevelController* Of(player::PlayerData& player);

    int32_t GetActivityId() const { return kActivityId; }

    // ===== the level to play =====
    int32_t GetInfinityLevel() override;

    // ===== the event =====
    void Init(const ::pb::ActivityEntry& activity);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { Init(entry); }
    // Infinity is the player's level type and the edition is open.
    bool IsOpen() const;
    void UpdateScoreAsync();
    // The board of the current (or previous) edition; `done` gets nothing on a refusal or a failure.
    void GetRankAsync(bool prevRankData, std::function<void(std::optional<RankRows>)> done);
    // The reward tier of a board position; null when none covers it.
    const ::Orvel::Match3::Config::PBInfiniteLevelReward* GetReward(int32_t rank) const;
    int32_t GetLastRank() const;
    void UpdateLastRank(int32_t rank);
    platform::DateTime GetStartTime() const;
    platform::DateTime GetEndTime() const;
    platform::TimeSpan GetSurplusTime() const override;

    State GetState() const { return m_State; }
    const ::pb::ActivityEntry* ActivityData() const { return m_ActivityData ? &*m_ActivityData : nullptr; }

private:
    void InitDefaultDataIfNeed(int32_t version);
    void OnStateReply(const ::pb::GetActivityStateReply& reply);
    void AfterState();
    void OnActivityRwd(bool prevRankData);
    void OnBoard(bool prevRankData, int32_t version, const std::optional<RankRows>& rows);
    // The accepted take: the journalled copy and the edition's handled mark in one save, then the pop-up.
    void Pay(bool prevRankData, int64_t key);
    void MarkHandled(bool prevRankData);
    void OnLevelChanged();

    activity::ActivityContext m_context;
    IInfiniteLevelServer* m_scores;
    schema::config::ITableRandom* m_random;
    std::optional<::pb::ActivityEntry> m_ActivityData;
    std::optional<::pb::UnlimitLevel> m_InfiniteActivityData;
    State m_State = ::pb::GetActivityStateReply::ActivityClose;
    std::vector<int32_t> m_TmpLevels;
    bool m_IsInit = false;
    // (edition, previous?) of the claims waiting for a reply.
    std::set<std::pair<int32_t, bool>> m_claimsInFlight;
    platform::Subscription m_levelHook;
    // Replies that come back after the controller went are dropped.
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::liveops::infinite_level
