#pragma once
// Guild collect (activity 15): a server activity in which every member of a guild wins levels for donuts;
// the guild's total opens a row of shared gift boxes (each member takes each reached box once) and, once the
// server has settled, every member is rewarded by his place on the guild's ranking. The controller holds the
// activity entry, the server's state, the guild total and the member ranking; it works out a won level's
// donuts, uploads them, grants the rank reward and drives the event's red dot, pop-ups and records. The
// player state holds it in the slot GuildCollectController; the activity dispatcher hands it entry 15.
//
//   GuildCollectController ctrl({.player = p, .configs = c, .server = &server, .screens = &screens});
//   ctrl.Init(entry);                              // each pulled list: state, ranking, edition change
//   ctrl.UploadScore(ctrl.GetScore(type, mode));   // a won level
//   ctrl.OnUpdate();                               // every frame: opening pop-up, end record, rank reward
//
// Counting: an upload adds to the local total only when the server took it (code 0). The ranking is served
// from memory for 10 seconds after a successful fetch. The rank reward is granted once (box 10000 in the
// save, written with the items in one save); the server's take is retried at each later Init until the
// server's record shows it settled. A gift box is recorded with its items in one save, so a stop between
// the two never pays twice or loses the box. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "match3/engine/core/util/Enums.h"
#include "platform/core/LifetimeToken.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBEVGuildCollect.pb.h"
#include "PBKxActivity.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBGuild.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui::RedDotSystem {
class NotificationModule;
}

namespace orvel::social::guild_collect {

namespace cfg = ::Orvel::Match3::Config;
using liveops::activity::OnError;
using liveops::activity::OnReply;

// The game server's operations of the event; without a server nothing is sent and nothing comes back.
class IGuildCollectServer {
public:
    virtual ~IGuildCollectServer() = default;
    virtual bool IsOffline() const { return true; }
    // "brindle/activity/state" (server codes not shown).
    virtual void GetActivityState(int32_t activityId, OnReply<::pb::GetActivityStateReply> onReply, OnError onError) {}
    // "/brindle/getranklist", rank type 0: the ranking of the player's own guild.
    virtual void GetRank(uint32_t rankId, OnReply<::pb::GetUserRankDataReply> onReply, OnError onError) {}
    // "/brindle/incrranklist": the player's donuts of one won level.
    virtual void IncrRankScore(uint32_t rankId, int32_t score, OnReply<::pb::IncrUserRankListReply> onReply,
                               OnError onError) {}
    // "brindle/activity/takerwd", reward type 0 (a non-zero code goes to the common error handling).
    virtual void TakeRankReward(int32_t activityId, OnReply<::pb::TakeActivityRankRewardReply> onReply,
                                OnError onError) {}
    // "brindle/guild/member" without the guild-battle flag.
    virtual void GetGuildMembers(int32_t guildId, OnReply<::pb::GetGuildMemberListReply> onReply, OnError onError) {}
};

struct GuildCollectContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    IGuildCollectServer* server = nullptr;
    // Pop-ups, panels and tips; null: none show.
    liveops::activity::IActivityScreens* screens = nullptr;
    // The player's guild id; null: the guild controller's.
    std::function<int32_t()> guildId = {};
    // Clears the activity's badge on the main screen's activity list; null: nothing.
    std::function<void(int32_t activityId)> removeBadge = {};
    // The local clock in seconds for the ranking's 10 s window; null: the player state's local clock.
    std::function<double()> secondsNow = {};
};

// A won level's donuts by level mode (Normal 1, Hard 2, SuperHard 3, Endless 0, Infinity 2, others 0),
// doubled with the double-points buff.
int32_t GuildCollectPoints(match3::ELevelMode mode, bool doublePoints);

class GuildCollectController final : public player::ITickedController,
                                     public player::IActivitySurplusTime,
                                     public liveops::activity::IActivityEntryTaker {
public:
    static constexpr int32_t kActivityId = 15;
    static constexpr int32_t kRankRewardStage = 10000;
    static constexpr int32_t kNoPlace = 2147483647;
    static constexpr int32_t kDoublePointsItem = 80;
    static constexpr double kRankCacheSeconds = 10.0;
    static constexpr std::string_view kInfoPanelClass = "UIGuildCollectInfo";
    static constexpr std::string_view kMainPanelClass = "UIGuildCollectMain";
    using State = ::pb::GetActivityStateReply::ActivityState;

    explicit GuildCollectController(GuildCollectContext context);
    ~GuildCollectController() override;
    GuildCollectController(const GuildCollectController&) = delete;
    GuildCollectController& operator=(const GuildCollectController&) = delete;

    static GuildCollectController* Of(player::PlayerData& player);

    // Raised with the open state whenever it is announced.
    player::Event<bool> OnChanged;

    // ===== the activity =====
    int32_t GetActivityId() const;
    void Init(const ::pb::ActivityEntry& activity);
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { Init(entry); }
    // `done(true)` when the ranking is fresh (a fetch that took, or one within 10 s of the last success).
    void RefreshRank(bool first, std::function<void(bool fresh)> done = {});

    // ===== a won level =====
    int32_t GetScore(match3::ELevelType levelType, match3::ELevelMode levelMode) const;
    void UploadScore(int32_t score);

    // ===== questions =====
    bool IsOpen() const;
    bool IsOpenInMatch() const;
    bool IsJoinAnyGuild() const;
    bool IsFinish() const;
    bool IsGetGiftBox(int32_t stage) const;
    bool IsHandleRankGiftBox() const;
    int32_t GetCouldRewardCount() const;
    int32_t GetMyScore() const;
    // 1-based place on the ranking; -1 when absent.
    int32_t GetRank() const;
    const cfg::PBEVGuildCollectLBReward* GetRankReward() const;
    int32_t GetGuildRewardStage() const;
    platform::TimeSpan GetLeftTime() const;
    platform::TimeSpan GetSurplusTime() const override;
    int32_t GetGuildId() const;

    // ===== the tables =====
    const cfg::PBEVGuildCollectRewards& GiftBoxes() const;
    const cfg::PBEVGuildCollectLBRewards& RankRewards() const;
    // The first rank row of that place; null when none.
    const cfg::PBEVGuildCollectLBReward* RankRowOf(int32_t place) const;

    // ===== the player's boxes =====
    // Records a taken box and saves; for a gift box also the claim record and an announcement.
    void SetGetGiftBox(int32_t stage);
    // The gift-box claim of the panel: a reached box not yet taken, by a member with donuts of his own, is
    // recorded together with its items in one save. Returns the items granted (empty: nothing granted).
    std::vector<std::pair<int32_t, int32_t>> ClaimGiftBox(int32_t stage);
    // Records the rank reward as handled (box 10000) and tells the server.
    void SetHandleRankGiftBox();

    // ===== red dots =====
    void UpdateRewardNotification(bool isOpen) const;
    void CancleOpeningRed() const;

    void OnUpdate() override;

    // ===== state =====
    const ::pb::ActivityEntry* ActivityData() const { return m_ActivityData ? &*m_ActivityData : nullptr; }
    State ActivityState() const { return m_ActivityState; }
    int32_t GuildScore() const { return m_GuildScore; }
    const std::vector<::pb::PackRankData>& Rank() const { return m_Rank; }
    const cfg::PBKxPlayer::GuildCollectData* Data() const;
    const ::pb::GuildActive* GuildActivityData() const { return m_GuildActivityData ? &*m_GuildActivityData : nullptr; }
    bool RankTakeInFlight() const { return m_takeInFlight; }

    // The event's server operations (the panels' member list goes through them too).
    IGuildCollectServer* Server() const { return m_context.server; }
    liveops::activity::IActivityScreens* Screens() const { return m_context.screens; }

private:
    const cfg::PBEventOverallConfigItem* Gate() const;
    void Announce();
    double SecondsNow() const;
    void SendRankTake();
    void GrantRankReward();
    bool RankTakeDue() const;

    GuildCollectContext m_context;
    mutable bool m_gateRead = false;
    mutable const cfg::PBEventOverallConfigItem* activityOverAllConfig = nullptr;
    std::optional<::pb::ActivityEntry> m_ActivityData;
    State m_ActivityState = ::pb::GetActivityStateReply::ActivityClose;
    int32_t m_GuildScore = 0;
    std::vector<::pb::PackRankData> m_Rank;
    std::optional<::pb::GuildActive> m_GuildActivityData;
    int32_t m_MaxScore = 2147483647;
    bool m_LastOpenState = false;
    std::optional<double> m_LastRankGetTime;
    bool m_takeInFlight = false;
    ui::RedDotSystem::NotificationModule& _notificationModule;
    // Replies that come back after the controller went are dropped.
    platform::LifetimeToken m_lifetime;
};

} // namespace orvel::social::guild_collect
