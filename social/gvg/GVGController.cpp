/*
 * Holds the client's state of the guild battle and derives from it whether the event is open,
 * needs a sign-up or owes a reward. InitData supplies the entry and the run's version, server
 * answers then fill in the group, state and lists, and OnOpen tells listeners to read again. A won
 * level's points are sent after the save, and points that fail to arrive are carried to a later
 * send. Settlement rewards are journalled, then requested, then settled by the reply or by a later
 * activity record. Replies may come after the controller has gone, so they reach it through
 * m_alive or through the player.
 */
#include "social/gvg/GVGController.h"

#include "analytics/records/SocialEvents.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/PlayerData.h"
#include "player/PlayerDataServices.h"
#include "player/TakeJournal.h"
#include "schema/MessageCodec.h"
#include "schema/config/GuildTables.h"
#include "schema/config/LeaderboardTables.h"
#include "schema/protocol/ReplyStatus.h"
#include "shell/config/ConfigManager.h"
#include "ui/framework/ClaimReward.h"
#include "ui/framework/reddot/NotificationManager.h"

#include "PBKxPlayer.pb.h"
#include "PBLeaderBoard.pb.h"

#include <algorithm>
#include <charconv>
#include <span>

namespace orvel::social::gvg {

namespace {

// Built at the first call and shared by all later ones, so it outlives any single controller.
ui::RedDotSystem::NotificationModule& GvgModule() {
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID::ACTIVITY_ID_GVG);
    return module;
}

// The whole text has to be one number within int64_t: "42" gives 42, while "42a", " 42", an empty
// text and an overflowing number give nullopt.
std::optional<int64_t> ParseId(std::string_view text) {
    int64_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || text.empty()) {
        return std::nullopt;
    }
    return value;
}

// Reports the failure inside the request call itself, so a caller's error handler runs before the
// request returns.
template <class Reply> void Unsent(const GvgError& onError) {
    if (onError) {
        onError("No Network");
    }
}

} // namespace

// ===== the do-nothing server =====

void IGvgServer::Increment(uint32_t, int32_t, GvgReply<::pb::IncrUserRankListReply>, GvgError onError) {
    Unsent<::pb::IncrUserRankListReply>(onError);
}
void IGvgServer::SignUp(int32_t, GvgReply<::pb::ActivitySignUpReply>, GvgError onError) {
    Unsent<::pb::ActivitySignUpReply>(onError);
}
void IGvgServer::GetActivityState(int32_t, GvgReply<::pb::GetActivityStateReply>, GvgError onError) {
    Unsent<::pb::GetActivityStateReply>(onError);
}
void IGvgServer::GetRank(uint32_t, GvgReply<::pb::GetUserRankDataReply>, GvgError onError) {
    Unsent<::pb::GetUserRankDataReply>(onError);
}
void IGvgServer::GetMembers(int32_t, GvgReply<::pb::GetGuildMemberListReply>, GvgError onError) {
    Unsent<::pb::GetGuildMemberListReply>(onError);
}
void IGvgServer::TakeReward(int32_t, int32_t, bool, GvgReply<::pb::TakeActivityRankRewardReply>, GvgError onError) {
    Unsent<::pb::TakeActivityRankRewardReply>(onError);
}
void IGvgServer::GetGuildDetail(int32_t, GvgReply<::pb::GetGuildDetailReply>, GvgError onError) {
    Unsent<::pb::GetGuildDetailReply>(onError);
}
void IGvgServer::GetRecommendGuilds(GvgReply<::pb::GetRecommendGuildListReply>, GvgError onError) {
    Unsent<::pb::GetRecommendGuildListReply>(onError);
}

// ===== the controller =====

GVGController::GVGController(GvgContext context)
    : m_context(std::move(context)), m_module(GvgModule()), m_alive(std::make_shared<GVGController*>(this)) {
    // The rows are copied into maps keyed by place, so a place lookup needs no config table later.
    if (const auto* rewards = m_context.configs.Get<cfg::PBKxGVGReward>()) {
        m_rewardItems.insert(rewards->items().begin(), rewards->items().end());
    }
    if (const auto* rewards = m_context.configs.Get<cfg::PBKxGVGMemberReward>()) {
        m_memberRewardItems.insert(rewards->items().begin(), rewards->items().end());
    }
    if (const auto* table = m_context.configs.Get<cfg::PBKxGVGConfig>()) {
        if (const cfg::PBKxGVGConfigItem* row = schema::config::GvgSettings(*table)) {
            m_config = *row;
        }
    }
    // The level is one of IsValid's conditions, so a level change can open the event without any
    // answer from the server.
    m_levelSubscription = m_context.player.OnLevelChanged.Subscribe([this] { UpdateGVGOpen(); });
    // The saved points that did not arrive before wait for the next increment.
    if (const auto* save = m_context.player.Data()) {
        m_carry = schema::protocol::GvgPointCarry(save->gvgcachescore());
    }
}

// Callbacks hold this slot weakly. Clearing the pointer as well covers one that has already locked
// the slot: it finds null instead of a destroyed controller.
GVGController::~GVGController() {
    *m_alive = nullptr;
}

namespace {

using Rewards = std::vector<std::pair<int32_t, int32_t>>;

// A run's settlement is two takes in one exchange: the guild's reward and the member's.
int64_t GuildTakeKey(int32_t version) {
    // The version sits in the key's upper 32 bits, where SettleTakes reads it back; the second
    // argument tells the run's two takes apart.
    return player::TakeKey(static_cast<uint32_t>(version), 0);
}
int64_t MemberTakeKey(int32_t version) {
    return player::TakeKey(static_cast<uint32_t>(version), 1);
}

// Journal objects are built for each use and dropped again; the takes themselves are kept in the
// player's save, as JournalledCopy shows.
player::TakeJournal SettlementJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::GuildBattleSettlement, player::EItemReason::GVG);
}

// A reward row of a place, counted as the reward pop-up counts it; nothing for a place without a row.
Rewards PlaceRewards(const std::map<int32_t, cfg::PBKxGVGRewardItem>& rows, int32_t place) {
    const auto row = rows.find(place);
    // A place below the last rewarded one is an ordinary case: its empty list is still handed to
    // the journal under its key.
    if (row == rows.end()) {
        return {};
    }
    const auto& item = row->second;
    return ui::ClaimReward::CountedRewards(std::span<const int32_t>(item.itemtype().data(), item.itemtype().size()),
                                           std::span<const int32_t>(item.itemnum().data(), item.itemnum().size()),
                                           "a guild battle place reward");
}

// The journalled copy of a take; nothing when it is not journalled.
Rewards JournalledCopy(const cfg::PBKxPlayer& save, int64_t key) {
    Rewards copy;
    for (const auto& take : save.pending_takes()) {
        // Both the road and the key have to match, since the save's list also names the road of
        // each take.
        if (take.road() == static_cast<int32_t>(player::TakeRoad::GuildBattleSettlement) && take.key() == key) {
            for (const auto& reward : take.rewards()) {
                copy.emplace_back(reward.id(), reward.num());
            }
        }
    }
    return copy;
}

} // namespace

// True means that both takes are journalled and the request was handed to the server, not that the
// rewards have arrived. done runs only when a successful reply settles the takes; a refusal or a
// lost answer does not call it.
bool GVGController::TakeSettlementReward(int32_t guildPlace, int32_t memberPlace, SettlementDone done) {
    player::TakeJournal journal = SettlementJournal(m_context.player);
    const int64_t keys[] = {GuildTakeKey(m_version), MemberTakeKey(m_version)};
    // One request spends both takes, so either key in flight blocks a new one.
    if (m_context.player.Data() == nullptr || Server().IsOffline() || journal.InFlight(keys[0]) ||
        journal.InFlight(keys[1])) {
        return false;
    }
    // The server spends both rewards with one take: a place the page could not find (a list that does not read)
    // would spend it without that place's reward.
    if (guildPlace < 1 || memberPlace < 1) {
        platform::log::Warning("[GVG] the settlement's places are not known (club {}, member {}): nothing taken",
                               guildPlace, memberPlace);
        return false;
    }
    // The rewards are journalled before the server spends the take.
    const player::TakeCopy copies[] = {{keys[0], PlaceRewards(m_rewardItems, guildPlace)},
                                       {keys[1], PlaceRewards(m_memberRewardItems, memberPlace)}};
    // Without a journal entry nothing is sent, since a lost reply would then leave no trace of
    // what was owed.
    if (!journal.Write(copies)) {
        return false;
    }
    SendSettlementTake(std::move(done));
    return true;
}

// Used for the first request and for repeats from SettleTakes. The rewards are read from the
// journal and not from the config tables, so a repeat reports what was promised when the take was
// written.
void GVGController::SendSettlementTake(SettlementDone done) {
    // Copied for the callbacks: InitData may move m_version to another run before the reply comes,
    // and the keys must still name this one.
    const int32_t version = m_version;
    const cfg::PBKxPlayer* save = m_context.player.Data();
    if (save == nullptr) {
        return;
    }
    Rewards guild = JournalledCopy(*save, GuildTakeKey(version));
    Rewards member = JournalledCopy(*save, MemberTakeKey(version));
    // The player state outlives its controllers; the reply goes to the one it holds then.
    player::PlayerData* player = &m_context.player;
    Server().TakeReward(
        RequestActivityId(), 0, false,
        [player, version, guild, member, done](const ::pb::TakeActivityRankRewardReply& reply) {
            const int64_t keys[] = {GuildTakeKey(version), MemberTakeKey(version)};
            // Looked up at reply time, so this may be another controller than the one that sent
            // the request.
            GVGController* live = Of(*player);
            if (!schema::protocol::ReplySucceeded(reply) || live == nullptr) {
                // Refused, or the save was reloaded: the next state record settles the take.
                SettlementJournal(*player).Release(keys);
                return;
            }
            player::TakeJournal journal = SettlementJournal(*player);
            if (!journal.Has(keys[0]) && !journal.Has(keys[1])) {
                return; // answered twice, or settled by a state record meanwhile
            }
            // The callback borrows reply by reference, so it has to run before this handler
            // returns.
            journal.Settle(keys, {}, [live, &reply] { live->SetGvgData(reply.gvgdata()); });
            // These copies date from the sending, so the page's list does not depend on what the
            // journal still holds after settling.
            if (done) {
                done(guild, member);
            }
        },
        [player, version](std::string_view error) {
            platform::log::Warning("TakeActivityRankRewardRequst  error :{}", error);
            const int64_t keys[] = {GuildTakeKey(version), MemberTakeKey(version)};
            SettlementJournal(*player).Unanswered(keys); // the request may still arrive
        });
}

// Compares journalled takes with the activity record, which covers those whose reply was lost or
// refused. For the current run, hascaculate 1 means the server has spent the take and 0 means it
// is still open.
void GVGController::SettleTakes(const ::pb::GvgData* record) {
    const int32_t version = m_version;
    SettlementJournal(m_context.player)
        .Resolve(
            [record, version](int64_t key) {
                // With m_version 8, a key whose upper half is 7 is left Unknown. The unsigned cast
                // keeps the shift from carrying a sign bit down.
                if (static_cast<int32_t>(static_cast<uint64_t>(key) >> 32) != version) {
                    return player::TakeState::Unknown; // another run's take: this record cannot tell
                }
                if (record == nullptr) {
                    return player::TakeState::Unknown;
                }
                return record->hascaculate() > 0 ? player::TakeState::Spent : player::TakeState::Open;
            },
            {},
            [this](std::vector<int64_t>) {
                player::TakeJournal journal = SettlementJournal(m_context.player);
                // The list passed in is not needed, because one request always covers both takes
                // of the run.
                const int64_t keys[] = {GuildTakeKey(m_version), MemberTakeKey(m_version)};
                journal.SendingAgain(keys);
                // An empty done: no page waits for a repeated request, and its reply settles the
                // takes without a report.
                SendSettlementTake({});
            });
}

GVGController* GVGController::Of(player::PlayerData& player) {
    return player.Controllers().Get<GVGController>(player::FeatureSlot::GvgController);
}

// The getter is asked at each call, so a server that appears or changes later is picked up. The
// fallback answers requests with an error, which spares callers a null check.
IGvgServer& GVGController::Server() const {
    static IGvgServer none;
    IGvgServer* server = m_context.server ? m_context.server() : nullptr;
    return server != nullptr ? *server : none;
}

int32_t GVGController::GetActID() const {
    return m_entry ? m_entry->aid() : 0;
}

// Falls back from the entry to the config row and then to the built-in id, so a request can name
// the activity before the entry is known. GetActID gives 0 in that case.
int32_t GVGController::RequestActivityId() const {
    if (m_entry) {
        return m_entry->aid();
    }
    return m_config ? m_config->id() : kActivityId;
}

// False both for a record with 0 and for no record at all; where the difference matters, m_gvgData
// has to be tested too, as IsValid does.
bool GVGController::hasCaculate() const {
    return m_gvgData && m_gvgData->hascaculate() > 0;
}

bool GVGController::LevelReached() const {
    return schema::config::GvgLevelReached(gvgConfig(), m_context.player.Level());
}

int32_t GVGController::GuildId() const {
    return m_context.guildId ? m_context.guildId() : 0;
}

bool GVGController::IsValid() const {
    // Has to come first: it may change m_groupId, which the next test reads.
    FollowGuildGroup();
    if (!m_entry || m_groupId == 0 || !LevelReached()) {
        return false;
    }
    // In the reward state the event stays valid only while a record says the settlement is still
    // due; with no record it counts as closed.
    return m_state == kActivityOpen || (m_state == kActivityRwd && m_gvgData && m_gvgData->hascaculate() == 0);
}

// The opposite of IsValid on one point: here the group must still be 0, so the two are never true
// together.
bool GVGController::IsActivityNeedSignUp() const {
    FollowGuildGroup();
    return m_entry && LevelReached() && GuildId() > 0 && m_groupId == 0;
}

bool GVGController::OwnMemberRewardDue(bool emptyListsPass) const {
    if (!m_rankList || !m_scores || !m_members || m_state != kActivityRwd || GuildId() == 0 || hasCaculate()) {
        return false;
    }
    // Scores belong to members by index, so lists of different lengths cannot be paired and count
    // as nothing due.
    if (m_scores->size() != m_members->size() || (m_members->empty() && !emptyListsPass)) {
        return false;
    }
    const std::string& self = m_context.player.UserId();
    // Only the first three members in the server's order count, and only with points: second with
    // 40 is due, second with 0 or fourth with 500 is not.
    for (size_t i = 0; i < m_members->size() && i < 3; ++i) {
        if ((*m_members)[i].basedata().accountid() == self && (*m_scores)[i] > 0) {
            return true;
        }
    }
    return false;
}

// The badge counts the player's own member reward alone. A reward due only for the guild's place
// shows in HaveReward and leaves this at 0.
int32_t GVGController::GetRewardCount() const {
    return OwnMemberRewardDue(false) ? 1 : 0;
}

bool GVGController::HaveReward() const {
    if (!m_rankList || !m_scores || !m_members || m_state != kActivityRwd || GuildId() == 0 || hasCaculate() ||
        m_scores->size() != m_members->size()) {
        return false;
    }
    if (OwnMemberRewardDue(true)) {
        return true;
    }
    const int64_t guild = GuildId();
    for (size_t i = 0; i < m_rankList->size() && i < 5; ++i) {
        // An id that does not parse is nullopt and equals no guild. The guild's row counts at
        // positions one to five; in the sixth it is not looked at.
        if (ParseId((*m_rankList)[i].base().userid()) == guild) {
            return true;
        }
    }
    return false;
}

void GVGController::UpdateRewardCount() {
    m_module.SetRewardReminder(GetRewardCount());
}

platform::TimeSpan GVGController::GetSurplusTime() const {
    if (!m_entry) {
        return platform::TimeSpan();
    }
    // Made signed before subtracting, so a passed end gives a negative number that the next line
    // raises to 0: an end of 1000 at time 1060 gives 0 seconds.
    const int64_t left = static_cast<int64_t>(m_entry->etime()) - m_context.player.SeverTimeNow();
    return platform::TimeSpan::FromSeconds(static_cast<double>(std::max<int64_t>(0, left)));
}

// Has to run before RefreshGVGState, which ignores records while there is no entry. The version
// set here also goes into the keys of the settlement takes.
void GVGController::InitData(const ::pb::ActivityEntry& entry) {
    m_entry = entry;
    m_version = entry.version();
    m_module.SetVersion(m_version);
}

void GVGController::UpdateGroupId(int32_t groupId) {
    m_groupId = groupId;
    OnOpen.Invoke();
}

// Called from const queries, so the group is brought up to date when it is read. Example: the
// guild record says 0 and a sign-up sets 12; further reads of 0 leave 12 alone, and once the
// record says 15 the group becomes 15.
void GVGController::FollowGuildGroup() const {
    if (!m_context.guildGroupId) {
        return;
    }
    const int32_t group = m_context.guildGroupId();
    if (m_seenGuildGroup == group) {
        return;
    }
    // Only a change of the guild record moves the group; a sign-up's group stands until then.
    const bool firstLook = !m_seenGuildGroup.has_value();
    m_seenGuildGroup = group;
    // The first look must not overwrite a group that a sign-up has already set; later changes do
    // overwrite it, also with 0.
    if (!firstLook || m_groupId == 0) {
        m_groupId = group;
    }
}

void GVGController::UpdateGVGOpen() {
    if (OnOpen.Count() > 0) {
        OnOpen.Invoke();
    }
}

void GVGController::SetOpenReminder(bool on) {
    m_module.SetOpenReminder(on);
}

void GVGController::ClearGVGPostEvent() {
    if (m_context.prefs != nullptr) {
        analytics::SocialEvents::ClearGVGPostEvent(*m_context.prefs);
    }
}

// Records of other activities are ignored. An empty or unreadable record clears the stored one and
// settles no takes, since it says nothing about whether the server spent them.
void GVGController::RefreshGVGState(int32_t id, int32_t state, std::string_view activityData) {
    if (!m_entry || id != m_entry->aid()) {
        return;
    }
    ::pb::GvgData parsed;
    std::string error;
    // Unknown fields are ignored, so a field added by the server does not cost the client the
    // whole record.
    if (!activityData.empty() && schema::ParseJson(activityData, parsed, schema::JsonUnknownFields::Ignore, &error)) {
        m_gvgData = parsed;
        SettleTakes(&parsed);
    } else {
        if (!activityData.empty()) {
            platform::log::Warning("[GVG] the activity data does not parse ({}): no settlement record", error);
        }
        m_gvgData.reset();
    }
    if (state != m_state) {
        // Reads the record stored just above, so that assignment has to stay ahead of this block.
        m_module.SetEndReminder(hasCaculate());
        m_state = state;
        OnOpen.Invoke();
    }
}

// The rank and member replies may come in either order: the reward count stays 0 until both are
// there. It is updated before OnOpen so that listeners find it current.
void GVGController::SetRankList(const ::pb::GetUserRankDataReply& reply) {
    m_rankList.emplace(reply.rankdata().begin(), reply.rankdata().end());
    UpdateRewardCount();
    OnOpen.Invoke();
}

void GVGController::SetMembers(const ::pb::GetGuildMemberListReply& reply) {
    // Members and scores are replaced together from one reply, which keeps their indexes matching.
    m_members.emplace(reply.memberlist().begin(), reply.memberlist().end());
    m_scores.emplace(reply.gvgscores().begin(), reply.gvgscores().end());
    UpdateRewardCount();
    OnOpen.Invoke();
}

void GVGController::WriteSavedCache(bool clearStreak) {
    auto* save = m_context.player.Data();
    if (save == nullptr) {
        return;
    }
    const int32_t cache = m_carry.Saved();
    // Compared before the setters overwrite the old values. Clearing a streak that is already 0 is
    // no change and causes no upload.
    const bool changed = save->gvgcachescore() != cache || (clearStreak && save->gvg_winning_streak() != 0);
    save->set_gvgcachescore(cache);
    if (clearStreak) {
        save->set_gvg_winning_streak(0);
    }
    if (changed) {
        m_context.player.SaveAndUpload();
    }
}

// Returns the points the won level is worth, which the caller gets before the server has seen
// them. Zero means that the event is not running, a table is missing or the level earns nothing.
int32_t GVGController::UploadGVGScore() {
    // IsValid also holds while a settlement is due, so the open state is tested separately: points
    // count only during the battle itself.
    if (!IsValid() || m_state != kActivityOpen) {
        return 0;
    }
    const auto* streaks = m_context.configs.Get<cfg::LevelStreakScoreList>();
    const auto* modes = m_context.configs.Get<cfg::PBEVPLaerderboardPoint>();
    if (streaks == nullptr || modes == nullptr) {
        platform::log::Warning("[GVG] the level point tables are missing: a won level adds nothing");
        return 0;
    }
    const player::PlayerDataServices& services = m_context.player.Services();
    const int32_t levelMode =
        services.screens != nullptr ? static_cast<int32_t>(services.screens->CurrentLevelMode()) : 0;
    // The context's own answer, when it has one, replaces the check for the player's double points
    // item.
    const bool doubled = m_context.pointsDoubled ? m_context.pointsDoubled()
                                                 : m_context.player.HaveCurItemLimit(kDoublePointsItem) != nullptr;
    const int32_t points =
        schema::config::LevelPoints(*streaks, *modes, m_context.player.GvgWinningStreak(), levelMode, doubled);
    if (points <= 0) {
        return points;
    }
    // Sent once the won level is saved: a win put back sends and carries nothing.
    m_context.player.AfterSave([this, points] { SendPoints(points); });
    return points;
}

void GVGController::SendPoints(int32_t points) {
    // Points carried over from an earlier failure may go along. The returned record has to come
    // back unchanged to OnIncrementDone, which works out from it what is still to be carried.
    const schema::protocol::GvgIncrement sent = m_carry.Send(points);
    const uint32_t rankId = static_cast<uint32_t>(GetActID());
    std::weak_ptr<GVGController*> alive = m_alive;
    // Shared by both outcomes; a null reply stands for a request that got no answer.
    auto done = [alive, sent](const ::pb::IncrUserRankListReply* reply) {
        const auto self = alive.lock();
        if (!self || *self == nullptr) {
            return;
        }
        GVGController& gvg = **self;
        const bool succeeded = gvg.m_carry.OnIncrementDone(sent, reply);
        // The player sees a code only when the server answered with one. A request without an
        // answer is just logged, and its points wait.
        if (!succeeded && reply != nullptr && reply->commonreply().code() > 0 && gvg.m_context.showErrCode) {
            gvg.m_context.showErrCode(reply->commonreply().code());
        }
        // A success that took cached points along also ends the event's streak.
        gvg.WriteSavedCache(succeeded && sent.carried > 0);
    };
    Server().Increment(
        rankId, sent.amount, [done](const ::pb::IncrUserRankListReply& reply) { done(&reply); },
        [done](std::string_view error) {
            platform::log::Warning("[GVG] the points did not arrive ({}): they wait for the next won level", error);
            done(nullptr);
        });
}

// Success sets the group, after which IsActivityNeedSignUp turns false. After a refusal or an
// error the group stays 0, so a later call asks again.
void GVGController::RequestSignUpState() {
    if (!IsActivityNeedSignUp()) {
        return;
    }
    std::weak_ptr<GVGController*> alive = m_alive;
    Server().SignUp(
        kActivityId,
        [alive](const ::pb::ActivitySignUpReply& reply) {
            const auto self = alive.lock();
            if (self && *self != nullptr && schema::protocol::ReplySucceeded(reply)) {
                (*self)->UpdateGroupId(reply.gvggroupid());
            }
        },
        [](std::string_view error) { platform::log::Warning("[GVG] the sign-up did not come: {}", error); });
}

// PostEvent dereferences prefs on the strength of this check, so the null test has to stay. The
// end event also needs the reward state; the start and claim events do not depend on the state.
bool GVGController::CanPostEvent(EGVGReason reason) const {
    if (m_context.prefs == nullptr) {
        return false;
    }
    if (reason == EGVGReason::GVGEnd && m_state != kActivityRwd) {
        return false;
    }
    if (reason != EGVGReason::GVGStart && reason != EGVGReason::GVGEnd && reason != EGVGReason::GVGClaim) {
        return false;
    }
    return true;
}

void GVGController::PostEvent(EGVGReason reason, const ::pb::PackRankData* guildRow, int32_t place) {
    if (!CanPostEvent(reason)) {
        return;
    }
    // Missing data goes out as zeros: no member list gives 0 members, no guild row a score of 0.
    const analytics::GuildBattleInfo info{
        .guildId = GuildId(),
        .memberCount = m_members ? static_cast<int32_t>(m_members->size()) : 0,
        .activityId = GetActID(),
        .rank = place,
        .score = guildRow != nullptr ? guildRow->base().score() : 0,
    };
    // The reason is converted by its number, so both enums have to keep equal values for the same
    // reason.
    analytics::SocialEvents::PostGVGEventOnce(*m_context.prefs, static_cast<analytics::EGVGReason>(reason),
                                              m_state == kActivityRwd, info);
}

} // namespace orvel::social::gvg
