/*
 * Runs the timed race of the player against saved rivals. The state is not stored but worked out
 * on demand from the event's window, the gate and settings tables, the clock and the saved race;
 * the tick compares it with the last one seen and does the one-time work of each change. A start
 * fetches the rivals' cards, writes a new race into the save and claims the start reward. Reading
 * the ranking first moves the rivals' scores on, and taking the result removes the rivals, which
 * ends the reward state. Callbacks that may come late check a lifetime token before they touch the
 * controller.
 */
#include "liveops/lightning_rush/LightningRushController.h"

#include "analytics/core/Record.h"
#include "analytics/records/LiveOpsEvents.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/LightningRushTables.h"
#include "schema/player/SaveTime.h"
#include "shell/config/ConfigManager.h"
#include "shell/config/GameUtility.h"

#include <algorithm>
#include <utility>

namespace orvel::liveops::lightning_rush {

namespace cfg = ::Orvel::Match3::Config;
using Rush = cfg::PBKxPlayer::LightningRush;
using schema::config::kLightningRushSeconds;

namespace {

// A server time in the device's sortable local form, as the event records carry it.
std::string LocalText(int64_t unixSeconds) {
    return schema::player::AsLocal(schema::player::FromUnixSeconds(unixSeconds)).ToString("yyyy-MM-dd'T'HH:mm:ss");
}

constexpr int64_t kGameDayOffsetSeconds = 5 * 3600;
constexpr int64_t kDaySeconds = 86400;

ui::RedDotSystem::NotificationModule& RushModule() {
    // Built on first use and then kept until the program ends, so later controllers get the same
    // module.
    static ui::RedDotSystem::NotificationModule module(ui::Activity_ID::ACTIVITY_ID_LIGHTNING_RUSH);
    return module;
}

// Rounds down, where C++ division cuts towards zero: -1 / 86400 is 0 with remainder -1, the signs
// differ, and the result becomes -1. Plain division would give the days on both sides of zero the
// same number.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

// Numbers the days that turn at 05:00 UTC: 18000 gives 0, 104399 still gives 0 and 104400 gives 1.
// The second before the first turn, 17999, gives -1.
int64_t GameDay(int64_t unixSeconds) {
    return FloorDiv(unixSeconds - kGameDayOffsetSeconds, kDaySeconds);
}

// Without a generator in the context the game's shared one is used, so m_random is never null.
LightningRushController::LightningRushController(LightningRushContext context)
    : m_context(context.activity), m_cards(context.cards),
      m_random(context.random != nullptr ? context.random : &shell::GameUtility::Rng()),
      _notificationModule(RushModule()) {}

LightningRushController::~LightningRushController() {
    // Expires the watches held by pending replies and views before the members they would use are
    // destroyed.
    m_lifetime.Reset();
}

LightningRushController* LightningRushController::Of(player::PlayerData& player) {
    return player.Controllers().Get<LightningRushController>(player::FeatureSlot::LightningRushController);
}

// Until this has been called the state stays Unknown, even with a running race in the save.
void LightningRushController::Init(const ::pb::ActivityEntry& activity) {
    m_ActivityData = activity;
}

Rush* LightningRushController::Data() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    // The presence check comes first because mutable_lightningrush would create an empty race
    // record, and a mere query would then change the save.
    return data != nullptr && data->has_lightningrush() ? data->mutable_lightningrush() : nullptr;
}

const Rush* LightningRushController::Data() const {
    const cfg::PBKxPlayer* data = m_context.player.Data();
    return data != nullptr && data->has_lightningrush() ? &data->lightningrush() : nullptr;
}

Rush& LightningRushController::MakeData() {
    // Creates the record when it is missing. The player's data must exist, which both callers
    // check beforehand.
    return *m_context.player.Data()->mutable_lightningrush();
}

int64_t LightningRushController::Now() const {
    return m_context.ServerNowUnix();
}

void LightningRushController::LazySetUp() {
    if (m_ActivityConfig != nullptr) {
        return;
    }
    // Repeated on each query while the gate row is missing (tables may arrive later).
    if (const auto* gates = m_context.configs.Get<cfg::PBEventOverallConfig>()) {
        const auto it = gates->configs().find(kActivityId);
        // Points into the table's map and owns nothing, so it holds only as long as the config
        // manager keeps that table.
        m_ActivityConfig = it != gates->configs().end() ? &it->second : nullptr;
    }
    if (const auto* table = m_context.configs.Get<cfg::PBEVlightningRushConfig>()) {
        m_LightningRushConfig = schema::config::LightningRushSettings(*table);
    }
}

// ===== state and tick =====

ELightningRushState LightningRushController::GetState() {
    // The order of the checks is the rule here: a running race, then an open result, then the
    // window and the level, and last whether today's race is still to come.
    LazySetUp();
    // Being offline matters only before a first state is known. After that the state goes on from
    // the data at hand, so a lost connection does not hide a running race.
    if (m_LastState == ELightningRushState::Unknown && m_context.Server().IsOffline()) {
        return ELightningRushState::Unknown;
    }
    if (!m_ActivityData || m_ActivityConfig == nullptr || m_LightningRushConfig == nullptr) {
        return ELightningRushState::Unknown;
    }
    const int64_t now = Now();
    const Rush* data = Data();
    // A running race and an undismissed result outlast the window and the gate.
    if (data != nullptr && data->has_start_time()) {
        // Strictly less: at exactly kLightningRushSeconds after the start the race is over.
        if (now - data->start_time().seconds() < kLightningRushSeconds) {
            return ELightningRushState::Start;
        }
        // A query with a side effect: the first one after the race's end sets the reminder, and
        // the check keeps later ones from setting it again.
        if (!_notificationModule.EndReminder()) {
            _notificationModule.SetEndReminder(true);
        }
        // Saved rivals mean the result has not been taken yet, since taking or resetting it clears
        // them.
        if (!data->robots().empty()) {
            return ELightningRushState::Reward;
        }
    }
    // Both ends belong to the window: at now == etime the event is still open.
    if (now < m_ActivityData->stime() || now > m_ActivityData->etime()) {
        return ELightningRushState::Closed;
    }
    if (m_context.player.Level() < m_ActivityConfig->level()) {
        return ELightningRushState::Closed;
    }
    if (data == nullptr || !data->has_start_time()) {
        return ELightningRushState::Unstart;
    }
    // One race per game day. A race begun at 04:00 UTC, once over and dismissed, allows the next
    // from 05:00 the same morning; one begun at 06:00 allows it only from 05:00 the next day.
    return GameDay(now) > GameDay(data->start_time().seconds()) ? ELightningRushState::Unstart
                                                                : ELightningRushState::Finish;
}

void LightningRushController::OnUpdate() {
    if (m_context.player.Data() == nullptr) {
        return;
    }
    const ELightningRushState state = GetState();
    // Everything below runs once per change, not once per tick.
    if (state == m_LastState) {
        return;
    }
    if (state == ELightningRushState::Unstart) {
        Rush& data = MakeData();
        // The flag is in the save, so a restart during Unstart neither posts the record nor offers
        // the start panel again. The end of a race clears it for the next round.
        if (!data.first_open()) {
            data.set_first_open(true);
            m_context.player.Save(false);
            if (m_ActivityData) {
                analytics::PostRecord(analytics::kLightningRustStartEvent,
                                      {kActivityId, m_ActivityData->version(), LocalText(Now())});
            }
            std::weak_ptr<const void> alive = m_lifetime.Watch();
            m_context.Screens().RegisterView(ui::ViewSourceType::LightningRust, ui::ViewType::ActivityOpen,
                                             [this, alive] {
                                                 // The view may get its turn much later. By then the
                                                 // controller can be gone or the race begun, so both
                                                 // are asked again before the panel is pushed.
                                                 if (!alive.expired() && GetState() == ELightningRushState::Unstart) {
                                                     m_context.Screens().Push("UILightningRushStart");
                                                 }
                                             });
        }
    }
    Rush* data = Data();
    // Saved as well, so a result left open over a restart is not reported twice. OnCards clears
    // the flag for the next race.
    if (state == ELightningRushState::Reward && data != nullptr && !data->has_event_end()) {
        data->set_has_event_end(true);
        data->set_first_open(false);
        m_context.player.Save(false);
        if (data->has_start_time()) {
            // Brings the rivals' scores up to date before the winner is decided, and the record
            // below uses the same rows. The settings read after it cannot be null, as GetState
            // gives Reward only when they are loaded.
            const auto& rows = GetRankData();
            const bool first = !rows.empty() && rows.front().base().userid() == m_context.player.UserId();
            _notificationModule.SetRewardReminder(m_LightningRushConfig->reward_size());
            PostEnd(*data, rows);
            // Only a first place queues the ranking panel by itself.
            if (first) {
                std::weak_ptr<const void> alive = m_lifetime.Watch();
                m_context.Screens().RegisterView(
                    ui::ViewSourceType::LightningRust, ui::ViewType::ActivityCaculate, [this, alive] {
                        if (!alive.expired() && GetState() == ELightningRushState::Reward) {
                            m_context.Screens().Push("UILightningRushRank");
                        }
                    });
            }
        }
    }
    platform::log::Info("[LightningRush] state {} -> {}", static_cast<int32_t>(m_LastState),
                        static_cast<int32_t>(state));
    // Set after the work above but before the event, so a listener that asks for the remaining
    // time already gets the new state's answer.
    m_LastState = state;
    OnStateChanged.Invoke(state);
}

void LightningRushController::PostEnd(const Rush& data, const std::vector<::pb::PackRankData>& rows) {
    int32_t rank = 0;
    // Counts the rows ahead of the player: found at index 2, she is reported as rank 3 through the
    // + 1 below.
    while (rank < static_cast<int32_t>(rows.size()) && rows[rank].base().userid() != m_context.player.UserId()) {
        ++rank;
    }
    std::vector<analytics::FieldValue> values{kActivityId,        data.version(), LocalText(data.start_time().seconds()),
                                              data.player_type(), rank + 1,       data.score()};
    for (int i = 0; i < 4; ++i) {
        // The record has four rival columns whatever the race had: two rivals with 12 and 7 give
        // 12, 7, 0, 0.
        values.emplace_back(i < data.robots_size() ? data.robots(i).score() : 0);
    }
    analytics::PostRecord(analytics::kLightningRustPlayerEndEvent, std::move(values));
}

// ===== starting a race =====

const cfg::PBEVlightningRushMatchItem* LightningRushController::GetRobotMatchConfig() {
    // The line-up depends on how far the player is, taken from her level and the number of main
    // levels. Null while the table is missing.
    const auto* table = m_context.configs.Get<cfg::PBEVlightningRushMatch>();
    if (table == nullptr) {
        return nullptr;
    }
    return schema::config::LightningRushLineUp(
        *table, schema::config::LightningRushProgress(m_context.player.Level(),
                                                      m_context.configs.GetLevelCount(shell::ELevelType::Main)));
}

std::vector<int32_t> LightningRushController::GetRobotTypes(int32_t& playerType) {
    // Set before the early return, so the caller has a defined type even without a line-up, when
    // the list is empty.
    playerType = 0;
    const cfg::PBEVlightningRushMatchItem* lineUp = GetRobotMatchConfig();
    if (lineUp == nullptr) {
        return {};
    }
    playerType = lineUp->playertype();
    return schema::config::LightningRushRivalTypes(*lineUp, *m_random);
}

// Reports through done, at once for a refused start and otherwise when the cards arrive or fail.
// Nothing is written to the save before the cards are there, so a failed request leaves the old
// race as it was.
void LightningRushController::FireStart(std::function<void(bool started)> done) {
    LazySetUp();
    if (m_context.Server().IsOffline()) {
        m_context.Screens().PromptOffline();
        done(false);
        return;
    }
    if (m_starting || m_context.player.Data() == nullptr) {
        done(false); // one start on its way at a time
        return;
    }
    int32_t playerType = 0;
    std::vector<int32_t> types = GetRobotTypes(playerType);
    if (m_cards == nullptr) {
        done(false);
        return;
    }
    // Set before the request: if an answer came inside the call, setting it afterwards would block
    // later starts for good.
    m_starting = true;
    // Both the reply and the error callback need done, so they share one function object.
    auto shared = std::make_shared<std::function<void(bool)>>(std::move(done));
    std::weak_ptr<const void> alive = m_lifetime.Watch();
    m_cards->GetRobotCards(
        types,
        [this, alive, shared, types, playerType](const ::pb::GetSimpleUserDataByRangeReply& reply) {
            // Tested before anything else, because this must not be used once the controller is
            // gone.
            if (alive.expired()) {
                return;
            }
            // Cleared ahead of the code check, so a refused reply also leaves the way open for
            // another try.
            m_starting = false;
            if (reply.commonreply().code() != 0) {
                if (m_cards != nullptr) {
                    m_cards->ShowErrCode(reply.commonreply().code());
                }
                (*shared)(false);
                return;
            }
            OnCards(types, playerType, reply);
            (*shared)(true);
        },
        [this, alive, shared](std::string_view error) {
            if (alive.expired()) {
                return;
            }
            m_starting = false;
            platform::log::Info("[LightningRush] the rival cards did not come: {}", error);
            (*shared)(false);
        });
}

void LightningRushController::OnCards(const std::vector<int32_t>& types, int32_t playerType,
                                      const ::pb::GetSimpleUserDataByRangeReply& reply) {
    if (m_context.player.Data() == nullptr) {
        return;
    }
    Rush& data = MakeData();
    const int32_t version = m_ActivityData ? m_ActivityData->version() : 0;
    // The count of starts belongs to one version of the event. With 3 starts saved under another
    // version it goes to 0 here and to 1 below.
    if (data.version() != version) {
        data.set_start_times(0);
    }
    _notificationModule.SetOpenReminder(true);
    const int64_t now = Now();
    data.set_player_type(playerType);
    data.mutable_start_time()->set_seconds(now);
    data.set_start_times(data.start_times() + 1);
    data.set_score(0);
    data.set_version(version);
    // Score, end flag and rivals of the last race all go, or the new race would begin with old
    // points or have its end passed over.
    data.set_has_event_end(false);
    data.clear_robots();
    // Types and cards belong together by index, and the shorter list sets the end. With types 2,
    // 1, 3 and the second card left out, the rivals saved have types 2 and 3.
    for (size_t i = 0; i < types.size() && i < static_cast<size_t>(reply.usercard_size()); ++i) {
        const ::pb::SimpleUser& card = reply.usercard(static_cast<int>(i));
        // Each rival once: a card the reply repeats (a server with fewer players than rivals) or the
        // player's own would be a second row of the same player, and its card button the first one's.
        const bool repeated = card.accountid() == m_context.player.UserId() ||
                              std::any_of(data.robots().begin(), data.robots().end(), [&card](const Rush::Robot& r) {
                                  return r.account_id() == card.accountid();
                              });
        if (repeated) {
            platform::log::Info("[LightningRush] rival card {} repeated: left out", card.accountid());
            continue;
        }
        Rush::Robot& robot = *data.add_robots();
        robot.set_type(types[i]);
        robot.set_score(0);
        robot.set_head_url(card.headurl());
        robot.set_name(card.name());
        robot.set_account_id(card.accountid());
        // The race's start is the point from which the rival's score is first moved on.
        robot.mutable_update_time()->set_seconds(now);
        *robot.mutable_user() = card;
    }
    // The started race and its start reward are one save.
    const std::vector<std::pair<int32_t, int32_t>> rewards =
        m_LightningRushConfig != nullptr
            ? schema::config::ItemPairs(schema::config::LightningRushRewards(m_LightningRushConfig->startreward(),
                                                                             m_LightningRushConfig->startrewardnum()))
            : std::vector<std::pair<int32_t, int32_t>>{};
    // Called with an empty list too when the settings are missing, since this method makes no save
    // call of its own.
    m_context.ClaimReward(rewards, player::EItemReason::LightningRush, "UI_activity_lightningRush_startReward",
                          [] {});
    analytics::PostRecord(analytics::kLightningRustPlayerStartEvent,
                          {kActivityId, data.version(), LocalText(now), data.player_type(), data.start_times()});
}

// ===== the ranking =====

void LightningRushController::UpdateRobotScore() {
    // Moves each rival on from where the last call left it. The score and the time of the last
    // chance go in and are both written back, so the next call does not count the same stretch
    // again. Without a race or the rival table nothing changes.
    Rush* data = Data();
    const auto* robots = m_context.configs.Get<cfg::PBEVlightningRushRobot>();
    if (data == nullptr || !data->has_start_time() || robots == nullptr) {
        return;
    }
    const int64_t start = data->start_time().seconds();
    const int64_t now = Now();
    for (Rush::Robot& robot : *data->mutable_robots()) {
        schema::config::RivalScore rival{.score = robot.score(), .lastChanceUnix = robot.update_time().seconds()};
        schema::config::AdvanceRival(*robots, robot.type(), rival, start, now, *m_random);
        robot.set_score(rival.score);
        robot.mutable_update_time()->set_seconds(rival.lastChanceUnix);
    }
    m_context.player.Save(false);
}

// Returns a member that the next call fills and sorts anew, so a caller who needs the rows for
// longer must copy them. Four rivals give five rows.
const std::vector<::pb::PackRankData>& LightningRushController::GetRankData() {
    if (const Rush* data = Data()) {
        UpdateRobotScore();
        m_RankList.resize(static_cast<size_t>(data->robots_size()) + 1);
        ::pb::BaseRankData& self = *m_RankList[0].mutable_base();
        self.set_score(data->score());
        self.set_userid(m_context.player.UserId());
        self.set_name(m_context.player.UserName());
        // The last sort may have left a rival's row at index 0, so the picture address it carried
        // has to be cleared. The other fields are overwritten for the same reason.
        self.clear_headurl();
        m_RankList[0].set_otherdata(m_context.player.Data()->avatar_data());
        for (int i = 0; i < data->robots_size(); ++i) {
            const Rush::Robot& robot = data->robots(i);
            ::pb::PackRankData& row = m_RankList[static_cast<size_t>(i) + 1];
            row.mutable_base()->set_score(robot.score());
            row.mutable_base()->set_userid(robot.account_id());
            row.mutable_base()->set_name(robot.name());
            row.mutable_base()->set_headurl(robot.head_url());
            row.set_otherdata(robot.user().avatar());
        }
    }
    // Equal scores keep their order: the player ahead of the rivals, the rivals as saved.
    std::stable_sort(
        m_RankList.begin(), m_RankList.end(),
        [](const ::pb::PackRankData& x, const ::pb::PackRankData& y) { return x.base().score() > y.base().score(); });
    // With the player and a rival both at 30 and another rival at 50, the order is 50, the player,
    // then the rival at 30.
    return m_RankList;
}

const ::pb::SimpleUser* LightningRushController::GetRobotUser(std::string_view accountId) const {
    if (const Rush* data = Data()) {
        for (const Rush::Robot& robot : data->robots()) {
            if (robot.account_id() == accountId) {
                // Points into the save: the card is gone once the rivals are cleared or a new race
                // starts.
                return &robot.user();
            }
        }
    }
    return nullptr;
}

void LightningRushController::ResetRewardState() {
    if (Rush* data = Data()) {
        // Without rivals GetState no longer gives Reward. The start time stays, so the rest of the
        // game day counts as Finish while the event is open.
        data->clear_robots();
        m_context.player.Save(false);
    }
}

bool LightningRushController::TakeResult() {
    Rush* data = Data();
    // This check also guards the one below, as all_of over no rivals is true and would make a
    // taken result a first place again.
    if (data == nullptr || data->robots().empty()) {
        return false; // no result, or taken already
    }
    // First place as the board sorts it: ties keep the player ahead.
    const bool first = std::all_of(data->robots().begin(), data->robots().end(),
                                   [data](const Rush::Robot& robot) { return robot.score() <= data->score(); });
    LazySetUp();
    std::vector<std::pair<int32_t, int32_t>> rewards;
    if (first && m_LightningRushConfig != nullptr) {
        rewards = schema::config::ItemPairs(
            schema::config::LightningRushRewards(m_LightningRushConfig->reward(), m_LightningRushConfig->num()));
    }
    // A lost race is claimed too, with no items, because the callback here is what removes the
    // rivals and closes the result. first was worked out earlier, while they were still there.
    m_context.ClaimReward(rewards, player::EItemReason::LightningRush, "UI_lightningRushReward",
                          [data] { data->clear_robots(); });
    return first;
}

// ===== points and time =====

int32_t LightningRushController::GetRate(int32_t levelMode) {
    LazySetUp();
    const bool doubled = m_context.player.HaveCurItemLimit(kDoublePointsItem) != nullptr;
    // Without settings the mode has no say: one point, or two while the doubling item runs.
    if (m_LightningRushConfig == nullptr) {
        return doubled ? 2 : 1;
    }
    return schema::config::LightningRushPointRate(*m_LightningRushConfig, levelMode, doubled);
}

void LightningRushController::AddScore(int32_t score) {
    Rush* data = Data();
    // Zero and negative points are dropped, so the score cannot fall and no needless save is made.
    if (score <= 0 || data == nullptr) {
        return;
    }
    data->set_score(data->score() + score);
    m_context.player.Save(false);
}

platform::TimeSpan LightningRushController::GetSurplusTime() const {
    const Rush* data = Data();
    if (!m_ActivityData || data == nullptr) {
        return platform::TimeSpan::Zero();
    }
    // The last state the tick saw: a const read cannot run the lazy set-up.
    int64_t left = 0;
    // Before a race this is the time to the event's end, during one the time to the race's end.
    // Other states leave zero.
    if (m_LastState == ELightningRushState::Unstart) {
        left = m_ActivityData->etime() - Now();
    } else if (m_LastState == ELightningRushState::Start && data->has_start_time()) {
        left = data->start_time().seconds() + kLightningRushSeconds - Now();
    }
    // The tick may lag behind the clock, which can make the difference negative; that is shown as
    // zero.
    return left > 0 ? platform::TimeSpan::FromSeconds(static_cast<double>(left)) : platform::TimeSpan::Zero();
}

void LightningRushController::GetReward(std::vector<int32_t>& itemTypes, std::vector<int32_t>& itemNums) {
    LazySetUp();
    // Emptied before the settings check, so a caller gets two empty lists and not the contents of
    // an earlier call. Otherwise entry i of one list belongs to entry i of the other.
    itemTypes.clear();
    itemNums.clear();
    if (m_LightningRushConfig == nullptr) {
        return;
    }
    itemTypes.assign(m_LightningRushConfig->reward().begin(), m_LightningRushConfig->reward().end());
    itemNums.assign(m_LightningRushConfig->num().begin(), m_LightningRushConfig->num().end());
}

} // namespace orvel::liveops::lightning_rush
