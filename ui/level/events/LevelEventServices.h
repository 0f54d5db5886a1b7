#pragma once
// The running events as the level panels' event widgets see them: the start panel's rank block (infinite
// level, lightning rush, player rank) and the level-won panel's activity column and cards (total pass,
// player rank, guild versus guild, pinata, battle pass, big exchange, guild collect, limited make-up, flip
// card, puzzle). What every event answers alike (open in the match, finished, rewards waiting, its entry) comes
// from the event's provider (LevelEventProviders); the questions particular to one event come from the event
// controllers here. Both live in liveops, social and shop; until one is installed every event reads closed,
// every count 0, and every entry opens its panel by class name through the panel manager.
//
//   LevelEventServices::SetControllers(&controllers);      // implements ILevelEventControllers
//   LevelEventServices::SetRankRequests(&requests);        // rank lists and activity states (NetworkRankRequests)
//   LevelEventServices::OnPlayerRankChange().Invoke();     // the rank controller tells the open won panel
//
// Main thread only; installed objects outlive their use; install null to remove one.

#include "platform/core/Task.h"
#include "platform/ui/input/UIEvent.h"

#include "PBActivity.pb.h"
#include "PBCommon.pb.h"
#include "PBRanklist.pb.h"

#include <any>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::ui::level {

using RankRows = std::vector<::pb::PackRankData>;

// The infinite-level rank-change panel's argument.
struct InfiniteRankChange {
    ::pb::PackRankData RankData;
    int32_t CurrentRank = 0;
    int32_t PrevRank = 0;
};

// The total-pass panel's argument: its reward callback refreshes the column's reward tips.
struct TotalPassOpenParam {
    std::function<void()> GetRewardCallBack;
};

// The pinata panel's argument.
struct PinataOpenParam {
    std::function<void()> callback;
};

// Lightning-rush race states.
enum class ELightningRushState : int32_t { Unknown = 0, Unstart = 1, Start = 2 };

// Activity states of the player-rank and guild-versus-guild events (the server's GetActivityStateReply).
inline constexpr int32_t kActivityOpen = 0;
inline constexpr int32_t kActivityClose = -1;

class ILevelEventControllers {
public:
    virtual ~ILevelEventControllers() = default;

    // --- panels of the events: by class name, pushed or opened over the current ones ---
    virtual void OpenPanel(std::string_view className, std::any param, bool push);

    // --- infinite level ---
    // The event's leaderboard (the current period unless `prevRankData`); null when there is none. May fail.
    virtual platform::Task<std::optional<RankRows>> InfiniteLevelGetRankAsync(bool prevRankData);
    // The player's rank as last shown (kept in the save); 0 when none.
    virtual int32_t InfiniteLevelGetLastRank() const { return 0; }
    virtual void InfiniteLevelUpdateLastRank(int32_t rank) {}
    // Opens the rank-change panel: `loaded` runs once its asset has loaded; the task ends when it closes.
    // The default opens nothing: `loaded` runs at once and the task is complete.
    virtual platform::Task<void> OpenInfiniteRankChange(const InfiniteRankChange& change, std::function<void()> loaded);

    // --- lightning rush (its state is LevelServices::LiveOps().LightningRushState()) ---
    // The player and the simulated rivals, in rank order.
    virtual RankRows LightningRushGetRankData() const { return {}; }
    // Starts the race; false when it did not start. May fail.
    virtual platform::Task<bool> LightningRushFireStart();

    // --- player rank ---
    virtual bool PlayerRankIsShowActivity() const { return false; }
    virtual bool PlayerRankIsValid() const { return false; }
    virtual int32_t PlayerRankActivityId() const { return 0; }
    virtual int32_t PlayerRankState() const { return kActivityClose; }
    virtual void PlayerRankRefreshActivityState(int32_t state) {}
    virtual int32_t PlayerRankCurRankIndex() const { return 0; }
    virtual void PlayerRankSetCurRankData(const ::pb::GetUserRankDataReply& reply) {}
    // The player joins the ladder: pRankPop and the first-time reward saved in one claim (not awaited).
    virtual void PlayerRankGetNewPlayerReward() {}

    // --- total pass ---
    virtual bool TotalPassIsValid() const { return false; }
    virtual int32_t TotalPassLevel() const { return 0; }
    // The `levelNum` of the next reward (0: none).
    virtual int32_t TotalPassNextRewardLevelNum() const { return 0; }
    // Every reward of the pass is reached (its waiting count is its provider's RewardCount).
    virtual bool TotalPassAllReached() const { return false; }

    // --- guild versus guild ---
    virtual int32_t GVGState() const { return kActivityClose; }

    // --- pinata ---
    // The next stage's `collectNum` (0: none).
    virtual int32_t PinataNextCollectNum() const { return 0; }
    virtual int32_t PinataSavedScore() const { return 0; }

    // --- guild collect and guilds ---
    // The guild answers come from LevelEventServices::Guild() unless a controller overrides them.
    virtual bool IsJoinAnyGuild() const;
    virtual int32_t GuildId() const;
    virtual void EnterGuild();

    // --- limited make-up ---
    virtual bool LimitMakeUpIsInRewardProtectTime() const { return false; }

    // --- battle pass (the current one is PlayerData::CurrentBattlePass) ---
    // `mainPrefab` of its ResConfig (a panel class).
    virtual std::string BattlePassMainPrefab() const { return {}; }

    // --- big exchange ---
    // The player has chosen a target (kept in the save).
    virtual bool BigExchangeHasChosenTarget() const { return false; }
    virtual void BigExchangeOpenInfoPanel() {}

    // --- main screen ---
    // Opens the player-rank panel (offline: the offline prompt instead).
    virtual void OpenPlayerRankPanel() {}
    virtual void TryPopPlayerRankEnter() {}
    virtual void CheckTotalPassOpening() {}
    virtual void UpdatePveShopRecommand() {}
};

// The server's rank lists and activity states through the request layer. The default is offline: every
// request fails at once with an empty error text.
class ILevelRankRequests {
public:
    template <class Reply> using Done = std::function<void(std::optional<Reply> reply, const std::string& error)>;

    virtual ~ILevelRankRequests() = default;
    // `done` gets the reply, whatever its code, or nothing and the transport error.
    virtual void GetRank(uint32_t rankId, uint32_t secondRankId, int32_t rankType,
                         Done<::pb::GetUserRankDataReply> done) {
        done(std::nullopt, {});
    }
    virtual void GetActivityState(int32_t activityId, Done<::pb::GetActivityStateReply> done) {
        done(std::nullopt, {});
    }
};

// The player's guild as the level panels' guild cards see it; installed by the guild composition. The
// default reads as in no guild and opens nothing.
class ILevelGuild {
public:
    virtual ~ILevelGuild() = default;
    virtual bool IsJoinAnyGuild() const { return false; }
    virtual int32_t GuildId() const { return 0; }
    virtual void EnterGuild() {}
};

class LevelEventServices {
public:
    static ILevelGuild& Guild();
    static void SetGuild(ILevelGuild* guild);
    static ILevelEventControllers& Controllers();
    static void SetControllers(ILevelEventControllers* controllers);
    // The installed controllers; null when none is (so a front can stand before them).
    static ILevelEventControllers* InstalledControllers();
    static ILevelRankRequests& RankRequests();
    static void SetRankRequests(ILevelRankRequests* requests);
    // The player-rank controller's rank change and the total pass's update (no arguments).
    static platform::ui::UIEvent<>& OnPlayerRankChange();
    static platform::ui::UIEvent<>& OnTotalPassUpdate();
    // Guild collect's change event (its argument is ignored by the cards).
    static platform::ui::UIEvent<bool>& OnGuildCollectChanged();
    // Drops the installed seams, the providers and every listener (tests).
    static void Reset();
};

} // namespace orvel::ui::level
