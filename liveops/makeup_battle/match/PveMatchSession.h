#pragma once
// The match screen's opponent and refreshes, apart from its widgets: the first draw, the free and the paid
// refreshes, the 2 s reveal, the daily reset of the refresh count, and the battle's level, moves and the
// level screen's open argument.
//
//   PveMatchSession session({.player = player, .config = row0, .server = &server, .now = seconds, ...});
//   session.onOpponent = [&](const PveOpponent& drawn) { dress(drawn.look); };   // the reveal starts
//   session.onRevealed = [&] { refreshOdds(); };                                // 2 s later
//   session.FreeRefresh();                   // while free refreshes are left; ignored while busy
//   session.Tick();                          // each frame: time-out, end of the reveal, daily reset
//
// A draw asks "brindle/getpverank" for the battle's rank id. Only a reply with code 0 changes anything: the
// refresh is then counted (and a paid one charged), the opponent replaces the cached one, and the whole of
// it is one save. An error reply, a transport failure or no answer within 5 s shows "pve_haveerr" and
// leaves the count, the diamonds and the shown opponent as they were; a reply after the time-out is
// dropped. Busy from the request to the end of the reveal. Main thread only.

#include "liveops/activity/ActivitySeams.h"
#include "schema/config/TableRandom.h"
#include "ui/level/screen/UIMatch3.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPve.pb.h"
#include "PBUser.pb.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::net {
class Network;
}
namespace orvel::player {
class PlayerData;
}

namespace orvel::liveops::makeup_battle {

namespace cfg = ::Orvel::Match3::Config;

// The opponent draw. Without a server nothing is sent and the game counts as offline.
class IPveOpponentServer {
public:
    virtual ~IPveOpponentServer() = default;
    virtual bool IsOffline() const { return true; }
    // "brindle/getpverank"; replies whatever their code reach onReply, transport failures onError. False when
    // nothing was sent.
    virtual bool GetOpponent(int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply,
                             activity::OnError onError) {
        return false;
    }
};

// The draw over the game's request layer.
class PveOpponentNetwork final : public IPveOpponentServer {
public:
    explicit PveOpponentNetwork(std::function<net::Network*()> network) : m_network(std::move(network)) {}
    bool IsOffline() const override;
    bool GetOpponent(int32_t rankId, activity::OnReply<::pb::GetUserPVERankReply> onReply,
                     activity::OnError onError) override;

private:
    std::function<net::Network*()> m_network;
};

struct PveOpponent {
    ::pb::SimpleUser user;
    std::string name;
    std::vector<int32_t> look;
};

// What sets the battles that share the session apart: the rank id of the draws and of the level, the free
// refreshes and the paid price, the daily reset, what a counted free refresh leaves in the save, whether a
// drawn rival becomes the save's cached one, and the player's battle look.
struct PveBattleRules {
    int32_t rankId = 0;
    int32_t freeRefreshesPerDay = 15;
    // The price of the next paid refresh after `used` refreshes today; none: no paid refresh on offer.
    std::function<std::optional<int32_t>(int32_t used)> price;
    // Returns the count to 0 when a new day began (true when it did; the session saves).
    std::function<bool(cfg::PBKxPlayer& save, player::PlayerData& player)> resetIfDue;
    // While true a free refresh is ignored (a cool-down); empty: never.
    std::function<bool(const cfg::PBKxPlayer& save, player::PlayerData& player)> freeRefreshHeld{};
    // A free refresh was counted (in the same save).
    std::function<void(cfg::PBKxPlayer& save, player::PlayerData& player)> onFreeRefresh;
    // Whether a paid refresh counts toward the day's refreshes (the weekly battle's prices rise with it).
    bool paidCounts = true;
    // True: a drawn rival is the save's cached one for the next visit; false: the cached one is cleared.
    bool cacheOpponent = true;
    // True: the level screen gets the base moves as the rival's (`baseSteps`); false: it gets 0 (no bonus).
    bool rivalMoves = true;
    std::function<std::vector<int32_t>(const player::PlayerData& player)> playerLook;
};
// The day's refresh count, shared by the battles: it returns to 0 once its stored reset time (05:00 UTC) has
// passed, and the time moves to the next day's, so the count resets once a day whichever panel opens first.
bool ResetSharedRefreshesIfDue(cfg::PBKxPlayer& save, player::PlayerData& player);
// The weekly battle's rules from row 0 of its configuration.
PveBattleRules WeeklyBattleRules(const cfg::PveDataConfig& config);

struct PveMatchSessionOptions {
    player::PlayerData* player = nullptr;
    // Row 0 of the weekly battle's configuration; null (and no `rules`): no refreshes and no draws.
    const cfg::PveDataConfig* config = nullptr;
    // Another battle's rules, in place of the weekly configuration's.
    std::optional<PveBattleRules> rules{};
    IPveOpponentServer* server = nullptr;
    // Real seconds (the time-out and the reveal ignore the game's time scale).
    std::function<double()> now{};
    std::function<bool()> activityOpen{};
    std::function<void(std::string_view key)> showTip{};
    std::function<void()> promptOffline{};
    // The diamond shop, for a paid refresh the player cannot afford.
    std::function<void()> openMall{};
    // The live room's theme panel, after a daily reset while the screen is open.
    std::function<void()> themePanel{};
    // The battle's level tables and the draws over them.
    const cfg::PveLevels* levels = nullptr;
    const cfg::PveLevelConfigs* levelSteps = nullptr;
    schema::config::ITableRandom* random = nullptr;
    // ui::level::UIMatch3::Enter with no boosters and no winning streak.
    std::function<void(ui::level::UIMatch3::OpenParam param)> enter{};
};

// What a battle starts with besides the session's opponent.
struct PveBattleStart {
    int32_t addStep = 0;
    int32_t crowns = 1;
    std::string selfPicture{};
    std::string opponentPicture{};
};

class PveMatchSession {
public:
    static constexpr double kDrawTimeoutSeconds = 5.0;
    static constexpr double kRevealSeconds = 2.0;
    // Free refreshes per day until the configuration is read.
    static constexpr int32_t kDefaultFreeRefreshes = 15;

    explicit PveMatchSession(PveMatchSessionOptions options);

    // A drawn opponent: the reveal starts (busy until onRevealed).
    std::function<void(const PveOpponent& opponent)> onOpponent;
    std::function<void()> onRevealed;
    // A refresh changed the counters.
    std::function<void()> onCountersChanged;

    // The draw of a screen opened without an opponent: not counted, nothing paid.
    void DrawOpponent();
    void FreeRefresh();
    void PaidRefresh();
    // Time-out, end of the reveal and the daily reset while open.
    void Tick();
    // On open: once the stored reset time has passed, the count returns to 0 (saved). True when it did.
    bool ResetRefreshesIfDue();

    bool Busy() const { return m_busy; }
    int32_t AllFreeCount() const { return m_allFreeCount; }
    int32_t UsedRefreshes() const;
    bool FreeRefreshLeft() const { return UsedRefreshes() < m_allFreeCount; }
    // "{left}/{all}" of the free refreshes.
    std::string FreeTimesText() const;
    // The price of the next paid refresh; none for a price list that breaks its format.
    std::optional<int32_t> NextPrice() const;
    // The level screen's argument: a kept unfinished battle or today's level and its base moves, the move
    // limit (at least 1), both looks and pictures, rank id = the battle's id; entered at once.
    ui::level::UIMatch3::OpenParam StartBattle(const PveBattleStart& start);
    const std::optional<PveOpponent>& Opponent() const { return m_opponent; }
    void SetOpponent(PveOpponent opponent) { m_opponent = std::move(opponent); }

private:
    enum class DrawKind { First, Free, Paid };
    void StartDraw(DrawKind kind, int32_t price);
    void OnReply(uint64_t draw, const ::pb::GetUserPVERankReply& reply);
    void Fail(uint64_t draw);
    double Now() const { return m_options.now ? m_options.now() : 0.0; }
    bool Offline() const { return m_options.server == nullptr || m_options.server->IsOffline(); }
    void Tip(std::string_view key) const;
    // Busy, or not open (with its tip).
    bool RefreshRefused() const;
    bool FreeRefreshHeld() const;
    // Offline, with its prompt.
    bool PromptIfOffline() const;

    PveMatchSessionOptions m_options;
    std::optional<PveBattleRules> m_rules;
    int32_t m_allFreeCount = kDefaultFreeRefreshes;
    bool m_busy = false;
    // The draw in flight (0: none); a reply of another draw is dropped.
    uint64_t m_draw = 0;
    uint64_t m_draws = 0;
    DrawKind m_kind = DrawKind::First;
    int32_t m_price = 0;
    double m_deadline = 0.0;
    std::optional<double> m_revealEnd;
    std::optional<PveOpponent> m_opponent;
    std::shared_ptr<PveMatchSession*> m_alive = std::make_shared<PveMatchSession*>(this);
};

} // namespace orvel::liveops::makeup_battle
