#pragma once
// The dispatcher of the server's activity list: it keeps the list sorted by activity id, hands each entry
// to the controller of its activity (in that controller's player-state slot), asks the server for the state
// and sign-up of the features it manages itself (the PVE battle, the guild battle, the player rank ladder,
// the ranked PVP, the bank gift pack and activity badges), resets their saved progress once per new run,
// fetches their rankings and claims settled rank rewards.
//
//   PVEManager manager({.player = player, .configs = configs, .server = &server, .screens = &screens});
//   manager.RefreshAllActData(reply);          // each pulled list with code 0: sort, route, OnUpdate
//   manager.activitys;                         // the last list, by AID
//   PVEManager::OnUpdate.Add([] { ... });      // after each intake and each ranked-PVP state reply
//
// Routing: every entry goes through both groups of rules; a controller's exception ends that entry only
// (logged) and the pass goes on. An empty slot, or a controller that does not take entries, is skipped.
// State, sign-up and rank requests are fire-and-forget; a reply with a code other than 0 changes nothing
// (a refused ranking keeps the held one); each handler compares against the version of its own request.
// The saved run versions only move forward, so every reset happens once per run. A rank claim is in flight
// at most once per activity, and a settled PVE run is paid once. Main thread only.

#include "liveops/activity/ActivityContext.h"
#include "player/Event.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBKxPve.pb.h"
#include "PBRanklist.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <set>
#include <utility>
#include <vector>

namespace orvel::liveops::activity {

class PVEManager {
public:
    static constexpr int32_t kPveActivityId = 13;
    static constexpr int32_t kGvgActivityId = 14;
    static constexpr int32_t kGuildCollectActivityId = 15;
    static constexpr int32_t kPersonRankActivityId = 16;
    static constexpr int32_t kBankGiftPackActivityId = 17;
    static constexpr int32_t kInfiniteLevelActivityId = 20;
    static constexpr int32_t kPinataActivityId = 22;
    static constexpr int32_t kTotalPassActivityId = 26;
    static constexpr int32_t kRankPvpActivityId = 27;

    using StateHandler = std::function<void(int32_t id, int32_t version, const ::pb::GetActivityStateReply& reply)>;
    using SignUpHandler = std::function<void(int32_t id, const ::pb::ActivitySignUpReply& reply)>;

    explicit PVEManager(ActivityContext context);
    ~PVEManager();
    PVEManager(const PVEManager&) = delete;
    PVEManager& operator=(const PVEManager&) = delete;

    inline static player::Event<> OnUpdate;

    // ===== intake and routing =====
    void RefreshAllActData(const ::pb::GetAllActivitysReply& reply);
    void PreHandleActivityData();
    // The held entry of an activity; null when the last list lacks it.
    const ::pb::ActivityEntry* FindActivity(int32_t aid) const;

    // ===== state and sign-up =====
    void OnReqActivityState(int32_t id, int32_t version, StateHandler callback);
    void OnReqActivitySignUpState(int32_t id, SignUpHandler callback);
    // The sign-up request over a server (also the PVE controller's own).
    static void RequestSignUp(IActivityServer& server, int32_t id, SignUpHandler callback);
    void OnCheckPveVersion(int32_t id, int32_t version, const ::pb::GetActivityStateReply& reply);
    void OnCheckPveSignUpState(int32_t id, const ::pb::ActivitySignUpReply& reply);
    void OnCheckGVGSignUpState(int32_t id, const ::pb::ActivitySignUpReply& reply);
    void OnCheckGVGVersion(const ::pb::ActivityEntry& entry);
    void OnGVGStateHandle(int32_t id, int32_t version, const ::pb::GetActivityStateReply& reply);
    void OnRankPvpStateHandle(int32_t id, int32_t version, const ::pb::GetActivityStateReply& reply);
    void OnCheckBankGiftPackRefresh(const ::pb::ActivityEntry& entry);
    void OnReqGVGActvityRankData(int32_t id);
    void OnReqGVGActvityMemberData();

    // ===== badges and the unlock test =====
    void RemoveActivityBadge(int32_t activityId);
    int32_t GetActivityVersion(int32_t activityId) const;
    bool IsUnlock() const;

    // ===== rankings, results and claims =====
    void OnReqPveActivityRankData(int32_t id);
    void OnCheckRankResult(int32_t id, int32_t version, const ::pb::GetActivityStateReply& reply);
    void GetPveRankReward(const ::pb::GetUserRankDataReply& rep, int32_t id, int32_t rewardType);
    void GetRankPvpReward(const ::pb::GetUserRankDataReply& rep, int32_t id, int32_t rewardType);
    int32_t GetLastRank() const;
    void UpdateLastRank(int32_t rank);

    // ===== the PVE panel and shop =====
    void StartEnterPvePanel();
    void EnterPvePanel();
    void SaveOrder(const ::Orvel::Match3::Config::PveShopItem& item);
    bool IsProductSoldOut(const ::Orvel::Match3::Config::PveShopItem& item) const;

    std::vector<::pb::ActivityEntry> activitys;
    std::optional<::pb::GetUserRankDataReply> pveRankData;
    ui::RedDotSystem::NotificationModule& Module() { return _notificationModule; }

private:
    void RouteFirstGroup(const ::pb::ActivityEntry& entry, int32_t pveId, int32_t gvgId);
    void RouteSecondGroup(const ::pb::ActivityEntry& entry, int32_t rankId);
    void RouteToSlot(player::FeatureSlot slot, const ::pb::ActivityEntry& entry);
    void SettlePveResult(int32_t id, int32_t version);
    // The rank reward of a settled run (`version` of activity `id`): journalled before the take goes out,
    // granted from the journal with the accepted reply in one save; a refusal leaves it to the next state, a
    // broken exchange leaves it in doubt until a reply or a state that shows the run settled.
    void ClaimRankReward(int32_t id, int32_t version, int32_t rewardType, int32_t reward, ui::ViewSourceType source,
                         player::EItemReason reason, const char* titleKey, std::function<void()> onPaid = {});
    // The version of activity `id` in the last list; 0 when it is not listed.
    int32_t ListedVersion(int32_t id) const;

    ActivityContext m_context;
    // The red-dot module of activity 13 lives for the process (the red-dot registry keeps it).
    ui::RedDotSystem::NotificationModule& _notificationModule;
    std::set<int32_t> m_claimsInFlight;
    // (activity, version) of the settled runs this process was paid for.
    std::set<std::pair<int32_t, int32_t>> m_paidRuns;
};

// The first reward row whose rank range holds `rank` (one value: that rank; two: an inclusive band); its
// `reward`, or 0 when none does.
template <class Rows> int32_t FindRankReward(const Rows& rows, int32_t rank) {
    for (const auto& row : rows) {
        const auto& range = row.rankrange();
        if (range.size() == 1 && range[0] == rank) {
            return row.reward();
        }
        if (range.size() >= 2 && range[0] <= rank && rank <= range[1]) {
            return row.reward();
        }
    }
    return 0;
}

} // namespace orvel::liveops::activity
