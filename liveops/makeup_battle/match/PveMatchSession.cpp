/*
 * Runs the match screen's opponent draws, from the tap through the request to the saved result,
 * and builds the argument a battle starts with. The three draw entries check their conditions and
 * meet in StartDraw; the draw then ends in OnReply, or in Fail on an error or a time-out noticed
 * by Tick. m_draw holds the id of the draw that is out, 0 for none, while m_busy also covers the
 * reveal that follows. Tick must keep being called, since it ends both waits and resets the
 * refresh counter when due.
 */
#include "liveops/makeup_battle/match/PveMatchSession.h"

#include "analytics/core/Record.h"
#include "analytics/records/SocialEvents.h"
#include "liveops/activity/RequestCallbacks.h"
#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/makeup_battle/match/PveBattleOdds.h"
#include "net/Network.h"
#include "platform/core/Log.h"
#include "platform/core/Task.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/config/PveTables.h"
#include "schema/player/VersionedActivityRecords.h"

#include <fmt/format.h>

namespace orvel::liveops::makeup_battle {

// ===== the draw over the request layer =====

bool PveOpponentNetwork::IsOffline() const {
    net::Network* network = m_network ? m_network() : nullptr;
    return network == nullptr || network->IsOffline();
}

namespace {

// A draw that ends without a reply (nothing sent, a reply that does not parse, a failed task) reaches the
// error callback too; the session takes only the first end of a draw.
platform::Task<void> WatchDraw(platform::Task<bool> draw, activity::OnError onError) {
    // Reported when the task ends with false and no exception; a thrown error replaces it with its
    // own text.
    std::string failure = "no reply";
    bool answered = false;
    try {
        answered = co_await draw;
    } catch (const std::exception& error) {
        failure = error.what();
    }
    if (!answered && onError) {
        onError(failure);
    }
}

} // namespace

// False means there is no connection, and neither callback will be called. True means the request
// was handed over, and its end arrives through the callbacks. onError is copied, not moved,
// because both the request and WatchDraw need it.
bool PveOpponentNetwork::GetOpponent(int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply,
                                     activity::OnError onError) {
    net::Network* network = m_network ? m_network() : nullptr;
    if (network == nullptr) {
        return false;
    }
    (void)WatchDraw(network->GetUserPVERankRequest(rankId, activity::ToErrorCallback(onError),
                                                   activity::ToReplyCallback(std::move(onReply))),
                    onError);
    return true;
}

// ===== the session =====

bool ResetSharedRefreshesIfDue(cfg::PBKxPlayer& save, player::PlayerData& player) {
    return schema::player::ResetPveRefreshesIfDue(save, player.ServerDateTimeNow());
}

PveBattleRules WeeklyBattleRules(const cfg::PveDataConfig& config) {
    return {.rankId = config.id(),
            .freeRefreshesPerDay = config.freerefreshtimesperday(),
            .price = [config](int32_t used) { return schema::config::PayRefreshPrice(config, used); },
            .resetIfDue = ResetSharedRefreshesIfDue,
            .onFreeRefresh = {},
            .paidCounts = true,
            .cacheOpponent = true,
            .playerLook = [](const player::PlayerData& player) { return PveBattleLook(player); }};
}

PveMatchSession::PveMatchSession(PveMatchSessionOptions options) : m_options(std::move(options)) {
    // Rules given by the caller win over the config. They are moved out, so read m_rules from here
    // on. With neither, m_rules stays empty: no draw starts, no price is offered and StartBattle
    // returns a default argument.
    if (m_options.rules) {
        m_rules = std::move(m_options.rules);
    } else if (m_options.config != nullptr) {
        m_rules = WeeklyBattleRules(*m_options.config);
    }
    if (m_rules) {
        m_allFreeCount = m_rules->freeRefreshesPerDay;
    }
}

int32_t PveMatchSession::UsedRefreshes() const {
    const player::PlayerData* player = m_options.player;
    return player != nullptr && player->Data() != nullptr ? player->Data()->pveuserefreshnum() : 0;
}

std::string PveMatchSession::FreeTimesText() const {
    // Paid refreshes can raise the same counter, so the difference is held at 0. With 3 free a
    // day, 1 used gives "2/3" and 5 used gives "0/3".
    return fmt::format("{}/{}", std::max(0, m_allFreeCount - UsedRefreshes()), m_allFreeCount);
}

std::optional<int32_t> PveMatchSession::NextPrice() const {
    if (!m_rules || !m_rules->price) {
        return std::nullopt;
    }
    // The price depends on the refreshes already counted, so it can change after each one.
    return m_rules->price(UsedRefreshes());
}

void PveMatchSession::Tip(std::string_view key) const {
    if (m_options.showTip) {
        m_options.showTip(key);
    }
}

// Returns true only when a reset took place, which Tick uses to call themePanel. The reset itself
// only edits the save record, so it is saved here before listeners are told.
bool PveMatchSession::ResetRefreshesIfDue() {
    player::PlayerData* player = m_options.player;
    if (player == nullptr || player->Data() == nullptr || !m_rules || !m_rules->resetIfDue ||
        !m_rules->resetIfDue(*player->Data(), *player)) {
        return false;
    }
    player->Save(false);
    if (onCountersChanged) {
        onCountersChanged();
    }
    return true;
}

bool PveMatchSession::FreeRefreshHeld() const {
    player::PlayerData* player = m_options.player;
    return m_rules && m_rules->freeRefreshHeld && player != nullptr && player->Data() != nullptr &&
           m_rules->freeRefreshHeld(*player->Data(), *player);
}

bool PveMatchSession::RefreshRefused() const {
    // Busy is tested first and refuses silently, so repeated taps during a draw or reveal raise no
    // tip.
    if (m_busy) {
        return true;
    }
    // Without an activityOpen callback the activity counts as open.
    if (m_options.activityOpen && !m_options.activityOpen()) {
        Tip("ui_activity_notopen");
        return true;
    }
    return false;
}

bool PveMatchSession::PromptIfOffline() const {
    if (!Offline()) {
        return false;
    }
    if (m_options.promptOffline) {
        m_options.promptOffline();
    }
    return true;
}

// The first draw has no price, is not counted as a refresh and does not ask whether the activity
// is open.
void PveMatchSession::DrawOpponent() {
    if (!m_busy && !PromptIfOffline()) {
        StartDraw(DrawKind::First, 0);
    }
}

void PveMatchSession::FreeRefresh() {
    // The offline prompt comes last, so it appears only when the refresh would otherwise have gone
    // ahead.
    if (RefreshRefused() || !FreeRefreshLeft() || FreeRefreshHeld() || PromptIfOffline()) {
        return;
    }
    StartDraw(DrawKind::Free, 0);
}

void PveMatchSession::PaidRefresh() {
    // Offline first: no trip to the mall for a refresh that could not be drawn anyway.
    if (RefreshRefused() || PromptIfOffline()) {
        return;
    }
    const std::optional<int32_t> price = NextPrice();
    if (!price || m_options.player == nullptr) {
        return; // no paid refresh on offer (logged by the price)
    }
    // This only checks the balance. The diamonds are taken in OnReply, so a draw that fails costs
    // nothing.
    if (m_options.player->Diamond() < *price) {
        if (m_options.openMall) {
            m_options.openMall();
        }
        return;
    }
    StartDraw(DrawKind::Paid, *price);
}

void PveMatchSession::StartDraw(DrawKind kind, int32_t price) {
    if (!m_rules) {
        return;
    }
    // All draw state is set before the request goes out, because a callback may run inside
    // GetOpponent and must find its own id in m_draw.
    m_busy = true;
    m_kind = kind;
    // The price is fixed at the tap, and OnReply charges this amount without working it out again.
    m_price = price;
    const uint64_t draw = m_draw = ++m_draws;
    m_deadline = Now() + kDrawTimeoutSeconds;
    // The callbacks may outlive the session. They hold only a weak handle and do nothing once it
    // has expired.
    const std::weak_ptr<PveMatchSession*> alive = m_alive;
    const bool sent = m_options.server->GetOpponent(
        m_rules->rankId,
        [alive, draw](const ::pb::GetUserPVERankReply& reply) {
            if (const auto self = alive.lock()) {
                (*self)->OnReply(draw, reply);
            }
        },
        [alive, draw](std::string_view error) {
            platform::log::Warning("[PVE] the opponent draw failed: {}", error);
            if (const auto self = alive.lock()) {
                (*self)->Fail(draw);
            }
        });
    if (!sent) {
        // If the error callback has already ended this draw, the id no longer matches and this
        // call does nothing.
        Fail(draw);
    }
}

void PveMatchSession::Fail(uint64_t draw) {
    // Several ends can arrive for one draw, and the first one wins. If draw 3 times out, m_draw
    // becomes 0 and a later error for 3 stops here, without a second tip and without freeing a
    // newer draw.
    if (draw != m_draw) {
        return;
    }
    m_draw = 0;
    m_busy = false;
    Tip("pve_haveerr");
}

void PveMatchSession::OnReply(uint64_t draw, const ::pb::GetUserPVERankReply& reply) {
    if (draw != m_draw) {
        return; // after its time-out
    }
    if (reply.commonreply().code() != 0) {
        platform::log::Warning("[PVE] the opponent draw was refused with code {}", reply.commonreply().code());
        Fail(draw);
        return;
    }
    player::PlayerData* player = m_options.player;
    if (player == nullptr || player->Data() == nullptr) {
        Fail(draw);
        return;
    }
    if (m_kind == DrawKind::Paid && player->Diamond() < m_price) {
        // Spent elsewhere while the draw was out: nothing is counted or charged.
        m_draw = 0;
        m_busy = false;
        if (m_options.openMall) {
            m_options.openMall();
        }
        return;
    }
    // Clearing the id stops the time-out and any later end of this draw. m_busy stays set until
    // the reveal is over, so no refresh can start in between.
    m_draw = 0;
    PveOpponent opponent{.user = reply.simpleuser(),
                         .name = reply.rankdata().base().name(),
                         .look = ParseLookText(reply.rankdata().otherdata())};
    // One save: the count, the cached opponent (an unfinished battle's level and moves go with it) and,
    // for a paid refresh, the diamonds.
    cfg::PBKxPlayer& save = *player->Data();
    // The first draw is never counted, a free one always is, and a paid one only when the rules
    // say so.
    if (m_kind == DrawKind::Free || (m_kind == DrawKind::Paid && m_rules->paidCounts)) {
        save.set_pveuserefreshnum(save.pveuserefreshnum() + 1);
    }
    if (m_kind == DrawKind::Free && m_rules->onFreeRefresh) {
        // Runs before the save below, so what it changes in the record is stored together with the
        // count.
        m_rules->onFreeRefresh(save, *player);
    }
    if (m_rules->cacheOpponent) {
        *save.mutable_lastopponent() = opponent.user;
        save.set_lastopponentname(opponent.name);
        save.mutable_lastopponentmakeupdatas()->Assign(opponent.look.begin(), opponent.look.end());
    } else {
        // The record is emptied when the rules do not cache, so an opponent from an earlier draw
        // does not remain in it.
        save.clear_lastopponent();
        save.clear_lastopponentmakeupdatas();
        save.set_lastopponentname("");
    }
    // ChooseBattleLevel replays a kept battle only if both values are at least 1, so zeros make
    // the new opponent come with a newly drawn level.
    save.set_lastpvelevel(0);
    save.set_laspvelevelstep(0);
    // The paid branch makes no Save call of its own; the record changes go out with the diamond
    // charge.
    if (m_kind == DrawKind::Paid) {
        player::Grants(*player).MinusDiamond(m_price, player::EItemReason::PveBuy);
    } else {
        player->Save(false);
    }
    if (m_kind != DrawKind::First) {
        // The event carries the diamonds paid, or 0 for a free refresh. The first draw is not
        // reported.
        analytics::PostRecord(analytics::kPVPRefreshEvent, {m_kind == DrawKind::Paid ? m_price : 0});
        if (onCountersChanged) {
            onCountersChanged();
        }
    }
    // Stored before the callback, so a listener that calls StartBattle already gets this opponent.
    m_opponent = opponent;
    m_revealEnd = Now() + kRevealSeconds;
    if (onOpponent) {
        onOpponent(*m_opponent);
    }
}

void PveMatchSession::Tick() {
    if (m_draw != 0 && Now() >= m_deadline) {
        platform::log::Warning("[PVE] the opponent draw had no answer within {} s", kDrawTimeoutSeconds);
        Fail(m_draw);
    }
    if (m_revealEnd && Now() >= *m_revealEnd) {
        // The reveal is cleared and m_busy released before the callback, so onRevealed may start
        // another draw at once.
        m_revealEnd.reset();
        m_busy = false;
        if (onRevealed) {
            onRevealed();
        }
    }
    // Checked on every tick, so a reset that falls due while the screen is open takes effect
    // without reopening it.
    if (ResetRefreshesIfDue() && m_options.themePanel) {
        m_options.themePanel();
    }
}

ui::level::UIMatch3::OpenParam PveMatchSession::StartBattle(const PveBattleStart& start) {
    ui::level::UIMatch3::OpenParam param;
    player::PlayerData* player = m_options.player;
    if (player == nullptr || player->Data() == nullptr || !m_rules) {
        return param;
    }
    const cfg::PBKxPlayer& save = *player->Data();
    PveBattleLevel battle{.level = save.level(), .baseSteps = save.level()};
    // Drawing a level needs both tables and the random source; if one is absent, the values set
    // above are played.
    if (m_options.levels != nullptr && m_options.levelSteps != nullptr && m_options.random != nullptr) {
        const schema::config::PveLevelSteps steps(*m_options.levelSteps);
        battle = ChooseBattleLevel(*m_options.levels, steps, save, player->SeverTimeNow(), *m_options.random);
    } else {
        platform::log::Error("[PVE] the battle level tables are missing: the player's level is played");
    }
    param.level = battle.level;
    // Base moves are passed on only when the rules use rival moves. They are held at 0 because a
    // negative value would become a huge number in the unsigned field.
    param.baseSteps = m_rules->rivalMoves ? static_cast<uint32_t>(std::max(0, battle.baseSteps)) : 0u;
    // MoveLimit returns at least 1, so this cast cannot wrap. 18 base moves with addStep -3 give
    // 15.
    param.limitSteps = static_cast<uint32_t>(MoveLimit(battle.baseSteps, start.addStep));
    param.match3Bg = "UI_BG_PVP";
    param.selfTex = start.selfPicture;
    param.opponentTex = start.opponentPicture;
    param.selfName = player->UserName();
    param.rankId = static_cast<uint32_t>(m_rules->rankId);
    param.makeUpData = m_rules->playerLook ? LookText(m_rules->playerLook(*player)) : std::string();
    param.PvpScore = start.crowns;
    if (m_opponent) {
        param.opponentName = m_opponent->name;
        param.opponentMakeUpData = LookText(m_opponent->look);
        // The battle gets its own copy of the user record, so a later draw does not change it.
        param.simpleUser = std::make_shared<::pb::SimpleUser>(m_opponent->user);
    }
    // The argument is returned whether or not an enter callback is set, so the caller can read
    // what was built.
    if (m_options.enter) {
        m_options.enter(param);
    }
    return param;
}

} // namespace orvel::liveops::makeup_battle
