#pragma once
// The player rank ladder (activity 16) on the client: the server entry and state the dispatcher feeds, the
// player's group and place, the level points of a won level and the total uploaded to the group's list, the
// period result and its pop-up, the newcomer reward and the once-only analytics marks. The player state
// holds one in the slot PRankCtrl for the process.
//
//   PlayerRankController& ladder = *PlayerRankController::Of(player);
//   ladder.InitData(entry);                          // the dispatcher found activity 16
//   ladder.RefreshActivityState(16, 0);              // its state reply
//   const int32_t points = ladder.UploadLeaderBoardScore(levelMode);   // a won main or infinity level
//
// Uploads carry the running total, never the increment, so a lost upload is made good by the next one; a
// failed or refused upload changes nothing. Every change of the save is one save with the upload mark.
// Main thread only; replies arrive later on the main thread.

#include "analytics/records/SocialEvents.h"
#include "liveops/activity/ActivitySeams.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "player/ItemEnums.h"
#include "social/rank/RankScoreLogic.h"
#include "ui/framework/popups/ViewManager.h"

#include "net/Http.h"
#include "platform/core/Subscription.h"
#include "platform/core/Task.h"
#include "platform/core/TimeSpan.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBLeaderBoard.pb.h"
#include "PBRanklist.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::platform::prefs {
class Preferences;
}

namespace orvel::social::rank {

namespace cfg = ::Orvel::Match3::Config;

template <class Reply> using RankReply = std::function<void(const Reply& reply)>;

// The analytics reasons of the ladder.
using analytics::EPRankReason;
std::string_view ToString(EPRankReason reason);

// The ladder's operations of the game API as the request layer sends them: a failure reaches `onError`, a
// reply (accepted or refused) reaches `onReply`.
class IPlayerRankServer {
public:
    virtual ~IPlayerRankServer() = default;
    virtual bool IsOffline() const = 0;
    // "/brindle/updateranklist" with the total, without the server-error prompt.
    virtual platform::Task<bool> UploadScore(int32_t total, uint32_t rankId, uint32_t secondRankId,
                                             net::ErrorCallback onError,
                                             RankReply<::pb::UpdateUserRankReply> onReply) = 0;
    // "brindle/activity/state".
    virtual platform::Task<bool> GetActivityState(int32_t activityId, net::ErrorCallback onError,
                                                  RankReply<::pb::GetActivityStateReply> onReply) = 0;
    // "/brindle/getranklist" (rank type 0: the current period, 1: the previous one).
    virtual platform::Task<bool> GetRank(uint32_t rankId, int32_t secondRankId, int32_t rankType,
                                         net::ErrorCallback onError,
                                         RankReply<::pb::GetUserRankDataReply> onReply) = 0;
    // "brindle/activity/takerwd", with server errors shown.
    virtual platform::Task<bool> TakeRankReward(int32_t activityId, int32_t rewardType, net::ErrorCallback onError,
                                                RankReply<::pb::TakeActivityRankRewardReply> onReply) = 0;
};

// What the controller and its panels ask of the program. Empty slots: no server (nothing is sent), no panels
// (nothing opens), no pop-up queue, no reward flow (nothing is granted), no analytics.
struct PlayerRankServices {
    std::function<IPlayerRankServer*()> server = {};
    shell::ConfigManager* configs = nullptr;
    // The key-value preferences (the once-only analytics marks); null: nothing is marked, nothing posted once.
    platform::prefs::Preferences* prefs = nullptr;
    // Pushes or opens a panel by its asset name with an open parameter.
    std::function<void(std::string_view uiName, std::any param)> push = {};
    std::function<void(std::string_view uiName, std::any param)> open = {};
    // Whether a panel of that asset name is open.
    std::function<bool(std::string_view uiName)> isOpen = {};
    // Queues a pop-up.
    std::function<void(ui::ViewSourceType source, ui::ViewType type, std::function<void()> action)> registerView =
        {};
    // The server error toast of a refused reply; a tip of the "Match3" table; the offline prompt.
    std::function<void(int32_t code)> showErrCode = {};
    std::function<void(std::string_view key)> showTip = {};
    std::function<void()> promptOffline = {};
    // The shared reward pop-up of rewards the controller grants itself: `grant` runs once before the pop-up
    // opens (the controller's claim); `onClose` runs when it closes.
    std::function<platform::Task<void>(std::vector<std::pair<int32_t, int32_t>> rewards, std::function<void()> grant,
                                       std::function<void()> onClose)>
        showReward = {};
    // The ladder's analytics record (reason, activity id, division, change of division, players).
    std::function<void(EPRankReason reason, int32_t activityId, int32_t division, int32_t changeDivision,
                       int32_t totalplayers)>
        postEvent = {};
};

// What the rank panel is opened with: the settlement (`handleResult`) of the current period (`type` 0) or the
// previous one (1).
struct PlayerRankPanelParam {
    bool handleResult = false;
    int32_t type = 0;
};

class PlayerRankController final : public player::IStreakActivity,
                                   public player::IActivitySurplusTime,
                                   public liveops::activity::IPlayerRankActivity {
public:
    static constexpr int32_t kActivityId = 16;
    // The double-points item.
    static constexpr int32_t kDoublePointsItem = 80;
    static constexpr std::string_view kRankPanel = "UI_PlayerRankPanel";
    static constexpr std::string_view kEnterPanel = "UI_PlayerRankEnterPanel";
    static constexpr std::string_view kDesPanel = "UI_PlayerRankDesPanel";
    static constexpr std::string_view kResultPanel = "UI_PlayerRankResultPanel";
    static constexpr std::string_view kUploadPath = "/brindle/updateranklist";

    // `GetActivityStateReply.ActivityState`.
    static constexpr int32_t kActivityOpen = 0;
    static constexpr int32_t kActivityCaculate = 1;
    static constexpr int32_t kActivityRwd = 2;
    static constexpr int32_t kActivityClose = -1;

    PlayerRankController(player::PlayerData& player, PlayerRankServices services);
    ~PlayerRankController() override;
    PlayerRankController(const PlayerRankController&) = delete;
    PlayerRankController& operator=(const PlayerRankController&) = delete;

    // The controller of the player state's slot, or null.
    static PlayerRankController* Of(player::PlayerData& player);

    // ---- data the panels read ----

    std::optional<::pb::ActivityEntry> actData;
    std::optional<::pb::GetUserRankDataReply> curRankData;
    int32_t curRankIndex = 0;
    int32_t groupId = 0;
    // Row 0 of PBEVPLaerderboard; null without one.
    const cfg::PBEVPLaerderboardItem* pRankConfig = nullptr;
    // The reward rows by division, in table order.
    std::map<int32_t, std::vector<const cfg::PBEVPLaerderboardRewardItem*>> rankLvItems;
    std::optional<::pb::PersonRank> rankData;

    int32_t state() const { return m_state; }
    void set_state(int32_t value) { m_state = value; }

    // The reward rows of a division; null when it has none.
    const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* RewardList(int32_t division) const;
    // The division row of a division; null when the table has none.
    const cfg::PBEVPLaerderboardDivisionItem* DivisionConfig(int32_t division) const;
    // The division table; null without one.
    const cfg::PBEVPLaerderboardDivision* Divisions() const;
    // The streak table; null without one.
    const cfg::LevelStreakScoreList* StreakScores() const;
    // The save's division (`pRankLv`), 0 without a save.
    int32_t RankLv() const;
    // The first reward row whose bracket holds the rank ([first, last] or one exact place); null for a null
    // list or no match.
    static const cfg::PBEVPLaerderboardRewardItem* GetPlayerRankRewardConfig(
        const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList, int32_t rank);

    // ---- predicates ----

    int32_t GetActID() const;
    bool IsValid() const;
    bool IsActOpening() const;
    bool IsShowActivity() const;
    bool IsShowInMatch() const;
    platform::TimeSpan GetSurplusTime() const override;

    // ---- the dispatcher's feed ----

    void InitData(const ::pb::ActivityEntry& entry);
    void RefreshActivityState(int32_t id, int32_t state) override;
    void UpdateSelfRankIndex(int32_t rank, int32_t groupId) override;
    void UpdatePlayerRankOpen() override;
    void SetOpenReminder(bool on);
    void SetOpenReminder() override { SetOpenReminder(true); }
    void SetActData(const ::pb::ActivityEntry& entry) override { InitData(entry); }
    void SetRankData(const ::pb::PersonRank& rank) override { AdoptRankRecord(rank); }
    // Stores a fetched period result (type 0 the current period, 1 the previous one), resets the period's
    // points and streak with one save and, with `poppanel` and no rank panel open, queues the rank panel's
    // settlement.
    void OnPlayRankResult(const ::pb::GetUserRankDataReply& reply, int32_t type, bool poppanel) override;

    // ---- points ----

    int32_t GetScore(int32_t levelMode) const;
    // Adds a won level's points to the period's total and uploads the total; the points added.
    int32_t UploadLeaderBoardScore(int32_t levelMode);

    // ---- settlement and rewards ----

    // The reward of a period was taken on the server: the reply's record, the settled version, the period's
    // points and streak reset and the entry pop-up cleared, in one save.
    void OnRankRewardTaken(const ::pb::PersonRank& record);
    // The period reward's take (`type` 0 the current period, 1 the previous one): its rewards are journalled
    // in the save before the request goes out; false when nothing could be written (nothing is to be sent).
    bool JournalRankReward(int32_t type, const std::vector<std::pair<int32_t, int32_t>>& rewards);
    // The server took it: the journalled rewards and OnRankRewardTaken's record in one save, whether or not
    // the rank panel is up; returns what was granted (nothing when the reply came twice).
    std::vector<std::pair<int32_t, int32_t>> ClaimRankReward(int32_t type, const ::pb::PersonRank& record);
    // The take failed or was refused: its journal entry waits for the next state record.
    void ReleaseRankReward(int32_t type);
    // What a period reward's take ended with: the reply's code (-1: the request failed) and what was granted.
    using RankTakeDone = std::function<void(int32_t code, std::vector<std::pair<int32_t, int32_t>> granted)>;
    // The period reward's claim as the rank panel's claim button runs it (`type` 0 the current period, 1 the
    // previous one; `row` the reward bracket of the player's place, null for none): the row's items journalled,
    // then the take sent; the server's yes is granted (ClaimRankReward) by the player state's ladder controller
    // whether or not a panel is up, with the reward counters held for the caller to animate when `done` is
    // given; a failure or a refusal leaves the entry to the next state record. False when nothing was sent: no
    // server, this period's claim already in flight, or nothing could be journalled.
    bool TakeRankReward(int32_t type, const cfg::PBEVPLaerderboardRewardItem* row, RankTakeDone done = {});
    // A state record of the server: a journalled take it shows settled was taken while the game was away
    // (granted once, with the record's marks); one it shows unsettled is dropped (offered again).
    void AdoptRankRecord(const ::pb::PersonRank& record);
    // Grants row 0 of the newcomer reward and runs `onRewardComplete` when its pop-up closes. A row without
    // items grants nothing and still runs `onRewardComplete`, so the play button always leads on.
    // The first-time reward, once a period whichever panel asks; `join` (the level start panel's widget) sets
    // pRankPop in the same claim. The pop-up shows a reward granted now; `onRewardComplete` runs when it
    // closes, or at once when nothing was granted.
    platform::Task<void> GetNewPlayerReward(std::function<void()> onRewardComplete, bool join = false);
    // The claim itself: the period's mark (and pRankPop with `join`) and row 0 of the first-time table in one
    // save. Returns what was granted; nothing when it was taken this period.
    std::vector<std::pair<int32_t, int32_t>> ClaimNewPlayerReward(bool join);

    // ---- once-only analytics ----

    static void PostEvent(player::PlayerData& player, EPRankReason reason, int32_t division, int32_t changeDivision,
                          int32_t totalplayers);
    bool CanPostEvent(EPRankReason reason) const;
    void SavePostEvent(EPRankReason reason);
    void ClearPRankPostEvent();
    // "EventPost_{reason}_{user id}".
    std::string PostEventKey(EPRankReason reason) const;
    // The record sent straight (no once-only filter).
    void SendEvent(EPRankReason reason, int32_t division, int32_t changeDivision, int32_t totalplayers) const;

    // ---- the won level's streak ----

    int32_t ActivityState() const override { return m_state; }
    bool CountsStreak() const override;

    // ---- events ----

    static player::Event<>& OnOpen();
    static player::Event<>& OnPlayerRankChange();

    player::PlayerData& Player() const { return m_player; }
    const PlayerRankServices& Services() const { return m_services; }
    IPlayerRankServer* Server() const;
    const RankScoreLogic& ScoreLogic() const { return m_scoreLogic; }
    // Shared with pending replies: a reply that finds it expired does nothing.
    std::weak_ptr<PlayerRankController*> Alive() const { return m_alive; }

private:
    void OnUploadReply(const ::pb::UpdateUserRankReply& reply);

    player::PlayerData& m_player;
    PlayerRankServices m_services;
    RankScoreLogic m_scoreLogic;
    int32_t m_state = kActivityOpen;
    std::shared_ptr<PlayerRankController*> m_alive;
    platform::Subscription m_levelSubscription;
};

} // namespace orvel::social::rank
