#pragma once
// The outfit contest's controller (`PlayerData` slot SuitgamesCtrl): the server's contest record of the
// player, the season's config row and shop, the player's entry look, likes and place, the saved per-season
// flags, the contest pop-ups, the data fetch before the contest screens open and the season settlement.
//
//   SuitGamesCtrl& contest = *SuitGamesCtrl::Of(player);
//   contest.Init(&reply.user().matchcontest());     // the enter-game reply (once per process)
//   contest.OpenSuitGameActivity();                 // the main screen's entry: fetch, then the main panel
//   contest.GetActivityData([] { ... });            // fetch only (the vote panels' ticket timers)
//
// The contest panels read and change the public state directly; a reply that carries a contest record
// replaces `actData` through UpdateMatchContestData. The controller registers itself at creation as the
// settlement handler of id 3000 and unregisters when it goes. Requests return at once; replies arrive later
// on the main thread. A transport failure is logged and changes nothing. Main thread only.

#include "liveops/activity/ActivityManager.h"
#include "player/Event.h"
#include "player/FeatureInterfaces.h"
#include "player/TakeJournal.h"
#include "schema/config/ContestTables.h"
#include "schema/protocol/ContestRules.h"
#include "social/contest/SuitGamesRankData.h"

#include "net/Http.h"
#include "net/PlayerNetworkHooks.h"
#include "platform/core/DateTime.h"
#include "platform/core/Task.h"
#include "platform/core/TimeSpan.h"

#include "PBCommon.pb.h"
#include "PBKxMakeupContest.pb.h"
#include "PBMatchContest.pb.h"
#include "PBRanklist.pb.h"
#include "PBUser.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}
namespace orvel::shell {
class ConfigManager;
}
namespace orvel::liveops::activity {
class IActivityScreens;
}
namespace orvel::schema::config {
class ITableRandom;
}

namespace orvel::social::contest {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int32_t kContestActivityId = 3000;
inline constexpr std::string_view kMainPanel = "UI_SuitGamesMainPanel";
inline constexpr std::string_view kOpeningPanel = "UI_SuitGamesOpeningPanel";
inline constexpr std::string_view kInfoPanel = "UI_SuitGamesInfoPanel";
inline constexpr std::string_view kPreviewPanel = "UI_SuitGamesPreviewPanel";
inline constexpr std::string_view kRankPanel = "UI_SuitGamesRankPanel";
inline constexpr std::string_view kShopPanel = "UI_SuitGamesShopPanel";
inline constexpr std::string_view kVotePanel = "UI_SuitGamesVotePanel";
inline constexpr std::string_view kVoteClubmatesPanel = "UI_SuitGamesVoteClubmatesPanel";
// The class names the activity screens open the controller's panels by.
inline constexpr std::string_view kMainPanelClass = "UISuitGamesMainPanel";
inline constexpr std::string_view kOpeningPanelClass = "UISuitGamesOpeningPanel";
inline constexpr std::string_view kPreviewPanelClass = "SuitGamesPreviewPanel";
inline constexpr std::string_view kRankPanelClass = "UISuitGamesRankPanel";

// The settlement reward entry of a place or percentile (the reward tables are not filtered by season): for a
// place of 1 or more the first rank row of that place; else the first percent row whose band [low, high]
// holds the percent; else the last percent row. Both null without tables.
struct ContestRewardRow {
    const cfg::MakeupContestRewardItem* rank = nullptr;
    const cfg::MakeupContestPercentRewardItem* percent = nullptr;
};
ContestRewardRow FindContestRewardRow(shell::ConfigManager* configs, int32_t rank, float proportion);
// The entry's items with their counts in order, a missing count as one.
std::vector<std::pair<int32_t, int32_t>> ContestRewardItems(const ContestRewardRow& row);

template <class Reply> using ContestReply = std::function<void(const Reply& reply)>;

// The contest operations of the game API as the request layer sends them: a failure reaches `onError`, a
// reply (accepted or refused) reaches `onReply`. Without a server nothing is sent and the error callback
// gets "No Network".
class ISuitGamesServer {
public:
    virtual ~ISuitGamesServer() = default;
    // No connection, or the device is offline.
    virtual bool IsOffline() const = 0;
    // "brindle/contest/data".
    virtual void GetData(net::ErrorCallback onError, ContestReply<pb::GetMatchContestDataReply> onReply) = 0;
    // "brindle/contest/signup" with the look text.
    virtual void SignUp(std::string look, net::ErrorCallback onError,
                        ContestReply<pb::MatchContestSignUpReply> onReply) = 0;
    // "brindle/contest/lookup": PraiseType 0 the general vote, 1 the guild mates.
    virtual void Lookup(int32_t praiseType, net::ErrorCallback onError,
                        ContestReply<pb::GetMatchContestPartnerReply> onReply) = 0;
    // "brindle/contest/vote".
    virtual void Vote(std::string targetId, int32_t praiseType, net::ErrorCallback onError,
                      ContestReply<pb::MatchContestPraiseReply> onReply) = 0;
    // "brindle/contest/takerwd": the vote reward. The task (invalid where there is none) ends with the exchange.
    virtual platform::Task<bool> TakeVoteReward(net::ErrorCallback onError,
                                                ContestReply<pb::TakeMatchContestRewardReply> onReply) = 0;
    // "brindle/user/caculateranklist": the settled ranking of a result.
    virtual void GetResultRankList(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                   ContestReply<pb::GetUserCaculateResultRankListReply> onReply) = 0;
    // "brindle/user/takecaculaterwd": the result reward taken.
    virtual void TakeResultReward(uint32_t rankId, uint32_t secondRankId, net::ErrorCallback onError,
                                  ContestReply<pb::TakeUserCaculateResultRewardReply> onReply) = 0;
    // "/brindle/getranklist": the running ranking (second rank id 0, rank type 0).
    virtual void GetRank(uint32_t rankId, net::ErrorCallback onError,
                         ContestReply<pb::GetUserRankDataReply> onReply) = 0;
};

// What the controller asks of the program. Empty slots: no server (nothing is sent, the contest counts as
// offline), no screens (nothing opens or queues, no task complete), no prompts.
struct SuitGamesServices {
    std::function<ISuitGamesServer*()> server = {};
    shell::ConfigManager* configs = nullptr;
    // The pop-up queue, panels, tips, the reward flow and the story's task gates.
    std::function<liveops::activity::IActivityScreens*()> screens = {};
    // The settlement switchboard the controller registers with at creation.
    std::function<liveops::activity::ActivityManager*()> activities = {};
    std::function<void(int32_t code)> showErrCode = {};
    // The offline prompt: with its network notice, pushed or opened.
    std::function<void(bool showNetwork, bool push)> promptOffline = {};
    // A one-button prompt of the "Match3" table: title key, content text (already formatted), button key.
    std::function<void(std::string_view titleKey, std::string content, std::string_view buttonKey)> prompt = {};
    // A text of the "Match3" table by key ("" when missing).
    std::function<std::string(std::string_view key)> localize = {};
    // Whether a tutorial trigger has completed.
    std::function<bool(std::string_view trigger)> triggerComplete = {};
    // Subscribes to the end of every story task; the result unsubscribes.
    std::function<std::function<void()>(std::function<void()> onTaskEnd)> onTaskEnd = {};
    // Shows a granted reward list in the common reward pop-up; the grant is the controller's.
    std::function<void(const std::vector<std::pair<int32_t, int32_t>>& rewards, std::string_view titleKey)>
        showRewards = {};
};

class SuitGamesCtrl final : public player::IFeatureController,
                            public player::IActivitySurplusTime,
                            public liveops::activity::ICaculateResult,
                            public net::IContestRecordTaker {
public:
    SuitGamesCtrl(player::PlayerData& player, SuitGamesServices services);
    ~SuitGamesCtrl() override;
    SuitGamesCtrl(const SuitGamesCtrl&) = delete;
    SuitGamesCtrl& operator=(const SuitGamesCtrl&) = delete;

    // The controller of the player state's slot, or null.
    static SuitGamesCtrl* Of(player::PlayerData& player);
    // One shop purchase of the contest: `goods` added and `cost` taken in one save, then the goods' change
    // event. The caller has checked the price and that the goods are not held.
    static void BuyShopOffer(player::PlayerData& player, const schema::config::ItemCount& goods,
                             const schema::config::ItemCount& cost);

    // ---- state read and written by the contest panels ----

    // The server's contest record of the player; null until the enter-game reply delivered one.
    const pb::MatchContest* actData() const { return m_contest.Record(); }
    // The contest record with the replies' rules (a panel applies its own vote/lookup/reward replies here).
    schema::protocol::ContestState& Contest() { return m_contest; }
    // The player's own entry on the season list (Score: likes, OtherData: the look); none until a data reply
    // carries one, cleared at a new season.
    std::optional<pb::PackRankData> packRankData;
    // Place on the season list; below 1: not ranked.
    int32_t playerRank = 0;
    int32_t playerLikes = 0;
    // The entry look (make-up item ids).
    std::vector<int32_t> playerMakeupDatas;
    // The current season's config row; null when the table has no row for it.
    const cfg::MakeupContestConfigItem* makeupContestConfig = nullptr;
    // The season's shop rows by type, then subtype, each in table order; keys in order of first appearance.
    std::vector<schema::config::ContestShopTab> shopItems;
    // The rows of a type and subtype, or null.
    const std::vector<const cfg::MakeupContestShopItem*>* FindShopItems(int32_t type, int32_t subtype) const;
    // A settlement is queued or open and its reward not yet claimed.
    bool isCaculateResulting = false;
    bool versionDataDirty = true;
    // Raised when the main screen's contest entry must refresh.
    player::Event<> UpdateSuitGamesEntry;

    // Vote and ticket accessors of the record (0 without one).
    int32_t Tickets() const;
    int32_t VoteTimes() const;
    int64_t LastCaculateTime() const;
    // Server time, Unix seconds.
    int64_t SeverTimeNow() const;
    player::PlayerData& Player() const { return m_player; }
    // Expires when the controller goes (the player state makes a new one at each load of the save).
    std::weak_ptr<SuitGamesCtrl*> Alive() const { return m_alive; }
    const SuitGamesServices& Services() const { return m_services; }
    ISuitGamesServer* Server() const;
    liveops::activity::IActivityScreens* Screens() const;

    // ---- operations ----

    void Init(const pb::MatchContest* data);
    // The enter-game reply's record (the request layer's hook).
    void InitSuitGames(const pb::MatchContest& contest) override { Init(&contest); }
    bool Inited() const { return _init; }
    void UpdateMatchContestData(const pb::MatchContest* data);
    // A sign-up the server took: its record, the look as the entry look and the own entry's OtherData.
    void OnSignedUp(const pb::MatchContestSignUpReply& reply, std::span<const int32_t> look,
                    const std::string& lookText);
    void OpenSuitGameActivity();
    void GetActivityData(std::function<void()> callback);
    std::vector<int32_t> GetSelfMakupDatas();
    void UpdatePlayerMakeupDatas(std::string_view datas);
    bool GetPlayerIsPraised(std::string_view uid) const;
    void TryUpdateRedData();
    std::pair<int32_t, int32_t> GetRankReward(int32_t rank, float proportion) const;
    // Every reward of a rank or percentile row (ids and counts in row order); empty without a row.
    std::vector<std::pair<int32_t, int32_t>> GetRankRewards(int32_t rank, float proportion) const;
    // The result reward's take, before its request goes out: every reward of the place's row is journalled
    // in the save under the result's rank ids. False when nothing could be written (nothing is to be sent).
    bool JournalResultReward(const SuitGamesRankOpenParam& result);
    // The server took the result's claim: the journalled rewards are granted in one save and shown, whether
    // or not a contest panel is up; a result not journalled (its reply came twice) grants nothing.
    void ClaimResultReward(const SuitGamesRankOpenParam& result);
    // The result reward's claim as the result panel's claim button runs it: journalled, then the take sent;
    // the server's yes is granted by the player state's contest controller (ClaimResultReward), whether or
    // not a panel is up; a failure or a refusal (its code shown) leaves the entry to the next list of results.
    // `done` hears the reply's code (-1: the request failed). False when nothing was sent: no server, this
    // result's claim already in flight, or nothing could be journalled.
    bool TakeResultReward(const SuitGamesRankOpenParam& result, std::function<void(int32_t code)> done = {});
    // The vote reward's claim as the vote panels' claim button runs it: the pick drawn from `random` by the
    // season row's weights is journalled under the season and the vote count, then the take sent; the
    // server's yes grants the pick once and shows it, whether or not a panel is up. A refusal (its code
    // shown) leaves the entry to the next contest record, a failure keeps it in doubt; a record that shows
    // the votes spent grants it, one that does not drops it. `done` hears whether it was granted. False when
    // nothing was sent: no server, a claim in flight, too few votes, no season row, nothing drawn, or the
    // season's last claim unanswered with no contest record received since.
    bool TakeVoteReward(schema::config::ITableRandom& random, std::function<void(bool granted)> done = {});
    bool VoteRewardInFlight() const;
    void CheckVersionDataUpdate();
    bool IsUnlock() const;
    bool IsActivityValid() const;
    bool showRed() const;
    bool InSeasonConfigTime() const;
    int32_t actID() const;

    // ---- the settlement and countdown interfaces ----

    platform::TimeSpan GetSurplusTime() const override;
    int32_t calculateType() const override { return 3; }
    ui::Activity_ID ID() const override;
    void OnCaculateResult(const ::pb::CaculateResult& result) override;

    // A settled ranking is being fetched (a second result meanwhile is ignored).
    bool ResultFetchInFlight() const { return m_resultFetchInFlight; }
    // The open argument of the result rank panel for a settled result and its fetched ranking.
    static SuitGamesRankOpenParam ResultOpenParam(const ::pb::CaculateResult& result,
                                                  const ::pb::GetUserCaculateResultRankListReply& reply);
    // Queues the result rank panel as a pop-up of the main screen; the panel closed unclaimed queues it again,
    // so the result waits until it is claimed.
    void QueueResultPanel(SuitGamesRankOpenParam param);

private:
    void PreHandleActivityConfig();
    void OnDataReply(const pb::GetMatchContestDataReply& reply, const std::function<void()>& callback);
    void OnResultRankList(const ::pb::CaculateResult& result, const ::pb::GetUserCaculateResultRankListReply& reply);
    void CheckPopActivityEntryPanel();
    void UpdateSuitGamesOpen();
    // Settles journalled vote rewards whose reply never came against a contest record.
    void SettleVoteRewards(const pb::MatchContest& record);
    // The vote reward's reply granted `granted`: its pop-up.
    void ShowVoteReward(const player::TakeRewards& granted);

    player::PlayerData& m_player;
    SuitGamesServices m_services;
    schema::protocol::ContestState m_contest;
    bool _init = false;
    std::function<void()> m_taskEndUnsubscribe;
    liveops::activity::ActivityManager* m_registeredWith = nullptr;
    bool m_resultFetchInFlight = false;
    // Vote reward claims not in flight that a contest record received since their exchange showed unspent:
    // one in doubt may be claimed again only then.
    std::set<int64_t> m_voteClaimsSeenOpen;
    // Expires with the controller: replies after it went are dropped.
    std::shared_ptr<SuitGamesCtrl*> m_alive = std::make_shared<SuitGamesCtrl*>(this);
};

} // namespace orvel::social::contest
