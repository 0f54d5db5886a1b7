/*
 * Runs the player's side of the outfit contest: season record, season row and shop, the save's
 * per-season flags, the opening and result pop-ups, and two kinds of reward claim. Init takes the
 * login record; later ones pass through UpdateMatchContestData, which also settles vote claims
 * left open. Both claims write their rewards to a journal before the request goes out, so a lost
 * answer can be settled later. Replies may come after the controller has gone: data replies check
 * m_alive, while claim replies ask the player state for the controller it holds then.
 */
#include "social/contest/SuitGamesCtrl.h"

#include "liveops/activity/ActivitySeams.h"
#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/JournalledTake.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/TableRandom.h"
#include "schema/player/SaveTime.h"
#include "schema/protocol/ReplyStatus.h"
#include "schema/protocol/UserRules.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"
#include "ui/framework/popups/ViewManager.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <charconv>

namespace orvel::social::contest {

namespace log = platform::log;

namespace {

// The opening panel is held back until this trigger is complete.
constexpr std::string_view kOpeningTrigger = "main_contest_trigger";

// Null without a config manager, so callers test the table before they read it.
template <class T> const T* Table(shell::ConfigManager* configs) {
    return configs != nullptr ? configs->Get<T>() : nullptr;
}

} // namespace

SuitGamesCtrl::SuitGamesCtrl(player::PlayerData& player, SuitGamesServices services)
    : m_player(player), m_services(std::move(services)) {
    // A controller made before the activity manager exists is not registered and gets no
    // settlement results through it.
    if (liveops::activity::ActivityManager* activities = m_services.activities ? m_services.activities() : nullptr) {
        activities->RegisterCaculateResultHandler(this);
        // Kept so the destructor can tell whether the manager it finds then is the one registered
        // with here.
        m_registeredWith = activities;
    }
}

SuitGamesCtrl::~SuitGamesCtrl() {
    // The task-end callback captures this controller, so it has to be unsubscribed before the
    // controller goes.
    if (m_taskEndUnsubscribe) {
        m_taskEndUnsubscribe();
    }
    if (m_registeredWith != nullptr) {
        // The switchboard may have gone first; it is looked up again so a stale one is never touched.
        liveops::activity::ActivityManager* activities = m_services.activities ? m_services.activities() : nullptr;
        if (activities == m_registeredWith) {
            activities->UnregisterCaculateResultHandler(this);
        }
    }
}

SuitGamesCtrl* SuitGamesCtrl::Of(player::PlayerData& player) {
    return player.Controllers().Get<SuitGamesCtrl>(player::FeatureSlot::SuitgamesCtrl);
}

// ---- accessors ----

int32_t SuitGamesCtrl::Tickets() const {
    // Before a record has arrived this reads 0, as do the vote count and the settlement time
    // below.
    return actData() != nullptr ? actData()->tickets() : 0;
}

int32_t SuitGamesCtrl::VoteTimes() const {
    return actData() != nullptr ? actData()->votetimes() : 0;
}

int64_t SuitGamesCtrl::LastCaculateTime() const {
    return actData() != nullptr ? actData()->lastcaculatetime() : 0;
}

int64_t SuitGamesCtrl::SeverTimeNow() const {
    return m_player.SeverTimeNow();
}

ISuitGamesServer* SuitGamesCtrl::Server() const {
    return m_services.server ? m_services.server() : nullptr;
}

liveops::activity::IActivityScreens* SuitGamesCtrl::Screens() const {
    return m_services.screens ? m_services.screens() : nullptr;
}

const std::vector<const cfg::MakeupContestShopItem*>* SuitGamesCtrl::FindShopItems(int32_t type,
                                                                                   int32_t subtype) const {
    // A tab of the right type without the subtype does not end the search; later tabs of that type
    // are tried too. The returned pointer leads into shopItems and is good only until
    // PreHandleActivityConfig builds the list again.
    for (const schema::config::ContestShopTab& tab : shopItems) {
        if (tab.type != type) {
            continue;
        }
        for (const schema::config::ContestShopSubTab& sub : tab.subTabs) {
            if (sub.subtype == subtype) {
                return &sub.offers;
            }
        }
    }
    return nullptr;
}

// ---- start of a run ----

void SuitGamesCtrl::Init(const pb::MatchContest* data) {
    // Only the first record starts the run. A null one leaves _init unset, so a later call with
    // data still can.
    if (data == nullptr || _init) {
        return;
    }
    _init = true;
    m_contest.TakeFromLogin(data);
    SettleVoteRewards(*data);
    log::Info("[Contest] season {}: {} tickets", data->seasonid(), data->tickets());
    playerMakeupDatas.clear();
    // A finished task may be the one that unlocks the contest, so the opening pop-up and the entry
    // are looked at again after each task.
    if (m_services.onTaskEnd && !m_taskEndUnsubscribe) {
        m_taskEndUnsubscribe = m_services.onTaskEnd([this] { UpdateSuitGamesOpen(); });
    }
    // The order matters: the version check needs the season row found here, the pop-up check reads
    // the opening flag that the version check may set, and the entry is refreshed last, when all
    // of it is in place.
    PreHandleActivityConfig();
    CheckVersionDataUpdate();
    CheckPopActivityEntryPanel();
    UpdateSuitGamesEntry.Invoke();
}

void SuitGamesCtrl::UpdateMatchContestData(const pb::MatchContest* data) {
    if (data == nullptr) {
        return;
    }
    // The stored record is updated through replies, so a bare one is wrapped in a partner reply
    // with code 0, which marks it as a success.
    pb::GetMatchContestPartnerReply carrier;
    carrier.mutable_commonreply()->set_code(0);
    *carrier.mutable_matchcontest() = *data;
    m_contest.ApplyPartnerReply(carrier);
    // Any newer record can also show whether a vote claim that got no answer was spent.
    SettleVoteRewards(*data);
}

void SuitGamesCtrl::OnSignedUp(const pb::MatchContestSignUpReply& reply, std::span<const int32_t> look,
                               const std::string& lookText) {
    // A reply without a record keeps the old one; the look is taken over in both cases.
    if (reply.has_matchcontest()) {
        UpdateMatchContestData(&reply.matchcontest());
    }
    playerMakeupDatas.assign(look.begin(), look.end());
    // Keeps the rank entry's text in step with the parsed look. Without an entry none is made up
    // here; a later data reply brings it.
    if (packRankData) {
        packRankData->set_otherdata(lookText);
    }
}

void SuitGamesCtrl::CheckPopActivityEntryPanel() {
    const cfg::PBKxPlayer* save = m_player.Data();
    // The flag is read here but not cleared, so this check can pass again after a later task end.
    if (actData() == nullptr || !IsUnlock() || save == nullptr || !save->has_suitgamesdata() ||
        !save->suitgamesdata().cantipsopening()) {
        return;
    }
    // A missing service counts as an unfinished trigger, and the panel is not registered.
    if (!m_services.triggerComplete || !m_services.triggerComplete(kOpeningTrigger)) {
        return;
    }
    if (liveops::activity::IActivityScreens* screens = Screens()) {
        // Handed over as a callback instead of being pushed at once, so the panel does not open in
        // the middle of login or of a task's end.
        screens->RegisterView(ui::ViewSourceType::MakeUpContest, ui::ViewType::ActivityOpen,
                              [screens] { screens->Push(kOpeningPanelClass); });
    }
}

void SuitGamesCtrl::UpdateSuitGamesOpen() {
    if (actData() != nullptr && IsUnlock()) {
        CheckPopActivityEntryPanel();
    }
    // Fires for a locked contest too, so the entry is redrawn whatever the check above decided.
    UpdateSuitGamesEntry.Invoke();
}

// ---- the season ----

void SuitGamesCtrl::PreHandleActivityConfig() {
    const auto* seasons = Table<cfg::MakeupContestConfig>(m_services.configs);
    if (seasons != nullptr) {
        // The season row changes only on a match; when the table has no row for the season, the
        // one found before stays.
        if (const cfg::MakeupContestConfigItem* row = schema::config::FindContestSeason(*seasons, actID())) {
            makeupContestConfig = row;
        }
    }
    const auto* shop = Table<cfg::MakeupContestShop>(m_services.configs);
    // The shop hangs on the season row's shop id, so it is built after the row is known. Assigning
    // the list ends pointers that FindShopItems gave out earlier.
    if (shop != nullptr && makeupContestConfig != nullptr) {
        shopItems = schema::config::ContestShopTabs(*shop, makeupContestConfig->shopid());
    }
}

void SuitGamesCtrl::CheckVersionDataUpdate() {
    // Without a season row the flag stays set, so a later call can still do the check.
    if (!versionDataDirty || makeupContestConfig == nullptr) {
        return;
    }
    versionDataDirty = false;
    cfg::PBKxPlayer* save = m_player.Data();
    if (save == nullptr) {
        return;
    }
    // The version the save was last reset for, with -1 for a save that has no contest data. With
    // season 7 running, a new save gives -1 and is set up without the clear tip; a save at version
    // 6 is reset and gets the tip; a save at version 7 is left alone.
    int32_t previous = 0;
    if (!save->has_suitgamesdata()) {
        auto* record = save->mutable_suitgamesdata();
        record->set_cantipsopening(true);
        record->set_cantipsnewtheme(true);
        record->set_redshow(true);
        record->set_cantipsmakeupclear(false);
        m_player.SaveAndUpload();
        previous = -1;
    } else {
        previous = save->suitgamesdata().version();
    }
    // Same season: the likes, the remake state and the tips already dismissed must survive a
    // restart.
    if (previous == actID()) {
        return;
    }
    auto* record = save->mutable_suitgamesdata();
    record->set_cantipsopening(true);
    record->set_cantipsnewtheme(true);
    record->set_remakeup(false);
    record->clear_remakeuptime();
    record->set_selflikes(0);
    record->set_redshow(true);
    if (previous >= 0) {
        // A save made just now had no earlier season, so there is nothing to tell it was cleared.
        record->set_cantipsmakeupclear(true);
    }
    // This is what limits the reset to once per season: the next start reads the number back as
    // previous and returns above.
    record->set_version(actID());
    m_player.SaveAndUpload();
}

bool SuitGamesCtrl::IsUnlock() const {
    if (makeupContestConfig == nullptr) {
        return false;
    }
    liveops::activity::IActivityScreens* screens = Screens();
    // With no activity framework to ask, the contest counts as locked.
    return screens != nullptr && screens->IsTaskComplete(makeupContestConfig->taskid());
}

bool SuitGamesCtrl::IsActivityValid() const {
    return actData() != nullptr && IsUnlock();
}

bool SuitGamesCtrl::InSeasonConfigTime() const {
    // Judged by the season row's times and the server's clock, not by whether a record exists.
    return makeupContestConfig != nullptr && schema::config::ContestSeasonRunning(*makeupContestConfig, SeverTimeNow());
}

bool SuitGamesCtrl::showRed() const {
    return actData() != nullptr && IsUnlock() && schema::protocol::ContestRedDot(*actData(), InSeasonConfigTime());
}

int32_t SuitGamesCtrl::actID() const {
    return actData() != nullptr ? actData()->seasonid() : 0;
}

platform::TimeSpan SuitGamesCtrl::GetSurplusTime() const {
    if (makeupContestConfig == nullptr || actData() == nullptr) {
        return platform::TimeSpan();
    }
    // The limit is in seconds and the span in ticks. With a limit of 1000, a server time of 940
    // leaves 60 seconds, while 1010 gives -10 and so a zero span instead of a negative one.
    const int64_t left = makeupContestConfig->timehigherlimit() - SeverTimeNow();
    return left > 0 ? platform::TimeSpan::FromTicks(left * platform::TimeSpan::TicksPerSecond) : platform::TimeSpan();
}

ui::Activity_ID SuitGamesCtrl::ID() const {
    return ui::Activity_ID::ACTIVITY_ID_CONTEST_MATCH;
}

// ---- the look ----

std::vector<int32_t> SuitGamesCtrl::GetSelfMakupDatas() {
    // Until she enters, the stage shows the look she wears; the entry record stays the server's.
    return m_player.PlaceLook(playerMakeupDatas);
}

void SuitGamesCtrl::UpdatePlayerMakeupDatas(std::string_view datas) {
    playerMakeupDatas = schema::protocol::ParseLookText(datas);
}

bool SuitGamesCtrl::GetPlayerIsPraised(std::string_view uid) const {
    return actData() != nullptr && schema::protocol::GuildMateVoted(*actData(), uid);
}

void SuitGamesCtrl::TryUpdateRedData() {
    cfg::PBKxPlayer* save = m_player.Data();
    // Writes only while the flag is still set, so repeated calls do not save again.
    if (save != nullptr && save->has_suitgamesdata() && save->suitgamesdata().redshow()) {
        save->mutable_suitgamesdata()->set_redshow(false);
        m_player.Save(false);
    }
}

// ---- opening ----

void SuitGamesCtrl::OpenSuitGameActivity() {
    ISuitGamesServer* server = Server();
    if (server == nullptr || server->IsOffline()) {
        if (m_services.promptOffline) {
            m_services.promptOffline(true, true);
        }
        return;
    }
    // The panel is pushed from the callback, after the reply has been applied. A failed request, a
    // refusing code or a locked contest never runs it, so the main panel does not open on old
    // data.
    GetActivityData([this] {
        if (liveops::activity::IActivityScreens* screens = Screens()) {
            screens->Push(kMainPanelClass);
        }
    });
}

void SuitGamesCtrl::GetActivityData(std::function<void()> callback) {
    ISuitGamesServer* server = Server();
    // The callback is dropped here with just a log line, so a caller must not count on it to end a
    // waiting state.
    if (server == nullptr) {
        log::Warning("GetMatchContestDataRequest  error :{}", "No Network");
        return;
    }
    // The reply may come after the controller is gone. The callback may capture this, as the one
    // from OpenSuitGameActivity does, so it runs behind the same check.
    std::weak_ptr<SuitGamesCtrl*> alive = m_alive;
    server->GetData([](const std::string& error) { log::Warning("GetMatchContestDataRequest  error :{}", error); },
                    [alive, callback = std::move(callback)](const pb::GetMatchContestDataReply& reply) {
                        if (std::shared_ptr<SuitGamesCtrl*> self = alive.lock()) {
                            (*self)->OnDataReply(reply, callback);
                        }
                    });
}

void SuitGamesCtrl::OnDataReply(const pb::GetMatchContestDataReply& reply, const std::function<void()>& callback) {
    // A reply from which no code can be read counts as -1, a failure.
    const int32_t code = schema::protocol::ReplyCode(reply).value_or(-1);
    liveops::activity::IActivityScreens* screens = Screens();
    if (code == schema::protocol::kContestNoSeasonCode) {
        const auto* seasons = Table<cfg::MakeupContestConfig>(m_services.configs);
        const cfg::MakeupContestConfigItem* next =
            seasons != nullptr ? schema::config::NextContestSeason(*seasons, SeverTimeNow()) : nullptr;
        // Between seasons the player is told when the next one starts, or gets a plain tip when
        // the table has none to come.
        if (next == nullptr) {
            if (screens != nullptr) {
                screens->ShowTip("ERRORCODE_139");
            }
        } else if (m_services.prompt) {
            const std::string start =
                shell::GameUtility::GetDateTimeString(platform::DateTime::FromUnixSeconds(next->timelowerlimit()));
            std::string content = m_services.localize ? m_services.localize("ERRORCODE_151") : "ERRORCODE_151";
            // Only the first placeholder is filled, and a text without one is shown unchanged. In
            // "Opens {0}" it is found at 6, and three characters there give way to the start time.
            const size_t at = content.find("{0}");
            if (at != std::string::npos) {
                content.replace(at, 3, start);
            }
            m_services.prompt("UI_MasterClass_NotOpen_Title", std::move(content), "UI_GuildNotice_button");
        }
        return;
    }
    if (code != 0) {
        if (m_services.showErrCode) {
            m_services.showErrCode(code);
        }
        return;
    }
    // A locked player gets the preview panel; the record, rank and callback of this reply are all
    // left aside.
    if (!IsUnlock()) {
        if (screens != nullptr) {
            screens->Push(kPreviewPanelClass);
        }
        return;
    }
    // Stored before the season comparison, because PreHandleActivityConfig finds its row by
    // actID(), which reads the stored record.
    if (reply.has_matchcontest()) {
        UpdateMatchContestData(&reply.matchcontest());
    }
    // The row still belongs to the season known so far, so a different id means the season
    // changed. The old rank entry, look and likes must be cleared here: a reply without rank data,
    // read below, would otherwise leave last season's values standing.
    if (makeupContestConfig != nullptr && reply.has_matchcontest() &&
        reply.matchcontest().seasonid() != makeupContestConfig->id()) {
        // A new season began while the game ran.
        packRankData.reset();
        PreHandleActivityConfig();
        CheckVersionDataUpdate();
        playerMakeupDatas.clear();
        playerLikes = 0;
    }
    playerRank = reply.rank();
    if (reply.has_rankdata()) {
        packRankData = reply.rankdata();
        // The likes shown for the player are the score of the rank entry.
        playerLikes = reply.rankdata().base().score();
        UpdatePlayerMakeupDatas(reply.rankdata().otherdata());
    }
    // Comes last, so a panel opened from it reads the new rank, likes and look.
    if (callback) {
        callback();
    }
}

// ---- settlement ----

SuitGamesRankOpenParam SuitGamesCtrl::ResultOpenParam(const ::pb::CaculateResult& result,
                                                      const ::pb::GetUserCaculateResultRankListReply& reply) {
    // All of it is copied, since the panel opens from a registered callback, after the reply has
    // gone.
    SuitGamesRankOpenParam param;
    param.rankDatas = std::vector<::pb::PackRankData>(reply.rankdata().begin(), reply.rankdata().end());
    param.isCalculate = true;
    param.rankID = result.rankid();
    param.secondRankID = result.secondrankid();
    param.rankIndex = result.rank();
    param.percent = result.percent();
    param.calculateVersion = result.extradata();
    param.selfPackRankData = result.rankdata();
    param.score = result.rankdata().base().score();
    return param;
}

void SuitGamesCtrl::OnCaculateResult(const ::pb::CaculateResult& result) {
    // Two flags cover one settlement from end to end: the fetch flag while the rank list is on its
    // way, then isCaculateResulting from its arrival until the reward is claimed. Another result
    // coming in between is ignored.
    if (isCaculateResulting || m_resultFetchInFlight) {
        return;
    }
    ISuitGamesServer* server = Server();
    if (server == nullptr) {
        log::Warning("GetUserCaculateResultRankListRequest  error :{}", "No Network");
        return;
    }
    // Set before the call, because without a connection the error callback runs inside it. Set
    // afterwards, the flag would stay on and block later results.
    m_resultFetchInFlight = true;
    std::weak_ptr<SuitGamesCtrl*> alive = m_alive;
    server->GetResultRankList(
        result.rankid(), result.secondrankid(),
        [alive](const std::string& error) {
            log::Warning("GetUserCaculateResultRankListRequest  error :{}", error);
            if (std::shared_ptr<SuitGamesCtrl*> self = alive.lock()) {
                (*self)->m_resultFetchInFlight = false;
            }
        },
        [alive, result](const ::pb::GetUserCaculateResultRankListReply& reply) {
            if (std::shared_ptr<SuitGamesCtrl*> self = alive.lock()) {
                (*self)->OnResultRankList(result, reply);
            }
        });
}

void SuitGamesCtrl::OnResultRankList(const ::pb::CaculateResult& result,
                                     const ::pb::GetUserCaculateResultRankListReply& reply) {
    // Cleared before the code is looked at, so a refused list can be fetched again.
    m_resultFetchInFlight = false;
    const int32_t code = schema::protocol::ReplyCode(reply).value_or(-1);
    if (code != 0) {
        if (m_services.showErrCode) {
            m_services.showErrCode(code);
        }
        return;
    }
    // QueueResultPanel does nothing unless this is set; ClaimResultReward clears it.
    isCaculateResulting = true;
    log::Info("[Contest] season {} settled: place {}, percent {}", result.extradata(), result.rank(), result.percent());
    QueueResultPanel(ResultOpenParam(result, reply));
}

void SuitGamesCtrl::QueueResultPanel(SuitGamesRankOpenParam param) {
    liveops::activity::IActivityScreens* screens = Screens();
    if (screens == nullptr || !isCaculateResulting) {
        return;
    }
    // The callback owns the moved parameters and hands them to the panel when the view is opened.
    screens->RegisterView(ui::ViewSourceType::MakeUpContest, ui::ViewType::ActivityCaculate,
                          [screens, param = std::move(param)] { screens->Open(kRankPanelClass, param); });
}

// An exact place wins over a percent band, so at most one of the two pointers is set. Both lead
// into the config tables and must not be kept beyond them; with no usable table both stay null.
ContestRewardRow FindContestRewardRow(shell::ConfigManager* configs, int32_t rank, float proportion) {
    ContestRewardRow found;
    // Places count from 1; a lower value means no place, and the percent table decides alone.
    if (rank >= 1) {
        if (const auto* ranks = Table<cfg::MakeupContestReward>(configs)) {
            for (const cfg::MakeupContestRewardItem& row : ranks->items()) {
                if (row.rank() == rank) {
                    found.rank = &row;
                    return found;
                }
            }
        }
    }
    const auto* percents = Table<cfg::MakeupContestPercentReward>(configs);
    if (percents == nullptr || percents->items().empty()) {
        return found;
    }
    for (const cfg::MakeupContestPercentRewardItem& row : percents->items()) {
        // Both ends belong to the band and the first match wins: with bands 0 to 10 and 10 to 50,
        // a value of 10 takes the first and 30 the second. Rows without two bounds are passed
        // over.
        if (row.rank_size() >= 2 && static_cast<float>(row.rank(0)) <= proportion &&
            static_cast<float>(row.rank(1)) >= proportion) {
            found.percent = &row;
            return found;
        }
    }
    // A value outside the bands falls to the last row in table order, so a table with rows always
    // yields one.
    found.percent = &*percents->items().rbegin();
    return found;
}

std::vector<std::pair<int32_t, int32_t>> ContestRewardItems(const ContestRewardRow& row) {
    std::vector<std::pair<int32_t, int32_t>> rewards;
    auto add = [&rewards](const auto& entry) {
        for (int i = 0; i < entry.reward_size(); ++i) {
            // An item without a matching count is given once: items 101 and 102 with the single
            // count 5 become 101 x5 and 102 x1.
            rewards.emplace_back(entry.reward(i), i < entry.rewardnum_size() ? entry.rewardnum(i) : 1);
        }
    };
    // A row with neither pointer set gives an empty list.
    if (row.rank != nullptr) {
        add(*row.rank);
    } else if (row.percent != nullptr) {
        add(*row.percent);
    }
    return rewards;
}

std::vector<std::pair<int32_t, int32_t>> SuitGamesCtrl::GetRankRewards(int32_t rank, float proportion) const {
    return ContestRewardItems(FindContestRewardRow(m_services.configs, rank, proportion));
}

namespace {

// Journals are made anew at each use, so what they record has to live with the player, not in the
// object. The road tells result claims from vote claims.
player::TakeJournal ResultJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::Contest, player::EItemReason::SuitGames);
}

player::TakeJournal VoteJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::ContestVoteReward, player::EItemReason::SuitGames);
}

// A vote reward's take: one per season, keyed by the season, with the votes counted at the claim as its
// subject. The server takes a reward's worth of votes, so a record of that season with fewer votes shows
// it spent. Older saves keyed it by the season and the votes (TakeKey).
struct VoteTake {
    int32_t season = 0;
    int32_t votes = 0;
};

VoteTake ReadVoteTake(const player::TakeJournal& journal, int64_t key) {
    // Tells the two key forms apart by the upper half. A key of 7 has none, so it is season 7 and
    // the votes come from the subject. The older 30064771084 is 7 in the upper half and 12 in the
    // lower: season 7 with 12 votes.
    const auto high = static_cast<uint32_t>(static_cast<uint64_t>(key) >> 32);
    VoteTake take{high != 0 ? static_cast<int32_t>(high) : static_cast<int32_t>(key),
                  high != 0 ? static_cast<int32_t>(static_cast<uint64_t>(key) & 0xffffffffu) : 0};
    const std::string subject = journal.Subject(key);
    // A subject takes precedence over votes held in the key. If it does not start with a number,
    // from_chars leaves the value as it was.
    if (!subject.empty()) {
        std::from_chars(subject.data(), subject.data() + subject.size(), take.votes);
    }
    return take;
}

constexpr std::string_view kVoteRewardTitle = "MakeupCompetition_Tips6";

} // namespace

bool SuitGamesCtrl::JournalResultReward(const SuitGamesRankOpenParam& result) {
    player::TakeCopy copy{player::TakeKey(result.rankID, result.secondRankID),
                          GetRankRewards(result.rankIndex, static_cast<float>(result.percent))};
    // An id of 0 is no item.
    std::erase_if(copy.rewards, [](const std::pair<int32_t, int32_t>& reward) { return reward.first == 0; });
    // An empty list is logged but still journalled, so the claim goes on to the server and can be
    // closed there.
    if (copy.rewards.empty()) {
        log::Warning("[Contest] no reward for place {} at {}%", result.rankIndex, result.percent);
    }
    return ResultJournal(m_player).Write({&copy, 1});
}

void SuitGamesCtrl::ClaimResultReward(const SuitGamesRankOpenParam& result) {
    const int64_t key[] = {player::TakeKey(result.rankID, result.secondRankID)};
    // The journal entry stands for a claim still open. Once it is settled a second call stops
    // here, and nothing is granted twice.
    if (!ResultJournal(m_player).Has(key[0])) {
        log::Info("[Contest] result {} {} claimed already", result.rankID, result.secondRankID);
        return;
    }
    // Has to come before Settle, which adds the items; the counters would otherwise jump before
    // the pop-up is there.
    if (player::IPlayerPresentation* presentation = m_player.Services().presentation) {
        presentation->SetRewardAutoSync(false); // the pop-up lets the items fly in
    }
    const player::TakeRewards granted = ResultJournal(m_player).Settle(key);
    // Lets OnCaculateResult take up the next result.
    isCaculateResulting = false;
    // With a pop-up the sync stays off and is left to it. Without one it has to come back on here,
    // or the counters would remain held.
    if (!granted.empty() && m_services.showRewards) {
        m_services.showRewards(granted, "MakeupCompetition_Tips6");
    } else if (player::IPlayerPresentation* presentation = m_player.Services().presentation) {
        presentation->SetRewardAutoSync(true);
    }
}

bool SuitGamesCtrl::TakeResultReward(const SuitGamesRankOpenParam& result, std::function<void(int32_t code)> done) {
    ISuitGamesServer* server = Server();
    const int64_t key = player::TakeKey(result.rankID, result.secondRankID);
    // Refuses a second tap while the first claim is on its way. Wherever this method returns
    // false, done is not called.
    if (server == nullptr || ResultJournal(m_player).InFlight(key)) {
        return false;
    }
    log::Info("[Contest] claiming result {} {}", result.rankID, result.secondRankID);
    // The rewards are journalled before the server spends the claim.
    if (!JournalResultReward(result)) {
        return false;
    }
    // The player state outlives its controllers; the reply goes to the one it holds then.
    player::PlayerData* player = &m_player;
    // Ends the hold on the entry without granting it, for the cases where the reply did arrive.
    const auto release = [player, key] {
        const int64_t keys[] = {key};
        ResultJournal(*player).Release(keys);
    };
    server->TakeResultReward(
        result.rankID, result.secondRankID,
        [player, key, done](const std::string& error) {
            log::Warning("[Contest] result claim failed: {}", error);
            const int64_t keys[] = {key};
            ResultJournal(*player).Unanswered(keys); // the request may still arrive
            if (done) {
                // Stands for no answer; after a reply, done gets the server's own code.
                done(-1);
            }
        },
        [player, result, release, done](const ::pb::TakeUserCaculateResultRewardReply& reply) {
            const int32_t code = reply.commonreply().code();
            SuitGamesCtrl* current = Of(*player);
            if (code == 0 && current != nullptr) {
                current->ClaimResultReward(result);
            } else {
                // Reached on a refusal, but also when the server accepted and the player state
                // holds no controller to grant the reward.
                release(); // the next list of results settles it
                if (code != 0 && current != nullptr && current->m_services.showErrCode) {
                    current->m_services.showErrCode(code);
                }
            }
            // Called after the grant, so the caller already sees the new item counts.
            if (done) {
                done(code);
            }
        });
    return true;
}

std::pair<int32_t, int32_t> SuitGamesCtrl::GetRankReward(int32_t rank, float proportion) const {
    std::vector<std::pair<int32_t, int32_t>> rewards = GetRankRewards(rank, proportion);
    // Just the first item of the row, with an item id of 0 for no reward.
    return rewards.empty() ? std::pair<int32_t, int32_t>{0, 0} : rewards.front();
}

bool SuitGamesCtrl::VoteRewardInFlight() const {
    player::TakeJournal journal = VoteJournal(m_player);
    const std::vector<int64_t> keys = journal.Keys();
    // Looks at the vote claims of all seasons, not just the running one.
    return std::any_of(keys.begin(), keys.end(), [&](int64_t key) { return journal.InFlight(key); });
}

bool SuitGamesCtrl::TakeVoteReward(schema::config::ITableRandom& random, std::function<void(bool granted)> done) {
    ISuitGamesServer* server = Server();
    const pb::MatchContest* record = actData();
    // Offline nothing is journalled: the do-nothing server fails every request at once, unsent.
    if (server == nullptr || server->IsOffline() || record == nullptr || VoteRewardInFlight()) {
        return false;
    }
    if (makeupContestConfig == nullptr) {
        log::Error("[SuitGames] vote reward claimed without a season row: nothing drawn");
        return false;
    }
    // A claim needs a full reward's worth of votes: where the row asks for 10, 9 votes stop here
    // and 10 go on.
    if (record->votetimes() < makeupContestConfig->perreward()) {
        return false;
    }
    // The item is drawn on this side and before the journal is touched, so a draw without a result
    // leaves no trace.
    const std::optional<schema::config::ItemCount> pick = schema::config::DrawVoteReward(*makeupContestConfig, random);
    if (!pick) {
        return false;
    }
    // One claim per season in the journal: this one takes the place of one a stop left unsettled (its key
    // too, where an older save wrote it), so the record and a reply never both grant the season's claim.
    player::TakeJournal journal = VoteJournal(m_player);
    int64_t key = record->seasonid();
    std::vector<int64_t> older;
    // Collects the season's claims in both key forms; for season 7, keys 7 and 30064771084 both
    // count.
    for (const int64_t journalled : journal.Keys()) {
        if (ReadVoteTake(journal, journalled).season == record->seasonid()) {
            older.push_back(journalled);
        }
    }
    // A claim whose request may have reached the server: the votes it took are unknown until a record newer
    // than its exchange shows them; a second claim before that could be spent twice and granted once.
    const auto unchecked = std::find_if(older.begin(), older.end(), [&](int64_t journalled) {
        // A key in m_voteClaimsSeenOpen is no longer in doubt: SettleVoteRewards puts it there
        // when a newer record shows the votes were not taken.
        return journal.Doubt(journalled) != player::TakeDoubt::None && !m_voteClaimsSeenOpen.contains(journalled);
    });
    if (unchecked != older.end()) {
        log::Info("[SuitGames] the season's last vote reward claim went unanswered: the next contest record "
                  "settles it before another");
        return false;
    }
    if (!older.empty()) {
        // The new claim goes under the key already journalled, even one in the older form, so the
        // season does not end up with two entries.
        key = older.front();
        older.erase(older.begin());
        journal.Settle({}, older); // an older save's second claim of the season: one is kept
    }
    // What was seen of this key belongs to the previous exchange. If the new one goes unanswered
    // too, a fresh record has to show the claim open before it may be repeated.
    m_voteClaimsSeenOpen.erase(key);
    log::Info("[SuitGames] claiming the vote reward (drawn: item {0} x{1})", pick->itemId, pick->count);
    // The drawn pick is journalled before the server takes the votes. The player state outlives its
    // controllers; the reply goes to the one it holds then.
    player::PlayerData* player = &m_player;
    // The vote count at the claim is stored as the entry's subject text. ReadVoteTake reads it
    // back, and SettleVoteRewards compares it with later records to see whether the votes were
    // taken.
    return player::RunTake(
        [player] { return player; }, player::TakeRoad::ContestVoteReward, player::EItemReason::SuitGames,
        {key, {{pick->itemId, pick->count}}, std::to_string(record->votetimes())},
        [server, player](player::TakeFailed onError, player::TakeAnswered onReply) {
            return server->TakeVoteReward(
                [onError](const std::string& error) {
                    log::Warning("TakeMatchContestRewardRequest  error :{}", error);
                    onError(error);
                },
                [player, onReply](const pb::TakeMatchContestRewardReply& reply) {
                    SuitGamesCtrl* current = Of(*player);
                    const bool accepted = schema::protocol::ReplySucceeded(reply);
                    // A refusal needs a live controller only for its message; onReply below
                    // reports it in either case.
                    if (!accepted && current != nullptr && current->m_services.showErrCode) {
                        current->m_services.showErrCode(schema::protocol::ReplyCode(reply).value_or(-1));
                    }
                    // Comes before onReply on purpose. Applying the record also settles vote
                    // claims, and as this one still counts as in flight, its grant is left to
                    // onReply.
                    if (accepted && current != nullptr && reply.has_matchcontest()) {
                        current->UpdateMatchContestData(&reply.matchcontest()); // leaves the claim in flight
                    }
                    // The server spent the votes: the pick is granted into the player state even when its
                    // controller went (a later season's record could no longer show it spent).
                    onReply(accepted, {});
                });
        },
        [player, done = std::move(done)](std::optional<player::TakeRewards> granted) {
            // Empty when the claim failed or was refused. A missing controller costs only the
            // pop-up, not the items.
            if (granted) {
                if (SuitGamesCtrl* current = Of(*player)) {
                    current->ShowVoteReward(*granted);
                }
            }
            if (done) {
                // Tells whether the reward was granted, not whether it was shown.
                done(granted.has_value());
            }
        });
}

void SuitGamesCtrl::ShowVoteReward(const player::TakeRewards& granted) {
    // The items are in the player state by now; this method deals with their display alone.
    if (player::IPlayerPresentation* presentation = m_player.Services().presentation) {
        presentation->SetRewardAutoSync(false); // the pop-up lets the items fly in
    }
    for (const auto& [id, num] : granted) {
        log::Info("[SuitGames] vote reward: {0} of item {1}", num, id);
    }
    if (!granted.empty() && m_services.showRewards) {
        m_services.showRewards(granted, kVoteRewardTitle);
    } else if (player::IPlayerPresentation* presentation = m_player.Services().presentation) {
        presentation->SetRewardAutoSync(true);
    }
}

void SuitGamesCtrl::SettleVoteRewards(const pb::MatchContest& record) {
    // Runs for each new record, first dropping claims of past seasons and then deciding those left
    // from the record's votes.
    player::TakeJournal journal = VoteJournal(m_player);
    // A claim of a past season that no record settled, in doubt or not: the server keeps one record per player,
    // of the season running, so no record can show it spent any more.
    std::vector<int64_t> past;
    for (const int64_t key : journal.Keys()) {
        // A claim in flight is left alone even if its season has passed, because its own reply
        // will finish it. Claims of the record's own season go on to the check below.
        if (!journal.InFlight(key) && ReadVoteTake(journal, key).season < record.seasonid()) {
            past.push_back(key);
        }
    }
    if (!past.empty()) {
        log::Info("[SuitGames] {0} vote reward claims of a past season dropped", past.size());
        journal.Settle({}, past);
    }
    const player::TakeRewards granted = journal.Resolve([&](int64_t key) {
        const VoteTake take = ReadVoteTake(journal, key);
        // Say the claim was journalled in season 7 at 12 votes and a reward costs 10. A season 7
        // record with 2 votes shows them taken, and the pick is granted; one with 12 or 15 leaves
        // the claim open.
        if (take.season == record.seasonid() && record.votetimes() < take.votes) {
            return player::TakeState::Spent;
        }
        m_voteClaimsSeenOpen.insert(key); // the record is newer than the claim's exchange: not spent
        return player::TakeState::Open;
    });
    // These grants are only logged; no pop-up is shown for a reward settled from a record.
    for (const auto& [id, num] : granted) {
        log::Info("[SuitGames] vote reward: {0} of item {1} (spent while away)", num, id);
    }
}

void SuitGamesCtrl::BuyShopOffer(player::PlayerData& player, const schema::config::ItemCount& goods,
                                 const schema::config::ItemCount& cost) {
    // The goods go in without a save and the price's save carries both. Two separate saves could
    // leave the goods kept and the price unpaid if the game stopped between them.
    const player::Grants grants(player);
    grants.AddItemNoSave(goods.itemId, goods.count, player::EItemReason::SuitGames);
    // The one save of the purchase: the price taken together with the item added above.
    grants.MinusItem(cost.itemId, cost.count, player::EItemReason::SuitGames);
    // Fired by hand for the goods, and only after the price is taken, so listeners see the
    // finished purchase.
    player.FireItemChangeEvent(goods.itemId);
}

} // namespace orvel::social::contest
