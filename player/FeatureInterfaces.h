#pragma once
// What the player state asks of the feature controllers it holds in its slots. A controller implements the
// interfaces of the questions it answers; the player state finds them by casting the slot's controller, so
// an empty slot, or a controller without the interface, answers as a feature that does not run.
//
//   class PuzzleActivityCtrl final : public IPuzzleActivity { ... };
//   factories.Set(FeatureSlot::PuzzleActivityCtrl, [](PlayerData& p) { return std::make_unique<PuzzleActivityCtrl>(p);
//   }); player.AddLevel(0);   // counts a puzzle win through the slot's IPuzzleActivity
//
// Main thread only.

#include "platform/core/TimeSpan.h"
#include "player/FeatureControllers.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

namespace Orvel::Match3::Config {
class PBKxPay;
class PBExchangeEvent;
class PBMakeupEventOverallItem;
} // namespace Orvel::Match3::Config

namespace orvel::player {

// The time left until a timed feature ends, as countdown widgets show it; zero once it has ended (or for a
// feature without an end of its own). It never means anything else.
class IActivitySurplusTime {
public:
    virtual ~IActivitySurplusTime() = default;
    virtual platform::TimeSpan GetSurplusTime() const = 0;
};

// A controller with more than one countdown (the limited room: the room's and its free refresh's) gives the
// one of a countdown type, in the numbering of the countdown widget's `activityCountdownType`; null for a
// type it does not own.
class IActivityCountdowns {
public:
    virtual ~IActivityCountdowns() = default;
    virtual const IActivitySurplusTime* Countdown(int32_t countdownType) const = 0;
};

// The version number of a controller whose badge follows its runs (pinata: its entry's version; total
// pass: its current issue's activity id), as the activity dispatcher compares it with the badge's.
class IActivityVersionSource {
public:
    virtual ~IActivityVersionSource() = default;
    virtual int32_t ActivityVersion() const = 0;
};

// A controller that the game tick runs every frame while the player is in the game.
class ITickedController : public IFeatureController {
public:
    virtual void OnUpdate() = 0;
};

// The level winning-streak reward.
class ILevelStreakReward : public IFeatureController {
public:
    virtual bool IsRunning() const = 0;
    // The streak the next gold level starts from.
    virtual void SetPrevStage(int32_t stage) = 0;
};

// The server activity state a guild-battle or rank controller reports (`ActivityOpen` 0, `ActivityCaculate`
// 1, `ActivityRwd` 2, `ActivityClose` -1).
class IActivityStateController : public IFeatureController {
public:
    virtual int32_t ActivityState() const = 0;
};

// The guild battle and the player-rank ladder, as a won level's streaks read them.
class IStreakActivity : public IActivityStateController {
public:
    // The guild battle: valid and needs no sign-up; the ladder: valid and its activity shown.
    virtual bool CountsStreak() const = 0;
};

// The puzzle activity.
class IPuzzleActivity : public IFeatureController {
public:
    // At least one puzzle configured and a current puzzle.
    virtual bool HasCurrentPuzzle() const = 0;
    // Wins per revealed piece; nothing when the config is missing.
    virtual std::optional<int32_t> WinNumConfig() const = 0;
    // Indices of the current puzzle's locked cells, in cell order.
    virtual std::vector<int32_t> LockedCells() const = 0;
    virtual void UnlockCell(int32_t cellIndex) = 0;
    // The activity board's entry: refreshes the list and pushes the puzzle panel.
    virtual void OnOpenPuzzleActivity() {}
};

// The infinite-level controller: the level file played now.
class IInfiniteLevelSource : public IFeatureController {
public:
    virtual int32_t GetInfinityLevel() = 0;
};

// The endless gift chain.
class IEndlessGiftChain : public IFeatureController {
public:
    struct Gift {
        int32_t payId = 0;
        int32_t node = 0;
    };
    virtual bool IsActivated() const = 0;
    // The gift that follows position `lastId`; nothing when there is none.
    virtual std::optional<Gift> CaculateItemID(int32_t lastId) const = 0;
};

// The make-up gift packs.
class IMakeUpGiftPacks : public IFeatureController {
public:
    virtual void TakeMakeUpGiftPack(int32_t payId) = 0;
};

// The accumulated-purchase activity.
class IAccumulateCharge : public IFeatureController {
public:
    // The run's window is open: purchases add points.
    virtual bool IsInActivity() const = 0;
    // The event is shown (gate open, some stage left): selling widgets show a product's points.
    virtual bool IsOpenInMatch() const = 0;
    virtual void AddScores(int32_t points) = 0;
};

// The big exchange.
class IBigExchange : public IFeatureController {
public:
    // Unlocked, entry shown, not in its preview phase and not in its reward-protection time.
    virtual bool GivesTokens() const = 0;
    // The event config; null when there is none.
    virtual const ::Orvel::Match3::Config::PBExchangeEvent* EventConfig() const = 0;
};

// The ranked battle: what a finished battle pays.
class IRankedBattleRewards : public IFeatureController {
public:
    // One claim of a finished battle: `record` (its score sent, its opponent kept or forgotten) and the
    // make-up money of a win or a loss reach the file in one save. Returns the money granted.
    virtual int32_t SettleBattle(bool won, const std::function<void()>& record) = 0;
};

// The limited room.
class ILimitedRoom : public IFeatureController {
public:
    virtual bool IsActivated() const = 0;
    // The token of a won level: its item and a count while the room is active, else 0 and 0.
    virtual void GetRewardToken(int32_t& id, int32_t& num) = 0;
    virtual void Play() = 0;
};

// The running battle pass's part in purchases and won levels (installed with SetCurrentBattlePass).
class IBattlePassProgress {
public:
    virtual ~IBattlePassProgress() = default;
    virtual void OnPurchaseComplete(const ::Orvel::Match3::Config::PBKxPay& pay) = 0;
    // Fills the barrier reward of a won level of the mode and grants it.
    virtual void OnLevelWin(int32_t levelMode, int32_t& id, int32_t& num) = 0;
};

// The limited make-up event.
class ILimitMakeUpEvent : public IFeatureController {
public:
    // The running edition's settings (`ActivityGlobalConfig`); null when there is none.
    virtual const ::Orvel::Match3::Config::PBMakeupEventOverallItem* ActivityGlobalConfig() const = 0;
};

} // namespace orvel::player
