/*
 * Takes the server's activity list, sorts it by id and routes each entry to a controller slot or
 * to the save, asking the server for the state, sign-up or ranking that some activities need. The
 * replies come back into the handlers below, which restart the save's records when a run's version
 * has moved on and claim the rank reward of a finished PVE run. A claim is written to the take
 * journal before its request, and the answer settles it, releases it or leaves it unanswered. A
 * later state reply for the same run then resolves what stayed open, so the journal has to be
 * consulted before a new claim starts.
 */
#include "liveops/activity/PVEManager.h"

#include "liveops/activity/NewPVPCtrl.h"
#include "liveops/activity/PveActivityCtr.h"
#include "liveops/activity/RankPVPCtrl.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/PBUtility.h"

#include "PBKxActivityRankPVP.pb.h"
#include "PBKxGuild.pb.h"
#include "PBKxPlayer.pb.h"
#include "PBLeaderBoard.pb.h"
#include "platform/core/Text.h"

#include <fmt/format.h>

#include <algorithm>
#include <exception>
#include <string>

namespace orvel::liveops::activity {

namespace {

namespace cfg = ::Orvel::Match3::Config;
using State = ::pb::GetActivityStateReply;
using player::FeatureSlot;

// The controller slots of the second group's plain hand-overs.
struct SlotRule {
    int32_t aid;
    FeatureSlot slot;
};
// RouteSecondGroup searches this table last, after the ids with handling of their own, so an id
// listed here gets the plain hand-over and nothing else. An id found in neither place is passed
// over by that group.
constexpr SlotRule kSlotRules[] = {
    {18, FeatureSlot::LimitMakeUpCtrl},   {19, FeatureSlot::GachaCtrl},
    {22, FeatureSlot::PinataControler},   {23, FeatureSlot::LightningRushController},
    {24, FeatureSlot::BigExchangeCtrl},   {25, FeatureSlot::LimitedThemePackManager},
    {30, FeatureSlot::FlipCardCtrl},      {31, FeatureSlot::AccumulateChargeControler},
    {32, FeatureSlot::NewPVPCtrl},
};

// The cast picks out the interface a caller needs and gives null when the slot's object does not
// implement it, so callers test the result before use.
template <class T> T* SlotAs(player::PlayerData& player, FeatureSlot slot) {
    return dynamic_cast<T*>(player.Controllers().Get(slot));
}

} // namespace

namespace {

// The function-local static is built on the first call, and later calls return that same object
// with whatever reminders were set on it.
ui::RedDotSystem::NotificationModule& PveModule() {
    // Created with both reminders off.
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID::ACTIVITY_ID_PVE);
    return module;
}

} // namespace

PVEManager::PVEManager(ActivityContext context) : m_context(std::move(context)), _notificationModule(PveModule()) {}

PVEManager::~PVEManager() = default;

// ===== intake and routing =====

void PVEManager::RefreshAllActData(const ::pb::GetAllActivitysReply& reply) {
    activitys.assign(reply.activitys().begin(), reply.activitys().end());
    // Routing follows this order, lowest id first. The sort is stable, so two entries with the
    // same id keep the server's order and FindActivity returns the earlier one.
    std::stable_sort(activitys.begin(), activitys.end(),
                     [](const ::pb::ActivityEntry& a, const ::pb::ActivityEntry& b) { return a.aid() < b.aid(); });
    PreHandleActivityData();
    // Raised after routing, so listeners find the entries handed over; replies to the requests
    // sent on the way may still be outstanding.
    OnUpdate.Invoke();
}

// The pointer leads into `activitys` and is valid until the list is next assigned; null means the
// id is not listed.
const ::pb::ActivityEntry* PVEManager::FindActivity(int32_t aid) const {
    const auto it = std::find_if(activitys.begin(), activitys.end(),
                                 [aid](const ::pb::ActivityEntry& entry) { return entry.aid() == aid; });
    return it != activitys.end() ? &*it : nullptr;
}

void PVEManager::PreHandleActivityData() {
    const auto* pve = m_context.configs.Get<cfg::PveConfigs>();
    const auto* gvg = m_context.configs.Get<cfg::PBKxGVGConfig>();
    const auto* ladder = m_context.configs.Get<cfg::PBEVPLaerderboard>();
    // The first row of each table names the activity's id; the constant stands in when the table
    // is missing or has no rows.
    const int32_t pveId = pve != nullptr && pve->configs_size() > 0 ? pve->configs(0).id() : kPveActivityId;
    const int32_t gvgId = gvg != nullptr && gvg->configs_size() > 0 ? gvg->configs(0).id() : kGvgActivityId;
    const int32_t rankId =
        ladder != nullptr && ladder->items_size() > 0 ? ladder->items(0).activityid() : kPersonRankActivityId;
    platform::log::Info("处理活动数据");
    // A copy: a handler may take in a new list while this one is routed.
    const std::vector<::pb::ActivityEntry> entries = activitys;
    for (const ::pb::ActivityEntry& entry : entries) {
        platform::log::Info("处理活动数据: {}", entry.aid());
        // Each group has a try block of its own, so a standard exception from the first neither
        // keeps this entry from the second nor stops the entries after it.
        try {
            RouteFirstGroup(entry, pveId, gvgId);
        } catch (const std::exception& e) {
            platform::log::Error("[Activity] activity {} could not be routed: {}", entry.aid(), e.what());
        }
        try {
            RouteSecondGroup(entry, rankId);
        } catch (const std::exception& e) {
            platform::log::Error("[Activity] activity {} could not be routed: {}", entry.aid(), e.what());
        }
    }
}

void PVEManager::RouteFirstGroup(const ::pb::ActivityEntry& entry, int32_t pveId, int32_t gvgId) {
    player::PlayerData& player = m_context.player;
    auto* data = player.Data();
    if (entry.aid() == pveId) {
        if (data != nullptr && data->pveversion() == 0) {
            if (pveRankData) {
                pveRankData->set_rank(1);
            }
            player.SaveAndUpload();
        }
        // The version handed to the callback is the entry's, captured when the request is sent.
        // OnCheckPveVersion compares the save with that number, not with one taken from the reply.
        OnReqActivityState(pveId, entry.version(), [this](int32_t id, int32_t version, const State& reply) {
            OnCheckPveVersion(id, version, reply);
        });
        OnReqPveActivityRankData(pveId);
        PveActivityCtr* pve = PveActivityCtr::Of(player);
        if (pve != nullptr) {
            pve->InitData(entry);
            // Asked after InitData, because the answer should rest on the entry just taken in. The
            // sign-up reply is used for its group id.
            if (pve->IsValid()) {
                OnReqActivitySignUpState(pveId, [this](int32_t id, const ::pb::ActivitySignUpReply& reply) {
                    OnCheckPveSignUpState(id, reply);
                });
            }
        }
        return;
    }
    if (entry.aid() != kGvgActivityId) {
        return;
    }
    if (auto* gvg = SlotAs<IGvgActivity>(player, FeatureSlot::GvgController)) {
        gvg->TakeActivityEntry(entry);
        if (gvg->IsActivityNeedSignUp()) {
            OnReqActivitySignUpState(kGvgActivityId, [this](int32_t id, const ::pb::ActivitySignUpReply& reply) {
                OnCheckGVGSignUpState(id, reply);
            });
        }
    }
    // Has to come before the badge test at the end: it raises the save's `gvgversion`, which is
    // the number RemoveActivityBadge compares a guild-battle badge with.
    OnCheckGVGVersion(entry);
    OnReqActivityState(gvgId, entry.version(),
                       [this](int32_t id, int32_t version, const State& reply) { OnGVGStateHandle(id, version, reply); });
    RemoveActivityBadge(gvgId);
}

void PVEManager::RouteSecondGroup(const ::pb::ActivityEntry& entry, int32_t rankId) {
    player::PlayerData& player = m_context.player;
    auto* data = player.Data();
    if (entry.aid() == rankId) {
        auto* ladder = SlotAs<IPlayerRankActivity>(player, FeatureSlot::PRankCtrl);
        // Level 0 marks a save that has not entered the ladder. Raising it to 1 closes this branch
        // for the next entry, so the reminder and the upload go with that first step.
        if (data != nullptr && data->pranklv() == 0) {
            data->set_pranklv(1);
            if (ladder != nullptr) {
                ladder->SetOpenReminder();
            }
            player.SaveAndUpload();
        }
        if (ladder != nullptr) {
            ladder->SetActData(entry);
        }
        OnReqActivityState(rankId, entry.version(), [this](int32_t id, int32_t version, const State& reply) {
            OnCheckRankResult(id, version, reply);
        });
        return;
    }
    if (entry.aid() == kGuildCollectActivityId) {
        RouteToSlot(FeatureSlot::GuildCollectController, entry);
        return;
    }
    if (entry.aid() == kInfiniteLevelActivityId) {
        RouteToSlot(FeatureSlot::InfiniteLevelController, entry);
        return;
    }
    // No controller takes part here; the entry's start time decides whether the save's purchase
    // record is refreshed.
    if (entry.aid() == kBankGiftPackActivityId) {
        OnCheckBankGiftPackRefresh(entry);
        return;
    }
    if (entry.aid() == kRankPvpActivityId) {
        OnReqActivityState(kRankPvpActivityId, entry.version(), [this](int32_t id, int32_t version,
                                                                       const State& reply) {
            OnRankPvpStateHandle(id, version, reply);
        });
        RouteToSlot(FeatureSlot::RankPvpCtrl, entry);
        return;
    }
    for (const SlotRule& rule : kSlotRules) {
        if (rule.aid == entry.aid()) {
            RouteToSlot(rule.slot, entry);
            return;
        }
    }
}

// When the slot's controller does not take entries, the entry is dropped here without a log line
// or an error.
void PVEManager::RouteToSlot(player::FeatureSlot slot, const ::pb::ActivityEntry& entry) {
    if (auto* taker = SlotAs<IActivityEntryTaker>(m_context.player, slot)) {
        taker->TakeActivityEntry(entry);
    }
}

// ===== state and sign-up =====

void PVEManager::OnReqActivityState(int32_t id, int32_t version, StateHandler callback) {
    m_context.Server().GetActivityState(
        id,
        [id, version, callback = std::move(callback)](const State& reply) {
            if (reply.commonreply().code() != 0) {
                return;
            }
            if (callback) {
                callback(id, version, reply);
            }
        },
        [](std::string_view error) { platform::log::Info("OnReqGVGActivityState  error :{}", error); });
}

// The same filter as for states, without a version. It works on the server passed in and reads no
// member of the manager.
void PVEManager::RequestSignUp(IActivityServer& server, int32_t id, SignUpHandler callback) {
    server.SignUp(
        id,
        [id, callback = std::move(callback)](const ::pb::ActivitySignUpReply& reply) {
            if (reply.commonreply().code() != 0) {
                return;
            }
            if (callback) {
                callback(id, reply);
            }
        },
        [](std::string_view error) { platform::log::Info("OnReqGVGActivityState  error :{}", error); });
}

void PVEManager::OnReqActivitySignUpState(int32_t id, SignUpHandler callback) {
    RequestSignUp(m_context.Server(), id, std::move(callback));
}

namespace {

// A run's rank reward: one take per activity and version.
int64_t RankTakeKey(int32_t id, int32_t version) {
    return player::TakeKey(static_cast<uint32_t>(id), static_cast<uint32_t>(version));
}

// A journal object is made for each use and then dropped. One such object writes a take and a
// later one settles it, so the records belong to the player and not to this object.
player::TakeJournal RankTakes(player::PlayerData& player, player::EItemReason reason) {
    return player::TakeJournal(player, player::TakeRoad::BattleRankReward, reason);
}

} // namespace

// The controller gets the state even when the reply carries no data. After that the order matters:
// the save restarts for a newer run, the journal resolves an older take, and only then may a
// settlement begin.
void PVEManager::OnCheckPveVersion(int32_t id, int32_t version, const State& reply) {
    player::PlayerData& player = m_context.player;
    if (PveActivityCtr* pve = PveActivityCtr::Of(player)) {
        pve->RefreshPveState(id, reply.state());
    }
    if (reply.activitydata().empty()) {
        return;
    }
    std::string error;
    const auto pveData = shell::PBUtility::DeserializeJson<::pb::PveData>(reply.activitydata(), &error);
    if (!pveData) {
        platform::log::Warning("[Activity] the PVE state data does not read ({}); ignored", error);
        return;
    }
    auto* data = player.Data();
    if (data == nullptr) {
        return;
    }
    // A save at version 4 and an entry at version 5 clear the old run's claimed rewards, shop
    // counts and panel flags. With 5 on both sides nothing is touched, so repeated states in one
    // run keep the purchases.
    if (data->pveversion() < version) {
        data->set_pveversion(version);
        data->clear_pverewardgeted();
        player.SetPveNum(0, static_cast<uint32_t>(id), platform::Join(data->playerpvemakeupitems(), ","));
        data->clear_pveshopitembuyed();
        data->set_pverule(false);
        data->set_pveopening(false);
    }
    // This run's rank take without a reply: settled by the server's mark of the run.
    const int64_t runKey = RankTakeKey(id, version);
    RankTakes(player, player::EItemReason::PveGet).Resolve([&](int64_t key) {
        // The reply speaks for its own run alone, so a take of another activity or version is
        // reported as Unknown.
        if (key != runKey) {
            return player::TakeState::Unknown;
        }
        // The mark is tested before the state: a marked run is Spent even while the state is still
        // ActivityRwd, and an unmarked run is Open in that state only.
        if (pveData->hascaculate() > 0) {
            return player::TakeState::Spent;
        }
        return reply.state() == State::ActivityRwd ? player::TakeState::Open : player::TakeState::Unknown;
    });
    // Follows Resolve on purpose: ClaimRankReward turns down a key that the journal reports as in
    // flight, so the older take has to be resolved first.
    if (reply.state() == State::ActivityRwd && pveData->hascaculate() == 0) {
        SettlePveResult(id, version);
    }
}

void PVEManager::OnCheckPveSignUpState(int32_t id, const ::pb::ActivitySignUpReply& reply) {
    // Without PVE data there is no group id to pass on, and the controller keeps the one it has.
    if (!reply.has_pvedata()) {
        return;
    }
    if (PveActivityCtr* pve = PveActivityCtr::Of(m_context.player)) {
        pve->UpdateGroupId(reply.pvedata().groupid());
    }
}

void PVEManager::OnCheckGVGSignUpState(int32_t id, const ::pb::ActivitySignUpReply& reply) {
    if (auto* gvg = SlotAs<IGvgActivity>(m_context.player, FeatureSlot::GvgController)) {
        gvg->UpdateGroupId(reply.gvggroupid());
    }
}

void PVEManager::OnCheckGVGVersion(const ::pb::ActivityEntry& entry) {
    player::PlayerData& player = m_context.player;
    auto* data = player.Data();
    // Runs once for each higher version: with 3 saved, an entry of version 4 passes and stores 4,
    // and the same entry taken again returns here. The resets below depend on that.
    if (data == nullptr || data->gvgversion() >= entry.version()) {
        return;
    }
    data->set_gvgversion(entry.version());
    auto* gvg = SlotAs<IGvgActivity>(player, FeatureSlot::GvgController);
    if (gvg != nullptr) {
        gvg->SetOpenReminder();
    }
    player.ResetGVGControllerData();
    // The bank gift pack's purchase record restarts with each guild-battle run.
    if (data->has_bankgiftpack()) {
        data->mutable_bankgiftpack()->clear_has_buy();
    }
    player.SaveAndUpload();
    if (gvg != nullptr) {
        gvg->ClearGVGPostEvent();
    }
}

void PVEManager::OnGVGStateHandle(int32_t id, int32_t version, const State& reply) {
    auto* gvg = SlotAs<IGvgActivity>(m_context.player, FeatureSlot::GvgController);
    if (gvg == nullptr) {
        return;
    }
    // The state goes in before IsValid is asked, so the ranking and member requests follow the new
    // state and not the one held before.
    gvg->RefreshGVGState(id, reply.state(), reply.activitydata());
    if (gvg->IsValid()) {
        OnReqGVGActvityRankData(id);
        OnReqGVGActvityMemberData();
    }
}

void PVEManager::OnReqGVGActvityRankData(int32_t id) {
    m_context.Server().GetRank(
        static_cast<uint32_t>(id), 0, 0,
        [this](const ::pb::GetUserRankDataReply& reply) {
            if (reply.commonreply().code() != 0) {
                return;
            }
            // The controller is looked up again when the reply arrives; no pointer from the time
            // of the request is held through the wait.
            if (auto* gvg = SlotAs<IGvgActivity>(m_context.player, FeatureSlot::GvgController)) {
                gvg->SetRankList(reply);
            }
        },
        [](std::string_view error) { platform::log::Info("Rankgvg get all rank info error :{}", error); });
}

void PVEManager::OnReqGVGActvityMemberData() {
    auto* gvg = SlotAs<IGvgActivity>(m_context.player, FeatureSlot::GvgController);
    if (gvg == nullptr) {
        return;
    }
    // The guild id is read when the request is sent, while the member list goes to whatever
    // controller the slot holds when the answer comes.
    m_context.Server().GetGuildMembers(
        gvg->GuildId(), 1,
        [this](const ::pb::GetGuildMemberListReply& reply) {
            if (reply.commonreply().code() != 0) {
                return;
            }
            if (auto* current = SlotAs<IGvgActivity>(m_context.player, FeatureSlot::GvgController)) {
                current->SetMembers(reply);
            }
        },
        [](std::string_view error) { platform::log::Info("Rankgvg get all rank info error :{}", error); });
}

void PVEManager::OnRankPvpStateHandle(int32_t id, int32_t version, const State& reply) {
    // This season's rank take without a reply: settled by the server's mark of the season, as the PVE run's.
    if (!reply.activitydata().empty()) {
        // Data that does not parse skips the journal step and nothing more; the controller below
        // still receives the state with the raw text.
        if (const auto stage = shell::PBUtility::DeserializeJson<::pb::PveStage>(reply.activitydata())) {
            const int64_t seasonKey = RankTakeKey(id, version);
            RankTakes(m_context.player, player::EItemReason::RankPvp).Resolve([&](int64_t key) {
                if (key != seasonKey) {
                    return player::TakeState::Unknown;
                }
                if (stage->hascaculate() > 0) {
                    return player::TakeState::Spent;
                }
                return reply.state() == State::ActivityRwd ? player::TakeState::Open : player::TakeState::Unknown;
            });
        }
    }
    // The journal is resolved before the controller learns of the state, so a claim the controller
    // may start from it meets an up-to-date record.
    if (RankPVPCtrl* pvp = RankPVPCtrl::Of(m_context.player)) {
        pvp->RefreshRankPvpState(id, reply.state(), reply.activitydata());
        const auto* data = m_context.player.Data();
        // The season's reset comes after the refresh and needs data in the reply. A saved version
        // 2 with an entry of version 3 resets; 3 with 3 does not.
        if (!reply.activitydata().empty() && data != nullptr && data->rankpvpdata().version() < version) {
            pvp->ResetActivityData(version, reply);
        }
    }
    OnUpdate.Invoke();
}

void PVEManager::OnCheckBankGiftPackRefresh(const ::pb::ActivityEntry& entry) {
    auto* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    auto* pack = data->mutable_bankgiftpack();
    // The start time, not the version, tells a new period apart. A saved 1000 and an entry
    // starting at 1000 return here, and a fresh record reads 0, so a first entry with a positive
    // start refreshes it. `has_buy` is left alone, since OnCheckGVGVersion clears that one.
    if (pack->lastrefreshtime() >= entry.stime()) {
        return;
    }
    pack->clear_doubleflag();
    pack->set_lastrefreshtime(entry.stime());
    m_context.player.SaveAndUpload();
}

// ===== badges and the unlock test =====

int32_t PVEManager::GetActivityVersion(int32_t activityId) const {
    player::PlayerData& player = m_context.player;
    const auto* data = player.Data();
    switch (activityId) {
    case kGvgActivityId:
        return data != nullptr ? data->gvgversion() : 0;
    case kGuildCollectActivityId:
        return data != nullptr ? data->guild_collect().version() : 0;
    case kPersonRankActivityId:
        return data != nullptr ? data->prankversion() : 0;
    case kPinataActivityId: {
        const auto* pinata = SlotAs<player::IActivityVersionSource>(player, FeatureSlot::PinataControler);
        return pinata != nullptr ? pinata->ActivityVersion() : 0;
    }
    case kTotalPassActivityId: {
        const auto* pass = SlotAs<player::IActivityVersionSource>(player, FeatureSlot::TotalPassCtrl);
        return pass != nullptr ? pass->ActivityVersion() : 0;
    }
    default:
        return 0;
    }
}

void PVEManager::RemoveActivityBadge(int32_t activityId) {
    player::PlayerData& player = m_context.player;
    auto* data = player.Data();
    if (data == nullptr) {
        return;
    }
    const std::string key = std::to_string(activityId);
    const auto it = data->badgedata().find(key);
    if (it == data->badgedata().end()) {
        return;
    }
    // A badge stays through the run after the one that granted it.
    if (!(it->second.version() + 1 < GetActivityVersion(activityId))) {
        return;
    }
    // Read before the erase, which makes `it` invalid.
    const int32_t badgeId = it->second.badgeid();
    data->mutable_badgedata()->erase(key);
    // The whole held count is taken, so three pieces go in one step; with none held, the removal
    // is skipped but the badge list is still sent.
    if (const int32_t count = player.GetProp(badgeId); count > 0) {
        player::Grants(player).MinusProp(badgeId, count, player::EItemReason::BattlepassEnd);
    }
    player.Services().network->UpdateUserPropData(data->badgedata());
}

// The PVE table's first row names the task that opens the activity. A missing or empty table
// counts as locked.
bool PVEManager::IsUnlock() const {
    const auto* pve = m_context.configs.Get<cfg::PveConfigs>();
    return pve != nullptr && pve->configs_size() > 0 &&
           m_context.Screens().IsTaskComplete(pve->configs(0).funcopentaskid());
}

// ===== rankings, results and claims =====

void PVEManager::OnReqPveActivityRankData(int32_t id) {
    m_context.Server().GetRank(
        static_cast<uint32_t>(id), 0, 0,
        [this, id](const ::pb::GetUserRankDataReply& reply) {
            // A refused ranking keeps the one held.
            if (reply.commonreply().code() != 0) {
                platform::log::Info("[Activity] ranking {} refused (code {}); the held one stays", id,
                                    reply.commonreply().code());
                return;
            }
            if (id == kRankPvpActivityId) {
                if (RankPVPCtrl* pvp = RankPVPCtrl::Of(m_context.player)) {
                    pvp->RankPvpData = reply;
                }
            } else if (id == kPveActivityId) {
                pveRankData = reply;
            }
        },
        [](std::string_view error) { platform::log::Info("RankPve get all rank info error :{}", error); });
}

// Asks for the run's ranking, restarts the save's PVE records for that version and claims the
// reward of the rank reached. The run enters `m_paidRuns` through the claim's `onPaid` callback,
// so a refused ranking or claim leaves it open for a later state reply to try again.
void PVEManager::SettlePveResult(int32_t id, int32_t version) {
    // This process took the run's reward already; the server marks it settled for later starts.
    if (m_paidRuns.contains({id, version})) {
        return;
    }
    m_context.Server().GetRank(
        static_cast<uint32_t>(id), 0, 0,
        [this, id, version](const ::pb::GetUserRankDataReply& reply) {
            if (reply.commonreply().code() != 0) {
                return;
            }
            // The save is fetched when the reply arrives, not held through the wait.
            auto* save = m_context.player.Data();
            if (save == nullptr) {
                return;
            }
            save->set_pveversion(version);
            save->clear_pverewardgeted();
            _notificationModule.SetOpenReminder(true);
            save->clear_pveshopitembuyed();
            save->set_pverule(false);
            save->set_pveopening(false);
            const auto* rewards = m_context.configs.Get<cfg::PveRankRewards>();
            // A reward of 0 stands for none, whether the table is missing or the look-up gives 0;
            // the reminder is still set with that 0, and the claim is skipped.
            const int32_t reward = rewards != nullptr ? FindRankReward(rewards->rewards(), reply.rank()) : 0;
            _notificationModule.SetRewardReminder(reward);
            if (reward > 0) {
                // Paid once per run: the accepted claim marks the run's version.
                ClaimRankReward(id, version, 0, reward, ui::ViewSourceType::PVE, player::EItemReason::PveGet,
                                "UI_PVPReward", [this, id, version] {
                                    m_paidRuns.insert({id, version});
                                });
            }
        },
        [id](std::string_view error) { platform::log::Info("rank {} get all rank info error :{}", id, error); });
}

// Claims for a ranking the caller already holds. The version comes from the current list, and no
// `onPaid` is passed, so `m_paidRuns` stays as it is and the journal's key is what identifies the
// run.
void PVEManager::GetPveRankReward(const ::pb::GetUserRankDataReply& rep, int32_t id, int32_t rewardType) {
    const auto* rewards = m_context.configs.Get<cfg::PveRankRewards>();
    const int32_t reward = rewards != nullptr ? FindRankReward(rewards->rewards(), rep.rank()) : 0;
    _notificationModule.SetRewardReminder(reward);
    if (reward > 0) {
        ClaimRankReward(id, ListedVersion(id), rewardType, reward, ui::ViewSourceType::PVE, player::EItemReason::PveGet,
                        "UI_PVPReward");
    }
}

// The same steps for the ranked battle, with its own reward table, item reason and pop-up title.
void PVEManager::GetRankPvpReward(const ::pb::GetUserRankDataReply& rep, int32_t id, int32_t rewardType) {
    const auto* rewards = m_context.configs.Get<cfg::PBRankPVPRewards>();
    const int32_t reward = rewards != nullptr ? FindRankReward(rewards->configs(), rep.rank()) : 0;
    _notificationModule.SetRewardReminder(reward);
    if (reward > 0) {
        ClaimRankReward(id, ListedVersion(id), rewardType, reward, ui::ViewSourceType::RankPvp,
                        player::EItemReason::RankPvp, "UI_RankPVPReward");
    }
}

// Gives the claim the version under which the activity is listed now, so its key matches the one
// the state handler builds from the same entry. An id that is not listed gives 0.
int32_t PVEManager::ListedVersion(int32_t id) const {
    const auto it = std::find_if(activitys.begin(), activitys.end(),
                                 [id](const ::pb::ActivityEntry& entry) { return entry.aid() == id; });
    return it != activitys.end() ? it->version() : 0;
}

// The order is guard, journal, request, then settle on the answer. `titleKey` is kept as a bare
// pointer until the pop-up runs, so the text must outlive this call; the callers here pass string
// literals.
void PVEManager::ClaimRankReward(int32_t id, int32_t version, int32_t rewardType, int32_t reward,
                                 ui::ViewSourceType source, player::EItemReason reason, const char* titleKey,
                                 std::function<void()> onPaid) {
    const int64_t key = RankTakeKey(id, version);
    // Two guards of different reach: the set blocks a second claim for the activity in whatever
    // version while a request is out, and the journal blocks this one key.
    if (m_claimsInFlight.contains(id) || RankTakes(m_context.player, reason).InFlight(key)) {
        platform::log::Info("[Activity] a rank reward of activity {} is being claimed already", id);
        return;
    }
    // The reward is journalled before the server spends the take.
    const player::TakeCopy copy{key, {{reward, 1}}};
    // Without a written record no request goes out, because an accepted take is granted from that
    // record.
    if (!RankTakes(m_context.player, reason).Write({&copy, 1})) {
        return;
    }
    // Entered after the write has succeeded, so a failed write does not leave the activity
    // blocked. Both callbacks remove the id first, whatever the answer was.
    m_claimsInFlight.insert(id);
    m_context.Server().TakeRankReward(
        id, rewardType,
        [this, id, key, source, reason, titleKey,
         onPaid = std::move(onPaid)](const ::pb::TakeActivityRankRewardReply& reply) {
            m_claimsInFlight.erase(id);
            player::TakeJournal journal = RankTakes(m_context.player, reason);
            // A refusal is a definite answer, so the record can be let go; a transport error below
            // leaves open whether the server counted the take.
            if (reply.commonreply().code() != 0) {
                journal.Release({&key, 1}); // the next state settles it
                return;
            }
            // Granted from the journal and saved with the accepted take; only its pop-up waits for the queue.
            const player::TakeRewards granted = journal.Settle({&key, 1}, {}, onPaid);
            if (granted.empty()) {
                return; // answered twice, or settled by a state meanwhile
            }
            IActivityScreens& screens = m_context.Screens();
            screens.RegisterView(source, ui::ViewType::ActivityCaculate,
                                 [&screens, granted, titleKey] { screens.ShowReward(granted, titleKey); });
        },
        [this, id, key, reason](std::string_view error) {
            m_claimsInFlight.erase(id);
            platform::log::Info("SetPveStateRequest  error :{}", error);
            // The record stays until a state handler resolves it by the server's mark for the same
            // key: Spent when the run is marked, Open when it is unmarked and in its reward state.
            RankTakes(m_context.player, reason).Unanswered({&key, 1}); // the request may still arrive
        });
}

// Brings the ladder controller up to date, then compares the run's version with the save's
// `prankversion` to decide between showing a result and starting afresh. Empty or unreadable data
// skips that comparison, but the badge test at the end still runs.
void PVEManager::OnCheckRankResult(int32_t id, int32_t version, const State& reply) {
    player::PlayerData& player = m_context.player;
    auto* ladder = SlotAs<IPlayerRankActivity>(player, FeatureSlot::PRankCtrl);
    if (ladder != nullptr) {
        ladder->RefreshActivityState(id, reply.state());
    }
    auto* data = player.Data();
    if (!reply.activitydata().empty() && data != nullptr) {
        std::string error;
        const auto rank = shell::PBUtility::DeserializeJson<::pb::PersonRank>(reply.activitydata(), &error);
        if (!rank) {
            platform::log::Warning("[Activity] the rank ladder's state data does not read ({}); ignored", error);
        } else {
            if (ladder != nullptr) {
                ladder->SetRankData(*rank);
                ladder->UpdateSelfRankIndex(rank->rank(), rank->groupid());
                ladder->UpdatePlayerRankOpen();
            }
            const auto logError = [id](std::string_view text) {
                platform::log::Info("rank {} get pvp rank info error :{}", id, text);
            };
            // Builds the ranking callback for one result type: 1 for the previous run, 0 for the
            // current one. A refused or empty ranking shows nothing, and the ladder is looked up
            // again when the reply comes.
            const auto playResult = [this, id](int32_t type) {
                return [this, type](const ::pb::GetUserRankDataReply& rows) {
                    if (rows.commonreply().code() != 0 || rows.rankdata_size() == 0) {
                        return;
                    }
                    if (auto* current = SlotAs<IPlayerRankActivity>(m_context.player, FeatureSlot::PRankCtrl)) {
                        current->OnPlayRankResult(rows, type, true);
                    }
                };
            };
            // Exactly one run behind, with a group in the previous run: a save at 4 and a version
            // of 5. If the server has settled the previous run, the ladder data is reset and 5 is
            // stored; otherwise that run's ranking is fetched first and the version stays at 4.
            if (rank->lastgroupid() >= 1 && version == data->prankversion() + 1) {
                if (rank->lasthascaculate() >= 1) {
                    player.ResetPlayerRankData();
                    data->set_prankversion(version);
                    player.SaveAndUpload();
                } else {
                    m_context.Server().GetRank(static_cast<uint32_t>(id), 0, 1, playResult(1), logError);
                }
            }
            // Two or more runs behind, as with 4 saved and version 6, the older result is passed
            // over and the ladder starts afresh. After a reset in the branch above the versions
            // are equal, so this test fails and nothing is reset twice.
            if (data->prankversion() + 1 < version) {
                player.ResetPlayerRankData();
                data->set_prankversion(version);
                player.SaveAndUpload();
            }
            // Independent of the version steps: a run in its reward state that the server has not
            // marked gets its own ranking fetched and shown.
            if (reply.state() == State::ActivityRwd && rank->hascaculate() == 0) {
                m_context.Server().GetRank(static_cast<uint32_t>(id), 0, 0, playResult(0), logError);
            }
        }
    }
    // Left to the end because the steps above may raise `prankversion`, the number a ladder badge
    // is compared with.
    RemoveActivityBadge(id);
}

int32_t PVEManager::GetLastRank() const {
    const auto* data = m_context.player.Data();
    return data != nullptr ? data->pvelastrank() : 0;
}

void PVEManager::UpdateLastRank(int32_t rank) {
    if (auto* data = m_context.player.Data()) {
        data->set_pvelastrank(rank);
        m_context.player.Save(false);
    }
}

// ===== the PVE panel and shop =====

void PVEManager::StartEnterPvePanel() {
    IActivityScreens& screens = m_context.Screens();
    // Offline play ends here with a prompt, before a theme panel can come up; otherwise
    // EnterPvePanel is handed on as the step to run from there.
    if (m_context.Server().IsOffline()) {
        screens.PromptOffline();
        return;
    }
    screens.TryPopThemePanel([this] { EnterPvePanel(); });
}

void PVEManager::EnterPvePanel() {
    const auto* data = m_context.player.Data();
    IActivityScreens& screens = m_context.Screens();
    // A saved rule flag leads straight to the main panel. Otherwise, and also without a save, the
    // rule panel comes up; a new run clears the flag, so the rules are shown again then.
    if (data != nullptr && data->pverule()) {
        screens.Push("UIActivityPVEPanel");
        return;
    }
    m_context.player.SavePveRule();
    screens.Push("UIPveRule", true);
}

namespace {

// Purchases count under the row's `id`. Saves written while they counted under `goods_id` keep counting:
// a row without an entry of its own reads the one of its goods id (the run's counts are cleared with each
// new run, so such an entry lasts a run at most), unless that number is the `id` of a row of the table: then
// the entry is that row's own count.
int32_t BoughtCount(const cfg::PBKxPlayer& data, const cfg::PveShopItem& item, const cfg::PveShopItems* table) {
    const auto& bought = data.pveshopitembuyed();
    // The row's own entry wins, even with a count of 0. For a row with id 5 and goods id 70, the
    // entry under 70 is read only when there is none under 5.
    if (const auto it = bought.find(item.id()); it != bought.end()) {
        return it->second;
    }
    if (item.goods_id() == item.id()) {
        return 0;
    }
    const auto it = bought.find(item.goods_id());
    if (it == bought.end()) {
        return 0;
    }
    // If some row has the id 70, the entry under 70 is that row's own count, and the row with id 5
    // starts from 0.
    if (table != nullptr && std::any_of(table->shopitems().begin(), table->shopitems().end(),
                                        [&](const cfg::PveShopItem& row) { return row.id() == item.goods_id(); })) {
        return 0;
    }
    return it->second;
}

} // namespace

void PVEManager::SaveOrder(const cfg::PveShopItem& item) {
    auto* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    // The new count goes under the row's id, which moves an older save over: 2 found under goods
    // id 70 becomes 3 under id 5, and from then on the entry under 5 is the one read.
    int32_t count = BoughtCount(*data, item, m_context.configs.Get<cfg::PveShopItems>()) + 1;
    // A limit of 0 or less means no limit. With a limit of 3, a count of 4 is stored as 3. The
    // change is made in the held save, and this method does not write it out.
    if (item.goods_limit() > 0) {
        count = std::min(count, item.goods_limit());
    }
    (*data->mutable_pveshopitembuyed())[item.id()] = count;
}

bool PVEManager::IsProductSoldOut(const cfg::PveShopItem& item) const {
    const auto* data = m_context.player.Data();
    // Uses the same count as SaveOrder, so older entries weigh in here too. With a limit of 3, two
    // purchases leave the row on sale and the third sells it out; without a save or a limit it is
    // not sold out.
    return data != nullptr && item.goods_limit() > 0 &&
           BoughtCount(*data, item, m_context.configs.Get<cfg::PveShopItems>()) >= item.goods_limit();
}

} // namespace orvel::liveops::activity
