/*
 * Runs the player's own live room: daily bookkeeping, the theme of the day, outfit bonuses,
 * robberies in both directions, and collecting coins. Server replies are applied to the room
 * record first, and the save is changed after that when the record accepts them. Coins that a
 * request may earn are written to a journal before the request goes out, then settled by the
 * answer or resolved by a later room record. Requests outlive calls, so their callbacks reach the
 * controller through a weak handle and do nothing to it once it is gone. PreGetLiveData prepares
 * the save and fetches the room that most other steps rely on.
 */
#include "social/live_room/PlayerLiveCtrl.h"

#include "platform/core/Log.h"
#include "player/FeatureControllers.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "player/TakeJournal.h"
#include "schema/config/LiveRoomTables.h"
#include "schema/config/MakeUpTables.h"
#include "schema/player/LiveRoomRecord.h"
#include "schema/player/SaveTime.h"
#include "schema/protocol/ReplyStatus.h"
#include "shell/config/ConfigManager.h"
#include "social/live_room/UIPlayerLiveThemePanel.h"

#include <algorithm>
#include <exception>

namespace orvel::social::live_room {

namespace {

namespace log = platform::log;
namespace record = schema::player;

// Both limits are compared with a strict "greater than" in CheckPlayerRobed, so exactly 30 or 600
// seconds does not fire yet.
constexpr float kStayTriggerSeconds = 30.0f;
constexpr float kPlayTriggerSeconds = 600.0f;
constexpr int kRobReminderHours = 3;
constexpr int kFullReminderHours = 12;

// The reply's code; a reply without its status counts as refused (-1).
int32_t ReplyCode(const google::protobuf::Message& reply) {
    return schema::protocol::ReplyCode(reply).value_or(-1);
}

} // namespace

// m_alive is a shared cell holding this object's address, and request callbacks keep weak
// references to it. Config tables are optional: a missing one leaves its pointer null, and the
// methods below check for that. suitThemeItems points into the theme table and owns nothing, so it
// is valid only as long as that table is.
PlayerLiveCtrl::PlayerLiveCtrl(player::PlayerData& player, PlayerLiveServices services)
    : defaultCloths(std::begin(record::kLiveDefaultCloths), std::end(record::kLiveDefaultCloths)), m_player(player),
      m_services(std::move(services)), m_alive(std::make_shared<PlayerLiveCtrl*>(this)) {
    if (shell::ConfigManager* configs = m_services.configs) {
        if (const auto* table = configs->Get<cfg::FarmingReward>()) {
            liveRewardConfig = schema::config::LiveRoomSettings(*table);
        }
        if (const auto* table = configs->Get<cfg::FullReward>()) {
            rewardConfig = schema::config::LiveRoomExtraGifts(*table);
        }
        if ((m_themes = configs->Get<cfg::SuitTheme>()) != nullptr) {
            for (const auto& entry : m_themes->configs()) {
                suitThemeItems.push_back(&entry.value());
            }
        }
    }
}

// Emptying the cell covers a callback that has already locked it: the lock alone would still
// succeed, which is why callbacks test the inner pointer as well.
PlayerLiveCtrl::~PlayerLiveCtrl() {
    *m_alive = nullptr;
}

PlayerLiveCtrl* PlayerLiveCtrl::Of(player::PlayerData& player) {
    return player.Controllers().Get<PlayerLiveCtrl>(player::FeatureSlot::PlayerLiveCtrl);
}

const cfg::SuitThemeItem* PlayerLiveCtrl::FindTheme(int32_t id) const {
    return m_themes != nullptr ? schema::config::FindSuitTheme(*m_themes, id) : nullptr;
}

// ---- clocks and buffs ----

int64_t PlayerLiveCtrl::NowUnix() const {
    // Server time wins once it is known; a value below 1 means it is not, and the device's UTC
    // clock stands in. Day changes, reminders and journal keys in this class are all based on this
    // one clock.
    const int64_t server = m_player.SeverTimeNow();
    return server >= 1 ? server : record::ToUnixSeconds(m_player.UtcNow());
}

platform::DateTime PlayerLiveCtrl::NowUtc() const {
    return record::FromUnixSeconds(NowUnix());
}

int32_t PlayerLiveCtrl::buffType() const {
    const pb::LiveStream* room = playerLiveRoomData();
    return room != nullptr ? static_cast<int32_t>(schema::protocol::ActiveLiveBuff(*room, NowUnix())) : 0;
}

// ---- helpers ----

bool PlayerLiveCtrl::SaveHasLiveData() const {
    const cfg::PBKxPlayer* save = m_player.Data();
    return save != nullptr && save->has_livedata();
}

// The connection is looked up on every use and may be null at any time, so callers test the result
// and do not store it.
ILiveRoomServer* PlayerLiveCtrl::Server() const {
    return m_services.server ? m_services.server() : nullptr;
}

void PlayerLiveCtrl::SaveAndUpload() {
    m_player.SaveAndUpload();
}

void PlayerLiveCtrl::ShowErrCode(int32_t code) const {
    if (m_services.showErrCode) {
        m_services.showErrCode(code);
    }
}

// ---- daily bookkeeping ----

void PlayerLiveCtrl::HandleVersionData() {
    // The bookkeeping runs once per time the flag is raised, although PreGetLiveData calls here on
    // each fetch.
    if (!m_versionDataDirty) {
        return;
    }
    m_versionDataDirty = false;
    cfg::PBKxPlayer* save = m_player.Data();
    if (save == nullptr) {
        log::Warning("[Live] no save: the daily bookkeeping is skipped");
        return;
    }
    const platform::DateTime now = NowUtc();
    // Every step's change goes into one save.
    bool changed = record::InitLiveData(*save, schema::config::InitialLiveCoins(liveRewardConfig), now);
    // An empty outfit list is filled from the look the player has on, then announced through
    // uploadLiveLook if that hook is set.
    if (save->livedata().livemakeupitems().empty()) {
        // The room starts from the look she wears, never from items she does not hold.
        for (const int32_t item : m_player.PlaceLook({})) {
            save->mutable_livedata()->add_livemakeupitems(item);
        }
        if (m_services.uploadLiveLook) {
            m_services.uploadLiveLook();
        }
        changed = true;
    }
    // The reset stands on the left of the "or" on purpose: with the operands swapped, an earlier
    // change would short-circuit it and the new day would not be started.
    changed = record::ResetLiveDayIfNew(*save, now) || changed;
    // A missing login time is stamped without a save of its own; the next save carries it.
    if (record::CheckLiveAway(*save, now)) {
        // Remembered for CheckPlayerRobed, where an absence can fire a robbery while the room
        // still has space for coins.
        loginOutOver = true;
        changed = true;
    }
    if (changed) {
        SaveAndUpload();
    }
    TryNotification(now);
}

void PlayerLiveCtrl::TryNotification(platform::DateTime now) {
    // Cancelling first leaves a single pending reminder under this id, moved to three hours from
    // now: bookkeeping at 10:00 sets it for 13:00. A failure of the notification hooks is logged
    // and swallowed so that it cannot interrupt entering the room.
    try {
        if (m_services.cancel) {
            m_services.cancel(kRobNotificationId);
        }
        if (m_services.schedule) {
            m_services.schedule(kRobNotificationId, m_player.GetLocalize("Notification_Live_Title_2", "Looter Alert!"),
                                m_player.GetLocalize("Notification_Live_Content_2", "Start"),
                                now.AddHours(kRobReminderHours));
        }
    } catch (const std::exception& e) {
        log::Warning("[Live] notification {} not scheduled: {}", kRobNotificationId, e.what());
    }
}

// Called after each applied collection, so the reminder moves to twelve hours after the latest
// one.
void PlayerLiveCtrl::TryFullNotification() {
    try {
        if (m_services.cancel) {
            m_services.cancel(kFullNotificationId);
        }
        if (m_services.schedule) {
            m_services.schedule(kFullNotificationId, m_player.GetLocalize("Notification_Live_Title_1", "Token-full!"),
                                m_player.GetLocalize("Notification_Live_Content_1", "Start"),
                                NowUtc().AddHours(kFullReminderHours));
        }
    } catch (const std::exception& e) {
        log::Warning("[Live] notification {} not scheduled: {}", kFullNotificationId, e.what());
    }
}

// ---- unlocks ----

bool PlayerLiveCtrl::IsUnlock() const {
    // Without the settings table the room counts as locked.
    if (liveRewardConfig == nullptr) {
        return false;
    }
    return schema::config::LiveRoomUnlocked(*liveRewardConfig, TaskCompletedTest(), m_player.Level());
}

bool PlayerLiveCtrl::IsUnLockRoam() const {
    return schema::config::LiveRoomVisitingUnlocked(liveRewardConfig, TaskCompletedTest(), m_player.Level());
}

// On false both outputs keep the values the caller gave them, so they must not be read then.
bool PlayerLiveCtrl::UnlockConfig(int32_t& levelId, int32_t& taskId) const {
    if (liveRewardConfig == nullptr) {
        return false;
    }
    levelId = liveRewardConfig->levelid();
    taskId = liveRewardConfig->taskid();
    return true;
}

std::function<bool(int32_t)> PlayerLiveCtrl::TaskCompletedTest() const {
    // The returned test captures this controller and must not outlive it. Without a taskCompleted
    // hook no task counts as done.
    return [this](int32_t taskId) { return m_services.taskCompleted && m_services.taskCompleted(taskId); };
}

// ---- entering and the theme of the day ----

void PlayerLiveCtrl::StartLive() {
    ILiveRoomServer* server = Server();
    // Entry needs a live connection, since the theme is asked before the room opens. A missing
    // server and an offline one get the same prompt.
    if (server == nullptr || server->IsOffline()) {
        if (m_services.promptOffline) {
            m_services.promptOffline();
        }
        return;
    }
    TryPopThemePanel([this] { EnterLiveRoom(); });
}

void PlayerLiveCtrl::TryPopThemePanel(std::function<void()> callback) {
    // While a theme request is out, a further call is ignored together with its callback. Two
    // quick taps on the entry therefore open the room once.
    if (m_requestPve) {
        return;
    }
    ILiveRoomServer* server = Server();
    if (server == nullptr) {
        log::Warning("[Live] no connection: the theme of the day is not asked");
        // The callback is what opens the room, so it runs even when no theme can be asked.
        if (callback) {
            callback();
        }
        return;
    }
    m_requestPve = true;
    std::weak_ptr<PlayerLiveCtrl*> alive = m_alive;
    // Both answer handlers need the same callback, yet one of them will use it. Sharing it lets
    // the reply handler move it out without copying what it captured.
    auto done = std::make_shared<std::function<void()>>(std::move(callback));
    (void)server->GetTheme(
        [alive, done](const std::string& error) {
            auto self = alive.lock();
            if (!self || *self == nullptr || !(*self)->m_requestPve) {
                return;
            }
            if (*done) {
                (*done)();
            }
            log::Warning("GetEveryDaySuitThemeRequest  error :{}", error);
            (*self)->m_requestPve = false;
        },
        [alive, done](const pb::GetEveryDaySuitThemeReply& reply) {
            auto self = alive.lock();
            if (!self || *self == nullptr) {
                return;
            }
            PlayerLiveCtrl& live = **self;
            // Cleared before the callback runs, so a callback that asks for the theme again is not
            // turned away by this finished request.
            live.m_requestPve = false;
            const int32_t code = ReplyCode(reply);
            // A refusal does not block entry: the callback runs first and the code is shown
            // afterwards, on top of whatever it opened.
            if (code != 0) {
                if (*done) {
                    (*done)();
                }
                live.ShowErrCode(code);
                return;
            }
            live.themeId = reply.themeid();
            live.OnThemeKnown(std::move(*done));
        });
}

void PlayerLiveCtrl::OnThemeKnown(std::function<void()> callback) {
    cfg::PBKxPlayer* save = m_player.Data();
    const platform::DateTime now = NowUtc();
    // When no theme is due, or there is no live data to record it in, the callback runs directly
    // and no panel appears.
    if (save == nullptr || !save->has_livedata() || !record::IsLiveThemeDue(*save, now)) {
        if (callback) {
            callback();
        }
        return;
    }
    // With a panel hook the callback travels inside the open parameter and is not run here;
    // continuing is then up to the theme panel. Without the hook it runs at once, so the player
    // still gets in.
    if (m_services.push) {
        m_services.push(kThemePanel,
                        callback ? std::any(UIPlayerLiveThemePanel::OpenParam{std::move(callback)}) : std::any());
    } else if (callback) {
        callback();
    }
    // Recorded and saved right away, so the due test above sends a later entry straight to its
    // callback.
    record::MarkLiveThemeShown(*save, now);
    SaveAndUpload();
}

// A quiet variant of TryPopThemePanel: it stores the theme id that outfit ratings use, but opens
// no panel and leaves m_requestPve alone. A failed or refused answer keeps the id known so far.
void PlayerLiveCtrl::RequestThemeData() {
    ILiveRoomServer* server = Server();
    if (server == nullptr) {
        return;
    }
    std::weak_ptr<PlayerLiveCtrl*> alive = m_alive;
    (void)server->GetTheme(
        [](const std::string& error) { log::Warning("GetEveryDaySuitThemeRequest  error :{}", error); },
        [alive](const pb::GetEveryDaySuitThemeReply& reply) {
            auto self = alive.lock();
            if (self && *self != nullptr && ReplyCode(reply) == 0) {
                (*self)->themeId = reply.themeid();
            }
        });
}

void PlayerLiveCtrl::EnterLiveRoom() {
    if (m_services.push) {
        m_services.push(kLivePanel, {});
    }
}

// ---- outfit rating ----

std::pair<int32_t, int32_t> PlayerLiveCtrl::GetPlayerMakeUpSuit(const std::vector<int32_t>& items) const {
    // Gives the suit id and its buff level, or {0, 0} when the tables are missing or the items
    // form no suit. The level depends on themeId, so the same outfit may rate differently once the
    // theme reply has arrived.
    const cfg::PBKxMakeUpSuits* suits = m_services.configs ? m_services.configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::SuitWorn(*suits, items) : nullptr;
    if (suit == nullptr) {
        return {0, 0};
    }
    return {suit->id(),
            schema::config::LiveRoomBuffLevel(true, suit->rare(), schema::config::SuitFitsTheme(*suit, themeId))};
}

int32_t PlayerLiveCtrl::SuitSpeedBonus(int32_t suitId) const {
    const cfg::PBKxMakeUpSuits* suits = m_services.configs ? m_services.configs->Get<cfg::PBKxMakeUpSuits>() : nullptr;
    const cfg::PBKxMakeUpSuit* suit = suits != nullptr ? schema::config::FindSuit(*suits, suitId) : nullptr;
    // An unknown suit or missing settings mean no bonus, not an error; callers can show the 0 as
    // it is.
    if (suit == nullptr || liveRewardConfig == nullptr) {
        return 0;
    }
    return schema::config::LiveRoomSpeedBonus(*liveRewardConfig, false, schema::config::SuitFitsTheme(*suit, themeId),
                                              suit->rare());
}

std::vector<int32_t> PlayerLiveCtrl::LiveOutfit() const {
    const cfg::PBKxPlayer* save = m_player.Data();
    // Without a save the default clothes are returned. Otherwise the saved items go through
    // PlaceLook, the same call HandleVersionData uses to take the current look.
    if (save == nullptr) {
        return defaultCloths;
    }
    const auto& items = save->livedata().livemakeupitems();
    return m_player.PlaceLook(std::vector<int32_t>(items.begin(), items.end()));
}

// ---- the tick and robberies ----

void PlayerLiveCtrl::OnUpdate() {
    const cfg::PBKxPlayer* save = m_player.Data();
    // Once the day's limit of triggered robberies is reached, neither timer advances, so play time
    // beyond it does not count toward a trigger.
    if (save != nullptr && save->livedata().robedtimes() >= record::kMaxTriggerRobberiesPerDay) {
        return;
    }
    const float delta = m_services.frameSeconds ? m_services.frameSeconds() : 0.0f;
    // Two clocks run from the same frame time: timer spaces the checks and restarts after each
    // one, while playGameTimer keeps adding up and is handed to the play-time trigger.
    timer += delta;
    playGameTimer += delta;
    if (timer > kRobbedCheckSeconds) {
        CheckPlayerRobed();
        timer = 0;
    }
}

// robType carries a fired robbery from one check to the next: negative means nothing is owed, zero
// or more means the trigger is counted but the server has not accepted its report.
// m_robbedReportOut holds back a second report while one is still unanswered.
void PlayerLiveCtrl::CheckPlayerRobed() {
    cfg::PBKxPlayer* save = m_player.Data();
    const pb::LiveStream* room = playerLiveRoomData();
    if (save == nullptr || !save->has_livedata() || room == nullptr || m_robbedReportOut) {
        return;
    }
    if (robType >= 0) {
        DoRobSelf(); // the trigger was counted when it fired: only its report is still owed
        return;
    }
    // A room at 40 of 50 qualifies after an absence; one at 50 of 50 does not.
    const bool awayAndNotFull = loginOutOver && room->score() < room->maxscore();
    const std::optional<int32_t> fired =
        record::CheckLiveRobTriggers(*save, {.stayedOver30Seconds = LivingRoomTimer > kStayTriggerSeconds,
                                             .playedOver600Seconds = playGameTimer > kPlayTriggerSeconds,
                                             .awayAndRoomNotFull = awayAndNotFull,
                                             .roomMaxScore = room->maxscore(),
                                             .roamUnlocked = IsUnLockRoam()});
    if (!fired) {
        return;
    }
    // The absence is used up only by the trigger it causes. If a different trigger fires, the flag
    // stays set for a later check.
    if (awayAndNotFull && *fired == 4) {
        loginOutOver = false;
    }
    // Set before the report is sent: OnRobbed resets it, and an answer arriving during the call
    // would otherwise be overwritten and reported twice. The save afterwards keeps the counted
    // trigger even when there is no connection.
    robType = *fired;
    DoRobSelf();
    SaveAndUpload();
}

void PlayerLiveCtrl::DoRobSelf() {
    ILiveRoomServer* server = Server();
    if (server == nullptr) {
        return;
    }
    std::weak_ptr<PlayerLiveCtrl*> alive = m_alive;
    m_robbedReportOut = true;
    // Shared by both answers: it lifts the block on new reports and returns the controller, or
    // null if it is gone. After a failure robType stays set, so the next check sends the report
    // again.
    const auto settled = [alive] {
        auto self = alive.lock();
        PlayerLiveCtrl* live = self ? *self : nullptr;
        if (live != nullptr) {
            live->m_robbedReportOut = false;
        }
        return live;
    };
    (void)server->ReportRobbed(
        [settled](const std::string& error) {
            log::Warning("BeAttackedRequest  error :{}", error);
            settled();
        },
        [settled](const pb::BeAttackedReply& reply) {
            if (PlayerLiveCtrl* live = settled()) {
                live->OnRobbed(reply);
            }
        });
}

void PlayerLiveCtrl::OnRobbed(const pb::BeAttackedReply& reply) {
    cfg::PBKxPlayer* save = m_player.Data();
    // A reply the room record rejects leaves robType as it was, so the robbery is still owed and
    // will be reported again.
    if (save == nullptr || !m_room.ApplyBeAttacked(reply).applied) {
        return;
    }
    robType = -1;
    record::RecordLiveRobbed(*save, reply.attackscores());
    SaveAndUpload();
}

namespace {

// Built afresh wherever it is needed, so callbacks that run long after DoRobSuccess do not refer
// to its local journal.
player::TakeJournal RobJournal(player::PlayerData& player) {
    return player::TakeJournal(player, player::TakeRoad::LiveRob, player::EItemReason::LivingRoom);
}

} // namespace

void PlayerLiveCtrl::DoRobSuccess(int32_t robCoins) {
    ILiveRoomServer* server = Server();
    log::Info("[LiveRoom] finishing the rob, {} coins", robCoins);
    // The loot is the finished level's: owed whatever the server answers, so it is journalled first.
    player::TakeJournal journal = RobJournal(m_player);
    // The key starts as the current second and is pushed past every key already in the journal,
    // keeping two robs in one second apart. With now = 1000 and keys 1000 and 1001 present, it
    // becomes 1001, then 1002.
    player::TakeCopy loot{NowUnix(), {}};
    for (const int64_t key : journal.Keys()) {
        loot.key = std::max(loot.key, key + 1);
    }
    if (liveRewardConfig != nullptr && liveRewardConfig->farmingreward() != 0 && robCoins > 0) {
        loot.rewards.emplace_back(liveRewardConfig->farmingreward(), robCoins);
    } else if (robCoins > 0) {
        log::Warning("[Live] no live room settings: the {} robbed coins are not granted", robCoins);
    }
    const bool journalled = !loot.rewards.empty() && journal.Write({&loot, 1});
    std::vector<int64_t> keys;
    if (journalled) {
        keys.push_back(loot.key);
    }
    if (server == nullptr) {
        log::Warning("[Live] no connection: the finished rob is not reported");
        // With nobody to answer, the entry is settled on the spot, so the player has the loot
        // without waiting.
        journal.Settle(keys);
        return;
    }
    std::weak_ptr<PlayerLiveCtrl*> alive = m_alive;
    // The callbacks hold the player directly because the journal must be reachable after this
    // controller is destroyed. The player data therefore has to outlive the request.
    player::PlayerData* owner = &m_player;
    (void)server->ReportRob(
        [owner, keys](const std::string& error) {
            log::Warning("GetAttackPersonRequest  error :{}", error);
            RobJournal(*owner).Release(keys); // the next room record pays it
        },
        [alive, owner, keys](const pb::AttackPersonReply& reply) {
            auto self = alive.lock();
            if (!self || *self == nullptr) {
                RobJournal(*owner).Release(keys);
                return;
            }
            PlayerLiveCtrl& live = **self;
            // A refusal concerns the server's count, not the loot: the entry is settled as on
            // success, but no rob is counted and the code is shown.
            if (const int32_t code = ReplyCode(reply); code != 0) {
                RobJournal(*owner).Settle(keys);
                live.ShowErrCode(code);
                return;
            }
            // The reply is applied before settling because its outcome decides whether the rob is
            // counted in that same save.
            const bool applied = live.m_room.ApplyAttack(reply).applied;
            cfg::PBKxPlayer* save = live.m_player.Data();
            // The loot, the cleared entry and the counted rob: one save.
            RobJournal(*owner).Settle(keys, {}, [applied, save] {
                if (applied && save != nullptr) {
                    record::AddLiveRob(*save);
                }
            });
            if (applied) {
                live.UpdateLivingRoomTips();
            }
        });
}

// ---- collecting ----

PlayerLiveCtrl::Collected PlayerLiveCtrl::Collect(const pb::TakeLiveStreamScoreReply& reply,
                                                  schema::config::ITableRandom& random) {
    // The buff and the coin total are read before the reply is applied and the live coins are
    // claimed, since both steps change them; the caller gets the values from before and after.
    Collected collected{.buffBefore = buffType()};
    cfg::PBKxPlayer* save = m_player.Data();
    if (save == nullptr) {
        return collected;
    }
    collected.coinsBefore = save->livedata().livecoins();
    const schema::protocol::LiveReplyResult taken = m_room.ApplyTake(reply);
    if (!taken.applied) {
        return collected;
    }
    collected.applied = true;
    collected.coins = static_cast<int32_t>(taken.coins);
    std::vector<std::pair<int32_t, int32_t>> rewards;
    // The extra gift is drawn here from the config table, and an empty draw simply adds nothing.
    // With a gift of {7, 2} and 12 coins taken, rewards holds {7, 2} followed by the farming
    // reward with 12.
    if (taken.extraGift && rewardConfig != nullptr) {
        if (const std::optional<schema::config::ItemCount> gift = schema::config::DrawLiveExtraGift(*rewardConfig, random)) {
            collected.extraGift = std::make_pair(gift->itemId, gift->count);
            rewards.push_back(*collected.extraGift);
        }
    }
    if (liveRewardConfig != nullptr && liveRewardConfig->farmingreward() != 0 && collected.coins > 0) {
        rewards.emplace_back(liveRewardConfig->farmingreward(), collected.coins);
    }
    // The cleared live coins, the journal entry and what the collection grants are one save.
    player::TakeJournal journal(m_player, player::TakeRoad::LiveCollect, player::EItemReason::LivingRoom);
    // Every open collect entry is closed along with this grant, so a later room record finds none
    // of them to pay a second time.
    journal.SettleWith(journal.Keys(), rewards, [save] { record::ClaimLiveCoins(*save); });
    UpdateLivingRoomTips();
    TryFullNotification();
    return collected;
}

// Journals the expected coins, sends the request and lets Collect do the granting when the reply
// comes. The random source is captured by reference and must stay alive until the answer. done, if
// set, gets a null reply when nothing was sent or the request failed.
void PlayerLiveCtrl::TakeCoins(schema::config::ITableRandom& random, CollectDone done) {
    ILiveRoomServer* server = Server();
    const pb::LiveStream* room = playerLiveRoomData();
    // The key is the room's last take: a room the server empties gets a new one.
    player::TakeCopy copy{room != nullptr ? room->lasttakentime() : 0, {}};
    // An empty room still gets an entry, only without rewards, and the request is sent all the
    // same.
    if (room != nullptr && liveRewardConfig != nullptr && liveRewardConfig->farmingreward() != 0 && room->score() > 0) {
        copy.rewards.emplace_back(liveRewardConfig->farmingreward(), room->score());
    }
    player::TakeJournal journal(m_player, player::TakeRoad::LiveCollect, player::EItemReason::LivingRoom);
    // The request must not go out unless the entry is written, because the entry is what lets a
    // lost answer be made good later. Without a server the test stops early and nothing is
    // written.
    if (server == nullptr || !journal.Write({&copy, 1})) {
        if (done) {
            done(nullptr, {});
        }
        return;
    }
    const auto finish = [done = std::move(done)](const pb::TakeLiveStreamScoreReply* reply, const Collected& collected) {
        if (done) {
            done(reply, collected);
        }
    };
    std::weak_ptr<PlayerLiveCtrl*> alive = m_alive;
    player::PlayerData* owner = &m_player;
    const int64_t key = copy.key;
    const auto release = [owner, key] {
        const int64_t keys[] = {key};
        player::TakeJournal(*owner, player::TakeRoad::LiveCollect, player::EItemReason::LivingRoom).Release(keys);
    };
    // One of the two answers: an unsent request answers its failure.
    (void)server->TakeCoins(
        [alive, owner, key, finish](const std::string& error) {
            log::Warning("TakeLiveStreamScoreRequest  error :{}", error);
            // Marked as unanswered and not released, since a lost answer does not tell whether the
            // server emptied the room. ApplyRoomData decides that later from the room's last take.
            if (auto self = alive.lock(); self && *self != nullptr) {
                const int64_t keys[] = {key}; // the request may still arrive
                player::TakeJournal(*owner, player::TakeRoad::LiveCollect, player::EItemReason::LivingRoom)
                    .Unanswered(keys);
            }
            finish(nullptr, {});
        },
        [alive, release, finish, &random](const pb::TakeLiveStreamScoreReply& reply) {
            auto self = alive.lock();
            PlayerLiveCtrl* live = self ? *self : nullptr;
            // If the controller is gone, the caller still gets the reply, with an empty result
            // whose applied flag is unset.
            Collected collected;
            if (live != nullptr) {
                collected = live->Collect(reply, random);
                if (!collected.applied) {
                    release(); // refused or stale: the next room record settles the entry
                }
            }
            // The reply is passed by address and is valid only during this call; done must copy
            // what it wants to keep.
            finish(&reply, collected);
        });
}

void PlayerLiveCtrl::ApplyRoomData(const pb::GetLiveStreamingDataReply& reply) {
    if (!m_room.ApplyRoomData(reply, /*keepNames=*/false).applied) {
        return;
    }
    if (cfg::PBKxPlayer* save = m_player.Data(); save != nullptr && m_room.Room() != nullptr) {
        // Compares each entry's key with the room's current last take. An entry written at 500
        // stays open while the room still says 500; once it says 620 the room was emptied, so the
        // entry is spent.
        const int64_t lastTaken = m_room.Room()->lasttakentime();
        player::TakeJournal(m_player, player::TakeRoad::LiveCollect, player::EItemReason::LivingRoom)
            .Resolve([lastTaken](int64_t key) { return key != lastTaken ? player::TakeState::Spent : player::TakeState::Open; },
                     [save] { record::ClaimLiveCoins(*save); });
        // A rob's loot is owed whatever the server counted: an entry left behind is paid once.
        RobJournal(m_player).Resolve([](int64_t) { return player::TakeState::Spent; });
    }
    // Comes after the journals are resolved, so the red dot is worked out from the settled save.
    UpdateLivingRoomTips();
}

// ---- room record and red dot ----

void PlayerLiveCtrl::PreGetLiveData() {
    // Runs before the connection test, so the daily bookkeeping is done offline too and the live
    // data is in place before a room reply is applied.
    HandleVersionData();
    ILiveRoomServer* server = Server();
    if (server == nullptr) {
        return;
    }
    std::weak_ptr<PlayerLiveCtrl*> alive = m_alive;
    (void)server->GetRoomData(
        true, [](const std::string& error) { log::Warning("GetLiveStreamingDataRequest  error :{}", error); },
        [alive](const pb::GetLiveStreamingDataReply& reply) {
            if (auto self = alive.lock(); self && *self != nullptr) {
                (*self)->ApplyRoomData(reply);
            }
        });
}

void PlayerLiveCtrl::UpdateLivingRoomTips() {
    if (!SaveHasLiveData()) {
        return;
    }
    const pb::LiveStream* room = playerLiveRoomData();
    // Full means the score has reached the maximum: 50 of 50 counts, 49 of 50 does not. Without a
    // room record it is false.
    const bool resFull = room != nullptr && room->score() >= room->maxscore();
    // The dot needs an unlocked room plus a reason to visit: coins waiting in a full room, or rob
    // attempts left today.
    const bool status =
        IsUnlock() && (resFull || (room != nullptr && room->attacktimes() < schema::protocol::kLiveRobAttemptsPerDay));
    const auto [suitId, buffLevel] = GetPlayerMakeUpSuit(LiveOutfit());
    (void)buffLevel;
    // An outfit that is no suit earns no bonus; the red dot still follows the room.
    const int32_t buffValue = suitId != 0 ? SuitSpeedBonus(suitId) : 0;
    LiveRedTipsAction.Invoke(status, resFull, buffValue);
}

schema::protocol::LiveReplyResult PlayerLiveCtrl::BuyAttackTimes(const pb::BuyAttackTimesReply& reply) {
    // Diamonds are taken only after the room record accepts the reply, and the amount is the cost
    // it reports. A refused purchase costs nothing, and the caller can tell from the returned
    // result.
    const schema::protocol::LiveReplyResult bought = m_room.ApplyBuyTimes(reply);
    if (bought.applied) {
        player::Grants(m_player).MinusDiamond(static_cast<int32_t>(bought.cost), player::EItemReason::LiveBuyTimes);
    }
    return bought;
}

} // namespace orvel::social::live_room
