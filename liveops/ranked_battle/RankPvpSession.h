#pragma once
// The ranked battle's home panel apart from its widgets: the daily refill of the free battles, the opponent
// request, the battle button, the battle's level and the level screen's argument, and the packs of battles.
//
//   RankPvpSession session({.player = player, .info = &basic, .server = &opponents, .showTip = ..., ...});
//   session.onOpponent = [&](const RankPvpOpponent& drawn) { dress(drawn.look); };
//   session.RefillIfDue();          // on opening
//   session.RequestOpponent();      // "brindle/getpverank" for rank 27
//   session.PressBattle();          // battle left, opponent there, season running: the level starts
//
// Only a reply with code 0 takes an opponent; an error reply or a failed request shows "pve_haveerr" and
// keeps the battle button inert until a later request succeeds. A battle start takes one battle and is one
// save; it is accepted once per opening. Main thread only.

#include "liveops/makeup_battle/match/PveMatchSession.h"
#include "schema/config/TableRandom.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBKxActivityRankPVP.pb.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::ranked_battle {

namespace cfg = ::Orvel::Match3::Config;

struct RankPvpOpponent {
    std::string name;
    std::vector<int32_t> look;
};

struct RankPvpSessionOptions {
    player::PlayerData* player = nullptr;
    // The basic info row (key 1); null: 5 free battles and packs that cost nothing are refused.
    const cfg::RankPVPBasicInfo* info = nullptr;
    makeup_battle::IPveOpponentServer* server = nullptr;
    // The season's entry has ended (its `ETime` is before the server time).
    std::function<bool()> seasonEnded{};
    std::function<void(std::string_view key)> showTip{};
    std::function<void()> promptOffline{};
    // The purchase pop-up, for a battle press without battles left.
    std::function<void()> openPurchase{};
    // The level tables and the draws over them.
    const cfg::PBRankPVPEasyLevel* easy = nullptr;
    const cfg::PBRankPVPHardLevel* hard = nullptr;
    const cfg::PBRankPVPRank* ranks = nullptr;
    schema::config::ITableRandom* random = nullptr;
    // The player's look picture and the opponent's, by renderer name.
    std::function<std::string(const std::vector<int32_t>& look)> capture{};
    // ui::level::UIMatch3::Enter with no boosters and no winning streak.
    std::function<void(ui::level::UIMatch3::OpenParam param)> enter{};
};

class RankPvpSession {
public:
    explicit RankPvpSession(RankPvpSessionOptions options);

    std::function<void(const RankPvpOpponent& opponent)> onOpponent;

    // The daily free battles: raised to the free count once the record's refill time has passed (saved).
    bool RefillIfDue();
    // Offline: the prompt, false. Otherwise the request goes out (requesting until a good reply).
    bool RequestOpponent();
    // The battle button. True when the level was entered.
    bool PressBattle();

    int32_t AllFreeCount() const { return m_allFreeCount; }
    int32_t BattlesLeft() const;
    bool Requesting() const { return m_requesting; }
    bool BattleAccepted() const { return m_isBattle; }
    const std::optional<RankPvpOpponent>& Opponent() const { return m_opponent; }
    const std::string& OpponentPicture() const { return m_opponentPicture; }
    const std::string& SelfPicture() const { return m_selfPicture; }
    void SetSelfPicture(std::string picture) { m_selfPicture = std::move(picture); }
    bool Offline() const { return m_options.server == nullptr || m_options.server->IsOffline(); }

private:
    void Tip(std::string_view key) const;
    void PromptOffline() const;
    void OnReply(const ::pb::GetUserPVERankReply& reply);
    void Fail();
    void StartBattle();

    RankPvpSessionOptions m_options;
    int32_t m_allFreeCount = 5;
    bool m_requesting = false;
    bool m_isBattle = false;
    std::optional<RankPvpOpponent> m_opponent;
    std::string m_selfPicture;
    std::string m_opponentPicture;
    std::shared_ptr<RankPvpSession*> m_alive = std::make_shared<RankPvpSession*>(this);
};

} // namespace orvel::liveops::ranked_battle
