/*
 * Takes a ranked battle from the search for an opponent to the entry into the level.
 * RequestOpponent asks the server, OnReply stores the opponent and its picture, and PressBattle
 * passes its checks before StartBattle spends an attempt and fills the level's parameters. Two
 * flags link the steps: m_requesting holds the battle back until a usable reply is in, and
 * m_isBattle turns further presses away once one has passed the checks before it.
 */
#include "liveops/ranked_battle/RankPvpSession.h"

#include "liveops/makeup_battle/looks/BattleLooks.h"
#include "liveops/ranked_battle/RankPvpRules.h"
#include "platform/core/Log.h"
#include "player/PlayerData.h"
#include "schema/config/RankPvpTables.h"
#include "schema/player/VersionedActivityRecords.h"

namespace orvel::liveops::ranked_battle {

RankPvpSession::RankPvpSession(RankPvpSessionOptions options) : m_options(std::move(options)) {
    // Read from the member, as the parameter has already been moved from.
    if (m_options.info != nullptr) {
        m_allFreeCount = m_options.info->freetimes();
    }
}

// A missing player or save counts as no battles, which sends PressBattle to the purchase branch.
int32_t RankPvpSession::BattlesLeft() const {
    const player::PlayerData* player = m_options.player;
    return player != nullptr && player->Data() != nullptr ? player->Data()->rankpvpdata().refreshcount() : 0;
}

void RankPvpSession::Tip(std::string_view key) const {
    if (m_options.showTip) {
        m_options.showTip(key);
    }
}

void RankPvpSession::PromptOffline() const {
    if (m_options.promptOffline) {
        m_options.promptOffline();
    }
}

// Whether a refill is due is judged by the server's time, not the device clock. The save is
// written only when the top-up reports a change.
bool RankPvpSession::RefillIfDue() {
    player::PlayerData* player = m_options.player;
    if (player == nullptr || player->Data() == nullptr ||
        !schema::player::TopUpRankPvpAttempts(*player->Data(), player->ServerDateTimeNow(), m_allFreeCount)) {
        return false;
    }
    player->Save(false);
    return true;
}

bool RankPvpSession::RequestOpponent() {
    if (Offline()) {
        PromptOffline();
        return false;
    }
    // Raised before the call, so a reply delivered while GetOpponent is still running can lower it
    // again.
    m_requesting = true;
    // The callbacks may come after the session is gone. They hold only a weak pointer, so lock
    // then fails and the late reply or error is dropped.
    std::weak_ptr<RankPvpSession*> alive = m_alive;
    const bool sent = m_options.server->GetOpponent(
        kActivityId,
        [alive](const ::pb::GetUserPVERankReply& reply) {
            if (auto self = alive.lock()) {
                (*self)->OnReply(reply);
            }
        },
        [alive](std::string_view error) {
            if (auto self = alive.lock()) {
                platform::log::Warning("[RankPvp] the opponent request failed: {}", error);
                (*self)->Fail();
            }
        });
    if (!sent) {
        Fail();
    }
    return sent;
}

// Leaves m_requesting raised, which also holds back an opponent kept from an earlier request.
void RankPvpSession::Fail() {
    // The battle button stays inert until a later request succeeds.
    Tip("pve_haveerr");
}

void RankPvpSession::OnReply(const ::pb::GetUserPVERankReply& reply) {
    // A reply without its common part is refused just like one with a non-zero code, and the
    // stored opponent stays as it was.
    if (!reply.has_commonreply() || reply.commonreply().code() != 0) {
        platform::log::Warning("[RankPvp] the opponent request was refused (code {})", reply.commonreply().code());
        Fail();
        return;
    }
    RankPvpOpponent drawn{.name = reply.rankdata().base().name(),
                          .look = makeup_battle::ParseLookText(reply.rankdata().otherdata())};
    // The picture is captured while drawn still owns the look; the next statement moves it away.
    m_opponentPicture = m_options.capture ? m_options.capture(drawn.look) : std::string();
    m_opponent = std::move(drawn);
    // Lowered before the handler runs, so onOpponent already finds the request finished and the
    // opponent stored.
    m_requesting = false;
    if (onOpponent) {
        onOpponent(*m_opponent);
    }
}

// The order of the checks decides what the player sees: with no battles left the purchase opens
// even while the search is still running, whereas a missing opponent is turned away without a tip.
bool RankPvpSession::PressBattle() {
    if (Offline()) {
        PromptOffline();
        return false;
    }
    if (m_isBattle) {
        return false;
    }
    if (BattlesLeft() < 1) {
        Tip("RankPVP_NoTimes_Tips");
        if (m_options.openPurchase) {
            m_options.openPurchase();
        }
        return false;
    }
    if (!m_opponent || m_requesting) {
        return false;
    }
    m_isBattle = true;
    if (m_options.seasonEnded && m_options.seasonEnded()) {
        // No further battle until the panel opens again.
        Tip("ui_activity_notopen");
        return false;
    }
    StartBattle();
    return true;
}

void RankPvpSession::StartBattle() {
    player::PlayerData* player = m_options.player;
    cfg::PBKxPlayer* save = player != nullptr ? player->Data() : nullptr;
    // The attempt is spent and saved before the level opens, so a battle broken off midway has
    // already been paid for. Without a save or an attempt nothing is entered.
    if (save == nullptr || !schema::player::SpendRankPvpAttempt(*save)) {
        return;
    }
    player->Save(false);
    schema::config::RankPvpBattle battle{.level = save->level(), .moves = save->level()};
    if (m_options.easy != nullptr && m_options.hard != nullptr && m_options.ranks != nullptr &&
        m_options.random != nullptr) {
        battle = schema::config::DrawRankPvpBattle(*m_options.easy, *m_options.hard, *m_options.ranks,
                                                   save->rankpvpdata().winnums(), save->level(), *m_options.random);
    } else {
        platform::log::Error("[RankPvp] the level tables are missing: the player's level is played");
    }
    const std::vector<int32_t> look(save->playermakeupitems().begin(), save->playermakeupitems().end());
    ui::level::UIMatch3::OpenParam param;
    param.level = battle.level;
    param.match3Bg = "UI_BG_PVP";
    param.selfTex = m_selfPicture;
    param.selfName = player->UserName();
    // Dereferenced without a check, relying on PressBattle having found an opponent; another
    // caller of StartBattle must make sure of that too.
    param.opponentName = m_opponent->name;
    param.opponentTex = m_opponentPicture;
    param.rankId = static_cast<uint32_t>(kActivityId);
    param.makeUpData = makeup_battle::LookText(look);
    param.opponentMakeUpData = makeup_battle::LookText(m_opponent->look);
    param.PvpScore = 1;
    // Raised to at least 1 before the cast to unsigned: a drawn 0 gives one step, and -1 would
    // otherwise become 4294967295.
    param.limitSteps = static_cast<uint32_t>(std::max(1, battle.moves));
    if (m_options.enter) {
        m_options.enter(std::move(param));
    }
}

} // namespace orvel::liveops::ranked_battle
