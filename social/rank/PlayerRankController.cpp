/*
 * Turns won levels into ladder points, keeps the running total in the save and uploads it, and
 * claims the period and first-time rewards. The dispatcher's entry and state decide through the
 * predicates whether points count, while upload replies bring back the place and group. A period
 * reward is journalled before its request is sent, then settled by the reply or, failing that, by
 * a later state record passed to AdoptRankRecord. Callbacks that can outlive the controller hold a
 * weak handle or look it up again through Of.
 */
#include "social/rank/PlayerRankController.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/DateTime.h"
#include "platform/core/Log.h"
#include "platform/prefs/Preferences.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/LeaderboardTables.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBKxPlayer.pb.h"

#include <fmt/format.h>

#include <array>
#include <span>
#include <utility>

namespace orvel::social::rank {

namespace {

// Built on the first call, which the constructor makes, and shared from then on by every
// controller in the process.
ui::RedDotSystem::NotificationModule& RedDot() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID{PlayerRankController::kActivityId});
    return module;
}

constexpr std::array kReasons = {EPRankReason::PRankStart, EPRankReason::PRankEnd, EPRankReason::PRankView};

// Returns a copy, with a default-constructed table standing in for a missing one, so the score
// logic needs neither a null check nor the config manager's lifetime.
template <class T> T TableOrEmpty(shell::ConfigManager* configs) {
    if (configs != nullptr) {
        if (const T* table = configs->Get<T>()) {
            return *table;
        }
    }
    return T{};
}

} // namespace

// The names become part of the preference keys built by PostEventKey. Renaming one would make its
// event count as not yet posted for players who already have the mark.
std::string_view ToString(EPRankReason reason) {
    switch (reason) {
    case EPRankReason::PRankStart:
        return "PRankStart";
    case EPRankReason::PRankEnd:
        return "PRankEnd";
    case EPRankReason::PRankView:
        return "PRankView";
    }
    return {};
}

// The services are moved into the member first, so the later initializers must read m_services and
// not the emptied parameter. This relies on m_services being declared before m_scoreLogic.
PlayerRankController::PlayerRankController(player::PlayerData& player, PlayerRankServices services)
    : m_player(player), m_services(std::move(services)),
      m_scoreLogic(TableOrEmpty<cfg::LevelStreakScoreList>(m_services.configs),
                   TableOrEmpty<cfg::PBEVPLaerderboardPoint>(m_services.configs),
                   [&player] { return player.HaveCurItemLimit(kDoublePointsItem) != nullptr; }),
      m_alive(std::make_shared<PlayerRankController*>(this)) {
    if (m_services.configs != nullptr) {
        if (const auto* rewards = m_services.configs->Get<cfg::PBEVPLaerderboardReward>()) {
            for (const cfg::PBEVPLaerderboardRewardItem& row : rewards->items()) {
                // These are pointers into the config manager's table, not copies, so that table
                // has to stay loaded and unmoved while the controller lives.
                rankLvItems[row.division()].push_back(&row);
            }
        }
        if (const auto* table = m_services.configs->Get<cfg::PBEVPLaerderboard>()) {
            pRankConfig = schema::config::LeaderboardEvent(*table);
        }
    }
    if (pRankConfig == nullptr) {
        platform::log::Warning("[Rank] the ladder has no event row; it stays closed");
    }
    // The predicates compare the player's level with the event row's, so a level change alone can
    // open the ladder and listeners have to be told.
    m_levelSubscription = m_player.OnLevelChanged.Subscribe([this] { UpdatePlayerRankOpen(); });
    (void)RedDot();
}

PlayerRankController::~PlayerRankController() = default;

PlayerRankController* PlayerRankController::Of(player::PlayerData& player) {
    return player.Controllers().Get<PlayerRankController>(player::FeatureSlot::PRankCtrl);
}

// Static, so subscribers belong to the process and not to one controller; they stay subscribed
// when the slot's controller is replaced.
player::Event<>& PlayerRankController::OnOpen() {
    static player::Event<> event;
    return event;
}

player::Event<>& PlayerRankController::OnPlayerRankChange() {
    static player::Event<> event;
    return event;
}

// The slot is asked on each call and may answer null, so callers test the result every time.
IPlayerRankServer* PlayerRankController::Server() const {
    return m_services.server ? m_services.server() : nullptr;
}

// ===== data =====

const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* PlayerRankController::RewardList(int32_t division) const {
    const auto it = rankLvItems.find(division);
    return it != rankLvItems.end() ? &it->second : nullptr;
}

const cfg::PBEVPLaerderboardDivision* PlayerRankController::Divisions() const {
    return m_services.configs != nullptr ? m_services.configs->Get<cfg::PBEVPLaerderboardDivision>() : nullptr;
}

const cfg::PBEVPLaerderboardDivisionItem* PlayerRankController::DivisionConfig(int32_t division) const {
    const cfg::PBEVPLaerderboardDivision* table = Divisions();
    return table != nullptr ? schema::config::FindDivision(*table, division) : nullptr;
}

// Never null, because it is the address of the table the score logic holds. Without a configured
// table the caller gets one without rows.
const cfg::LevelStreakScoreList* PlayerRankController::StreakScores() const {
    return &m_scoreLogic.StreakScores();
}

int32_t PlayerRankController::RankLv() const {
    const auto* data = m_player.Data();
    return data != nullptr ? data->pranklv() : 0;
}

const cfg::PBEVPLaerderboardRewardItem*
PlayerRankController::GetPlayerRankRewardConfig(const std::vector<const cfg::PBEVPLaerderboardRewardItem*>* rewardList,
                                                int32_t rank) {
    if (rewardList == nullptr) {
        return nullptr;
    }
    for (const cfg::PBEVPLaerderboardRewardItem* row : *rewardList) {
        if (row == nullptr) {
            continue;
        }
        // Both ends count: a row with ranks 4 and 10 takes place 4, 7 and 10. A row with the
        // single rank 1 takes place 1 only, through the next test. Where brackets overlap, the
        // earlier row wins.
        if (row->rank_size() >= 2 && row->rank(0) <= rank && rank <= row->rank(1)) {
            return row;
        }
        if (row->rank_size() == 1 && row->rank(0) == rank) {
            return row;
        }
    }
    return nullptr;
}

// ===== predicates =====

int32_t PlayerRankController::GetActID() const {
    return actData ? actData->aid() : 0;
}

bool PlayerRankController::IsValid() const {
    if (!actData || pRankConfig == nullptr || m_player.Level() < pRankConfig->level()) {
        return false;
    }
    // In the reward state the ladder stays valid only while a server record is present and shows
    // the current period unsettled. Once hascaculate is nonzero, or before any record has arrived,
    // it counts as closed.
    return m_state == kActivityOpen || (m_state == kActivityRwd && rankData && rankData->hascaculate() == 0);
}

bool PlayerRankController::IsActOpening() const {
    return actData && pRankConfig != nullptr && m_player.Level() >= pRankConfig->level() && m_state == kActivityOpen;
}

bool PlayerRankController::IsShowActivity() const {
    return IsValid() && groupId > 0;
}

bool PlayerRankController::IsShowInMatch() const {
    // The level test is strict here, unlike in IsActOpening: with an event level of 20, a level 20
    // player has the activity open but sees it in a match only from level 21.
    return actData && pRankConfig != nullptr && m_player.Level() > pRankConfig->level() && m_state == kActivityOpen &&
           groupId > 0;
}

bool PlayerRankController::CountsStreak() const {
    return IsValid() && IsShowActivity();
}

platform::TimeSpan PlayerRankController::GetSurplusTime() const {
    if (!actData) {
        return platform::TimeSpan{};
    }
    // Measured against the server's clock, so the device's own time does not matter. A passed end
    // time gives zero, never a negative span.
    const platform::TimeSpan left =
        platform::DateTime::FromUnixSeconds(actData->etime()) - m_player.ServerDateTimeNow();
    return left > platform::TimeSpan{} ? left : platform::TimeSpan{};
}

// ===== the dispatcher's feed =====

void PlayerRankController::InitData(const ::pb::ActivityEntry& entry) {
    actData = entry;
}

void PlayerRankController::RefreshActivityState(int32_t id, int32_t state) {
    // A state for another activity, or one arriving before InitData has stored the entry, is
    // dropped. Until a state is accepted, m_state keeps its initial value of open.
    if (actData && id == actData->aid()) {
        m_state = state;
    }
}

void PlayerRankController::UpdateSelfRankIndex(int32_t rank, int32_t group) {
    curRankIndex = rank;
    groupId = group;
}

void PlayerRankController::UpdatePlayerRankOpen() {
    if (OnOpen().Count() > 0) {
        OnOpen().Invoke();
    }
}

void PlayerRankController::SetOpenReminder(bool on) {
    if (on) {
        RedDot().SetOpenReminder(true);
    }
}

void PlayerRankController::OnPlayRankResult(const ::pb::GetUserRankDataReply& reply, int32_t type, bool poppanel) {
    curRankData = reply;
    // The reset and save happen for every result, before the pop-up conditions are looked at, so a
    // result without a panel still clears the period.
    m_player.ResetPlayerRankData();
    m_player.SaveAndUpload();
    if (!poppanel || (m_services.isOpen && m_services.isOpen(kRankPanel)) || !m_services.registerView) {
        return;
    }
    // The queued action takes its own copy of the push slot and not this, so it can still run
    // after the controller is gone.
    std::function<void(std::string_view, std::any)> push = m_services.push;
    m_services.registerView(ui::ViewSourceType::PersonRank, ui::ViewType::ActivityCaculate, [push, type] {
        if (push) {
            push(kRankPanel, std::any(PlayerRankPanelParam{.handleResult = true, .type = type}));
        }
    });
}

// ===== points =====

int32_t PlayerRankController::GetScore(int32_t levelMode) const {
    // Valid also covers the reward state with an unsettled record, so a score can be read there,
    // although UploadLeaderBoardScore adds points only while the activity is open.
    if (!IsValid()) {
        return 0;
    }
    return m_scoreLogic.GetScore(m_player.PlayerRankWinningStreak(), levelMode);
}

int32_t PlayerRankController::UploadLeaderBoardScore(int32_t levelMode) {
    auto* data = m_player.Data();
    if (!IsActOpening() || data == nullptr) {
        return 0;
    }
    // A player without a group earns nothing, but the unchanged total is still sent, because the
    // reply is what assigns the group. With a total of 120 and a win worth 30, group 0 sends 120
    // and group 5 sends 150.
    const int32_t points = groupId != 0 ? GetScore(levelMode) : 0;
    data->set_prankpoint(data->prankpoint() + points);
    m_player.SaveAndUpload();
    // Score, activity id and division are captured by value now, so the upload carries this win's
    // figures even if the save or the entry changes before it is sent.
    if (IPlayerRankServer* server = Server()) {
        // Sent once the points are saved: a win put back sends none.
        m_player.AfterSave([server, alive = std::weak_ptr<PlayerRankController*>(m_alive), score = data->prankpoint(),
                            aid = static_cast<uint32_t>(actData->aid()),
                            rankLevel = static_cast<uint32_t>(data->pranklv())] {
            server->UploadScore(
                score, aid, rankLevel,
                [](std::string_view error) { platform::log::Info("[Rank] ladder upload failed: {}", error); },
                [alive](const ::pb::UpdateUserRankReply& reply) {
                    // The handle is owned by the controller alone, so locking it fails once the
                    // controller is destroyed and the late reply is ignored.
                    if (auto self = alive.lock()) {
                        (*self)->OnUploadReply(reply);
                    }
                });
        });
    }
    return points;
}

void PlayerRankController::OnUploadReply(const ::pb::UpdateUserRankReply& reply) {
    // A refused reply leaves place and group as they were. An accepted one carries the group id in
    // otherdata, and listeners are told because IsShowActivity depends on it.
    if (reply.commonreply().code() != 0) {
        return;
    }
    curRankIndex = reply.rank();
    groupId = reply.otherdata();
    UpdatePlayerRankOpen();
}

// ===== settlement and rewards =====

void PlayerRankController::OnRankRewardTaken(const ::pb::PersonRank& record) {
    // The record is kept even without a save, since IsValid reads it.
    rankData = record;
    auto* data = m_player.Data();
    if (data == nullptr) {
        return;
    }
    if (actData) {
        data->set_prankversion(actData->version());
    }
    m_player.ResetPlayerRankData();
    // Clearing both marks starts the next period: the entry pop-up may come again and the
    // first-time reward can be claimed once more.
    data->set_prankpop(false);
    data->set_prank_new_player_rewarded(false);
    m_player.SaveAndUpload();
}

namespace {

// A new journal object is made for each call, so nothing may be kept in it between calls. The
// fixed road and reason let writing, settling, releasing and resolving address the same entries.
player::TakeJournal RankJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::Ladder, player::EItemReason::RankResult);
}

} // namespace

bool PlayerRankController::JournalRankReward(int32_t type, const std::vector<std::pair<int32_t, int32_t>>& rewards) {
    // The type comes first in the copy and is the key by which ClaimRankReward and
    // ReleaseRankReward later find the entry, so each period has its own.
    const player::TakeCopy copy{type, rewards};
    return RankJournal(m_player).Write({&copy, 1});
}

std::vector<std::pair<int32_t, int32_t>> PlayerRankController::ClaimRankReward(int32_t type,
                                                                               const ::pb::PersonRank& record) {
    const int64_t key[] = {type};
    // The record's marks are applied inside Settle, together with the journalled rewards, so the
    // save cannot hold the one without the other.
    return RankJournal(m_player).Settle(key, {}, [this, &record] { OnRankRewardTaken(record); });
}

void PlayerRankController::ReleaseRankReward(int32_t type) {
    const int64_t key[] = {type};
    RankJournal(m_player).Release(key);
}

bool PlayerRankController::TakeRankReward(int32_t type, const cfg::PBEVPLaerderboardRewardItem* row,
                                          RankTakeDone done) {
    IPlayerRankServer* server = Server();
    // The in-flight test stops a second press from sending the same period's take twice; the other
    // period can still be claimed meanwhile.
    if (server == nullptr || RankJournal(m_player).InFlight(type)) {
        return false;
    }
    platform::log::Info("[PlayerRank] claiming the period reward, type {}", type);
    // The rewards are journalled before the server spends the take.
    std::vector<std::pair<int32_t, int32_t>> rewards;
    // A missing count means 1: item types 1 and 7 with the single count 500 give (1, 500) and (7,
    // 1). A null row leaves the list empty, and the take is still journalled and sent.
    for (int i = 0; row != nullptr && i < row->itemtype_size(); ++i) {
        rewards.emplace_back(row->itemtype(i), i < row->itemnum_size() ? row->itemnum(i) : 1);
    }
    if (!JournalRankReward(type, rewards)) {
        return false;
    }
    // The player state outlives its controllers; the reply goes to the one it holds then.
    player::PlayerData* player = &m_player;
    // Neither callback captures this. They keep the player state and, on success, look up the
    // controller it holds at that moment.
    server->TakeRankReward(
        GetActID(), type,
        [player, type, done](const std::string& error) {
            platform::log::Info("TakeActivityRankRewardRequst  error :{}", error);
            const int64_t key[] = {type};
            RankJournal(*player).Unanswered(key); // the request may still arrive
            if (done) {
                done(-1, {});
            }
        },
        [player, type, done](const ::pb::TakeActivityRankRewardReply& reply) {
            const int32_t code = reply.commonreply().code();
            PlayerRankController* current = code == 0 ? Of(*player) : nullptr;
            std::vector<std::pair<int32_t, int32_t>> granted;
            if (current == nullptr) {
                // Refused (the request layer shows the error), or the save was reloaded: the next state
                // record settles the entry.
                const int64_t key[] = {type};
                RankJournal(*player).Release(key);
            } else {
                player::IPlayerPresentation* presentation = player->Services().presentation;
                if (presentation != nullptr && done) {
                    // Has to come before the claim, which changes the item counts; otherwise the
                    // counters would jump before the animation starts.
                    presentation->SetRewardAutoSync(false); // the caller's pop-up lets the items fly in
                }
                granted = current->ClaimRankReward(type, reply.personrank());
                // With nothing granted, as for a reply that came twice, there is nothing to
                // animate, so syncing is switched back on here. After a real grant it is still off
                // when done runs.
                if (presentation != nullptr && done && granted.empty()) {
                    presentation->SetRewardAutoSync(true);
                }
            }
            // The code can be 0 with an empty list, when no controller was there to claim or the
            // reply was a repeat, so callers have to look at both.
            if (done) {
                done(code, std::move(granted));
            }
        });
    return true;
}

void PlayerRankController::AdoptRankRecord(const ::pb::PersonRank& record) {
    rankData = record;
    RankJournal(m_player).Resolve(
        [&record](int64_t type) {
            // Each period has its own flag in the record. With hascaculate 0 and lasthascaculate
            // 1, a journalled take of type 0 is open and dropped, while one of type 1 is spent and
            // granted.
            const int32_t settled = type == 0 ? record.hascaculate() : record.lasthascaculate();
            return settled != 0 ? player::TakeState::Spent : player::TakeState::Open;
        },
        [this, &record] { OnRankRewardTaken(record); });
}

namespace {

// Row 0 of the first-time table, counted as the reward pop-up counts it (a count of 0 or a missing count is
// 1); nothing for a row with more counts than items.
std::vector<std::pair<int32_t, int32_t>> NewPlayerRewards(shell::ConfigManager* configs) {
    const auto* table = configs != nullptr ? configs->Get<cfg::PBEVLaerderboardNewplayerReward>() : nullptr;
    if (table == nullptr || table->rewards_size() == 0) {
        return {};
    }
    const auto& row = table->rewards(0);
    return ui::ClaimReward::CountedRewards(std::span<const int32_t>(row.itemtype().data(), row.itemtype().size()),
                                           std::span<const int32_t>(row.itemnum().data(), row.itemnum().size()),
                                           "the ladder's first-time reward");
}

} // namespace

std::vector<std::pair<int32_t, int32_t>> PlayerRankController::ClaimNewPlayerReward(bool join) {
    cfg::PBKxPlayer* data = m_player.Data();
    if (data == nullptr) {
        return {};
    }
    std::vector<std::pair<int32_t, int32_t>> granted;
    // The mark is read again at claim time, so whichever panel claims second gets nothing, even if
    // both looked up the reward beforehand.
    if (!data->prank_new_player_rewarded()) {
        granted = NewPlayerRewards(m_services.configs);
    }
    // The widget's join is saved even when the reward was taken (it set pRankPop in memory before asking).
    if (granted.empty() && !join) {
        return granted;
    }
    // The marks are set inside the claim so that they reach the save along with the items. Saved
    // separately, an interruption between the two could grant the reward twice or lose it.
    player::Grants(m_player).Claim(granted, player::EItemReason::PlayerRank, [data, join, &granted] {
        if (join) {
            data->set_prankpop(true);
        }
        // An empty grant leaves the mark unset, so a table that had no rewards at this moment does
        // not use up the period's claim.
        if (!granted.empty()) {
            data->set_prank_new_player_rewarded(true);
        }
    });
    return granted;
}

platform::Task<void> PlayerRankController::GetNewPlayerReward(std::function<void()> onRewardComplete, bool join) {
    const cfg::PBKxPlayer* data = m_player.Data();
    std::vector<std::pair<int32_t, int32_t>> rewards;
    // This list only decides whether a pop-up is shown and what it displays; the grant itself is
    // worked out again in ClaimNewPlayerReward.
    if (data != nullptr && !data->prank_new_player_rewarded()) {
        rewards = NewPlayerRewards(m_services.configs);
    }
    if (rewards.empty() || !m_services.showReward) {
        // Granted without a pop-up, or nothing to grant: the caller's next step still runs, so Play leads on.
        ClaimNewPlayerReward(join);
        if (onRewardComplete) {
            onRewardComplete();
        }
        co_return;
    }
    // The grant callback holds this, so the controller must live until the pop-up flow has called
    // it.
    co_await m_services.showReward(
        std::move(rewards), [this, join] { ClaimNewPlayerReward(join); }, std::move(onRewardComplete));
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

// ===== once-only analytics =====

std::string PlayerRankController::PostEventKey(EPRankReason reason) const {
    // For user 42 the start event's key is EventPost_PRankStart_42, so accounts sharing a device
    // are marked separately.
    return fmt::format("EventPost_{}_{}", ToString(reason), m_player.UserId());
}

bool PlayerRankController::CanPostEvent(EPRankReason reason) const {
    switch (reason) {
    case EPRankReason::PRankStart:
    case EPRankReason::PRankView:
        break;
    case EPRankReason::PRankEnd:
        // The end event is allowed only in the reward state; the start and view events depend on
        // their mark alone.
        if (m_state != kActivityRwd) {
            return false;
        }
        break;
    default:
        return false;
    }
    // Without preferences the answer is false, so PostEvent sends nothing when it could not
    // remember having sent it.
    return m_services.prefs != nullptr && m_services.prefs->GetString(PostEventKey(reason)).empty();
}

void PlayerRankController::SavePostEvent(EPRankReason reason) {
    if (m_services.prefs != nullptr) {
        m_services.prefs->SetString(PostEventKey(reason), ToString(reason));
        m_services.prefs->Save();
    }
}

void PlayerRankController::ClearPRankPostEvent() {
    if (m_services.prefs == nullptr) {
        return;
    }
    // Covers the current user only, because the key contains the user id. A new reason has to be
    // added to kReasons to be included.
    for (EPRankReason reason : kReasons) {
        m_services.prefs->SetString(PostEventKey(reason), "");
    }
}

void PlayerRankController::SendEvent(EPRankReason reason, int32_t division, int32_t changeDivision,
                                     int32_t totalplayers) const {
    if (m_services.postEvent) {
        m_services.postEvent(reason, GetActID(), division, changeDivision, totalplayers);
    }
}

void PlayerRankController::PostEvent(player::PlayerData& player, EPRankReason reason, int32_t division,
                                     int32_t changeDivision, int32_t totalplayers) {
    PlayerRankController* ladder = Of(player);
    if (ladder == nullptr || !ladder->CanPostEvent(reason)) {
        return;
    }
    // Sent first and marked second, so an interruption between the two can repeat an event but not
    // lose it.
    ladder->SendEvent(reason, division, changeDivision, totalplayers);
    ladder->SavePostEvent(reason);
}

} // namespace orvel::social::rank
