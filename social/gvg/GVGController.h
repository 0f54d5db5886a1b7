#pragma once
// Guild versus guild (server activity 14): guilds of one group race on a ranking with the summed points of
// their members; at the end every guild place and every member place inside a guild pays a reward. This is
// the client side: the activity entry and state the dispatcher feeds it, the group from the sign-up and the
// guild record, the group's guild ranking and the own guild's member scores, the validity and reward
// predicates the main screen, the level screens and the event page read, and the upload of a won level's
// points.
//
//   factories.Set(FeatureSlot::GvgController, [&](PlayerData& p) { return std::make_unique<GVGController>(...); });
//   int points = gvg->UploadGVGScore();      // a won main or infinity level, before its counters advance
//
// Points of a won level go to "/brindle/incrranklist" as an increment. Points that did not arrive wait (the
// save's gvgCacheScore) and ride on the next increment; points already in flight never ride twice (see
// GvgPointCarry). A success that carried waiting points zeroes the event's winning streak. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "schema/protocol/RankRules.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBGuild.pb.h"
#include "PBKxGuild.pb.h"
#include "PBRanklist.pb.h"
#include "platform/core/Subscription.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::platform::prefs {
class Preferences;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::ui::RedDotSystem {
class NotificationModule;
}

namespace orvel::social::gvg {

namespace cfg = ::Orvel::Match3::Config;

template <class Reply> using GvgReply = std::function<void(const Reply& reply)>;
using GvgError = std::function<void(std::string_view error)>;

// The game server's operations the event uses. Without a server nothing is sent: the error callback runs
// with "No Network".
class IGvgServer {
public:
    virtual ~IGvgServer() = default;
    virtual bool IsOffline() const { return true; }
    // "/brindle/incrranklist": adds `amount` to the player's score on list `rankId`.
    virtual void Increment(uint32_t rankId, int32_t amount, GvgReply<::pb::IncrUserRankListReply> onReply,
                           GvgError onError);
    // "brindle/activity/signup".
    virtual void SignUp(int32_t activityId, GvgReply<::pb::ActivitySignUpReply> onReply, GvgError onError);
    // "brindle/activity/state" (codes not shown by the request layer).
    virtual void GetActivityState(int32_t activityId, GvgReply<::pb::GetActivityStateReply> onReply, GvgError onError);
    // "/brindle/getranklist" with rank type 0.
    virtual void GetRank(uint32_t rankId, GvgReply<::pb::GetUserRankDataReply> onReply, GvgError onError);
    // "brindle/guild/member" with the guild-versus-guild flag.
    virtual void GetMembers(int32_t guildId, GvgReply<::pb::GetGuildMemberListReply> onReply, GvgError onError);
    // "brindle/activity/takerwd"; `quiet`: a background request whose codes are not shown.
    virtual void TakeReward(int32_t activityId, int32_t rewardType, bool quiet,
                            GvgReply<::pb::TakeActivityRankRewardReply> onReply, GvgError onError);
    // "brindle/guild/detail".
    virtual void GetGuildDetail(int32_t guildId, GvgReply<::pb::GetGuildDetailReply> onReply, GvgError onError);
    // "brindle/guild/recommend".
    virtual void GetRecommendGuilds(GvgReply<::pb::GetRecommendGuildListReply> onReply, GvgError onError);
};

struct GvgContext {
    player::PlayerData& player;
    shell::ConfigManager& configs;
    // The server the event talks to, asked at each use; null (or a null answer): nothing is sent.
    std::function<IGvgServer*()> server = {};
    // The player's guild id (0: none) and the guild record's event group (0: none or not signed up).
    std::function<int32_t()> guildId = {};
    std::function<int32_t()> guildGroupId = {};
    // A server code's message; null: nothing shown.
    std::function<void(int32_t code)> showErrCode = {};
    // The once-only analytics keys; null: no analytics record.
    platform::prefs::Preferences* prefs = nullptr;
    // Whether won levels pay double now; null: a timed holding of item 80.
    std::function<bool()> pointsDoubled = {};
};

enum class EGVGReason : int32_t { GVGStart = 0, GVGEnd = 1, GVGClaim = 2 };

class GVGController final : public player::IStreakActivity,
                            public player::IActivitySurplusTime,
                            public liveops::activity::IGvgActivity {
public:
    static constexpr int32_t kActivityId = 14;
    static constexpr int32_t kDoublePointsItem = 80;
    // `GetActivityStateReply.ActivityState`.
    static constexpr int32_t kActivityClose = -1;
    static constexpr int32_t kActivityOpen = 0;
    static constexpr int32_t kActivityCaculate = 1;
    static constexpr int32_t kActivityRwd = 2;

    explicit GVGController(GvgContext context);
    ~GVGController() override;
    GVGController(const GVGController&) = delete;
    GVGController& operator=(const GVGController&) = delete;

    // The controller in the player state's slot, or null.
    static GVGController* Of(player::PlayerData& player);

    // Raised whenever the event's visibility may have changed.
    player::Event<> OnOpen;

    // --- data ---
    const std::map<int32_t, cfg::PBKxGVGRewardItem>& rewardItems() const { return m_rewardItems; }
    const std::map<int32_t, cfg::PBKxGVGRewardItem>& memberrewardItems() const { return m_memberRewardItems; }
    const cfg::PBKxGVGConfigItem* gvgConfig() const { return m_config ? &*m_config : nullptr; }
    const ::pb::ActivityEntry* activityData() const { return m_entry ? &*m_entry : nullptr; }
    int32_t version() const { return m_version; }
    int32_t state() const { return m_state; }
    void SetState(int32_t state) { m_state = state; }
    int32_t groupId() const {
        FollowGuildGroup();
        return m_groupId;
    }
    const std::optional<::pb::GvgData>& gvgData() const { return m_gvgData; }
    void SetGvgData(const ::pb::GvgData& data) { m_gvgData = data; }
    const std::optional<std::vector<::pb::PackRankData>>& rankList() const { return m_rankList; }
    const std::optional<std::vector<::pb::GuildMember>>& members() const { return m_members; }
    const std::optional<std::vector<int32_t>>& scores() const { return m_scores; }
    const schema::protocol::GvgPointCarry& Carry() const { return m_carry; }

    // --- predicates ---
    int32_t GetActID() const;
    // The id the event's requests use: the entry's, or before any entry the settings row's.
    int32_t RequestActivityId() const;
    bool canGetReward() const { return m_state == kActivityRwd; }
    bool hasCaculate() const;
    bool IsValid() const override;
    bool IsActivityNeedSignUp() const override;
    int32_t GetRewardCount() const;
    bool HaveReward() const;
    void UpdateRewardCount();
    platform::TimeSpan GetSurplusTime() const override;

    // --- what the dispatcher, the guild and the level screens drive ---
    void TakeActivityEntry(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    void InitData(const ::pb::ActivityEntry& entry);
    void UpdateGroupId(int32_t groupId) override;
    void UpdateGVGOpen();
    void SetOpenReminder() override { SetOpenReminder(true); }
    void SetOpenReminder(bool on);
    void ClearGVGPostEvent() override;
    void RefreshGVGState(int32_t id, int32_t state, std::string_view activityData) override;
    int32_t GuildId() const override;
    void SetRankList(const ::pb::GetUserRankDataReply& reply) override;
    void SetMembers(const ::pb::GetGuildMemberListReply& reply) override;
    // The guild record's group, taken when it changed since the last look (a guild joined, left or moved).
    void FollowGuildGroup() const;
    // --- the settlement's claim ---
    // The rewards of the guild's place and of the player's place among its members: both journalled in the
    // save before the take goes out (false, nothing sent, offline, with a place not known (below 1), or when the
    // take cannot be written or is out already).
    // The accepted reply grants them with the reply's settlement record in one save, whether or not a panel
    // is up, then `done` gets what each granted; a refusal leaves the take to the next state, a broken exchange
    // leaves it in doubt for the next state to settle (its HasCaculate) or send again.
    using SettlementDone = std::function<void(std::vector<std::pair<int32_t, int32_t>> guild,
                                              std::vector<std::pair<int32_t, int32_t>> member)>;
    bool TakeSettlementReward(int32_t guildPlace, int32_t memberPlace, SettlementDone done);
    // The run's takes against a state record: a settled run grants its journalled take once, an unsettled one
    // drops it (or sends one in doubt again).
    void SettleTakes(const ::pb::GvgData* record);

    // After a won level: the points added to the event (0: none sent).
    int32_t UploadGVGScore();
    // Signs the guild up while it needs it; the reply's group is taken.
    void RequestSignUpState();

    // --- once-only analytics ---
    bool CanPostEvent(EGVGReason reason) const;
    // The record of the reason with the guild's entry and place, once per reason and player.
    void PostEvent(EGVGReason reason, const ::pb::PackRankData* guildRow, int32_t place);

    // --- IStreakActivity ---
    int32_t ActivityState() const override { return m_state; }
    bool CountsStreak() const override { return IsValid() && !IsActivityNeedSignUp(); }

    IGvgServer& Server() const;
    const GvgContext& Context() const { return m_context; }

private:
    bool LevelReached() const;
    void SendSettlementTake(SettlementDone done);
    bool OwnMemberRewardDue(bool emptyListsPass) const;
    void WriteSavedCache(bool clearStreak);
    // The won level's points, with any carried ones, to the server.
    void SendPoints(int32_t points);

    GvgContext m_context;
    std::map<int32_t, cfg::PBKxGVGRewardItem> m_rewardItems;
    std::map<int32_t, cfg::PBKxGVGRewardItem> m_memberRewardItems;
    std::optional<cfg::PBKxGVGConfigItem> m_config;
    std::optional<::pb::ActivityEntry> m_entry;
    int32_t m_version = 0;
    int32_t m_state = kActivityClose;
    ui::RedDotSystem::NotificationModule& m_module;
    mutable int32_t m_groupId = 0;
    mutable std::optional<int32_t> m_seenGuildGroup;
    std::optional<std::vector<::pb::PackRankData>> m_rankList;
    std::optional<std::vector<::pb::GuildMember>> m_members;
    std::optional<std::vector<int32_t>> m_scores;
    std::optional<::pb::GvgData> m_gvgData;
    schema::protocol::GvgPointCarry m_carry;
    // Replies that come after the controller went find it gone.
    std::shared_ptr<GVGController*> m_alive;
    platform::Subscription m_levelSubscription;
};

} // namespace orvel::social::gvg
