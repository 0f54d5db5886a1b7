#pragma once
// The seams of the level panels (start, purchase, fail, quit, won) to what sits beside or above them: the
// level screen, the store, rewarded videos and the running events (the panel manager and the live-ops
// events are the level screens' LevelServices). The composition root (and the level screen, for itself)
// installs them; until then each answers "nothing there" and logs once.
//
//   LevelServices::SetPanels(&uiManager);                // the panel manager the static entries push on
//   LevelPanelServices::SetLevelScreen(&levelScreen);    // the level screen `UIMatch3`, while it exists
//   LevelPanelServices::SetStore(&store);                // store purchases; the default asks SDK.Purchase
//   UIMatch3StartPanel::Enter();                         // the lives gate, then the start panel
//
// Main thread only. Installed objects outlive their use; install null to remove one.

#include "match3/engine/core/util/Enums.h"
#include "ui/level/screen/LevelPanelParams.h"

#include "PBEVCollectOverall.pb.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace orvel::ui {
class UIManager;
}

namespace orvel::ui::level {

using LevelRetryParam = RetryOpenParam;

// The level screen as its panels use it. The default is "no level screen open".
class ILevelScreen {
public:
    virtual ~ILevelScreen() = default;
    // The screen is loaded (open, possibly behind other panels).
    virtual bool IsLoaded() const { return false; }
    // Loaded with an engine run (a level is in play or has just ended).
    virtual bool HasEngine() const { return false; }
    // Starts a level: the chosen boosters, the winning streak and its boosters (copied).
    virtual void Enter(const std::vector<match3::EPropId>& props, int32_t winningStreak,
                       const std::vector<match3::EPropId>& winningStreakProps) {}
    // Leaves a finished or abandoned level; `autoOpenStartPanel` pushes the start panel again.
    virtual void Exit(bool replay, bool autoOpenStartPanel) {}
    // Back to the meta game, closing the level screen.
    virtual void BackMeta() {}
    // Closes the level panel itself (UIManager.Close<UIMatch3>).
    virtual void Close() {}
    virtual void Pause() {}
    virtual void Resume() {}
    // Continues a level out of moves: extra moves and the boosters placed with them.
    virtual void AddStep(int32_t steps, const std::vector<match3::EPropId>& props) {}
    // A booster bought over a running level reaches its booster bar.
    virtual void OnBuyProps(int32_t propId, int32_t num) {}
    virtual bool IsPVPBattle() const { return false; }
    // Leaves a battle level (`confirm`: the player chose to leave).
    virtual void ExitFromPVP(bool confirm) {}
    virtual void SendLevelEvent(match3::ELevelEventType type) {}
    virtual void SetRewardRootActive(bool active) {}
    virtual void ExecuteFailQuitCommand() {}
    virtual void ClearFailQuitCommand() {}
    // Runs the next success-quit action a panel of that name may trigger.
    virtual void ExecuteSuccessQuitCommand(std::string_view uiName) {}
    // Queues a success-quit action and lets a panel of that name (when not empty) trigger it.
    virtual void PushSuccessQuitAction(std::string_view uiName, std::function<void()> action) {}
    virtual void FailInPersonalSkills() {}
    // The goals of the current run and what is left of them.
    virtual LevelRetryParam GetRetryParam() const { return {}; }
    // Pieces of the collect event gathered in this run.
    virtual int32_t CollectNum() const { return 0; }
    virtual match3::ELevelMode LevelMode() const { return match3::ELevelMode::Normal; }
    // Share of the level's moves still left (0 to 1).
    virtual float StepsPercent() const { return 1.0f; }
    // Goal items still to collect, and their share of the level's goal items (1 without counted goals).
    virtual int32_t TotalGoalNumbers() const { return 0; }
    virtual float GoalNumbersPercent() const { return 1.0f; }
    // The engine's player provider counts one more consecutive failure.
    virtual void AddConsecutiveFailureTimes() {}
    // The goal chip of a chip id depends on another goal type, and whether some goal of the running level
    // has a chip of that type: the first such goal's index, -1 for none.
    virtual int32_t DependedGoalIndex(int32_t goalChipId, const std::vector<int32_t>& goalChipIds) const { return -1; }
};

struct PurchaseResult {
    bool success = false;
    // A "Match3" text key for the failure.
    std::string failKey{};
};

// Store purchases. The default hands them to the SDK bridge's purchase (`SDK.Purchase`); tests install a
// store of their own.
class ILevelStore {
public:
    virtual ~ILevelStore() = default;
    virtual void Purchase(int32_t payId, float price, const std::string& productId, int32_t paymentSource,
                          std::function<void(PurchaseResult)> done);
};

// Rewarded videos. The default has none available.
class ILevelAds {
public:
    virtual ~ILevelAds() = default;
    virtual bool IsRewardVideoAvailable(int32_t adId) const { return false; }
    // `onRewarded` runs when the video was watched through.
    virtual void TryShowRewardVideo(int32_t adId, std::function<void()> onRewarded) {}
    // The same; true when a video started, and then `onClosed` runs when it closes, rewarded or not.
    virtual bool TryShowRewardVideo(int32_t adId, std::function<void()> onRewarded, std::function<void()> onClosed) {
        TryShowRewardVideo(adId, std::move(onRewarded));
        return false;
    }
    // Availability may have changed (day's counts reset, a video rewarded). The default never tells; 0 is no
    // listener.
    virtual uint64_t AddUpdateListener(std::function<void()> listener) { return 0; }
    virtual void RemoveUpdateListener(uint64_t id) {}
};

// The running events the panels read (collect, player rank, guild collect, winning-streak reward,
// attribution). The default: no event runs.
class ILevelEvents {
public:
    virtual ~ILevelEvents() = default;
    virtual bool IsWinningStreakRewardRunning() const { return false; }
    // The previously shown winning-streak stage (kept by the streak reward).
    virtual int32_t WinningStreakPrevStage() const { return 0; }
    virtual void SetWinningStreakPrevStage(int32_t stage) {}
    // The boosters the running streak stage grants.
    virtual std::vector<match3::EPropId> WinningStreakProps(int32_t& winningStreak) const;
    virtual bool IsCollectOpen() const { return false; }
    // The player rank ladder reads LevelServices::LiveOps().
    virtual bool PlayerRankValid() const;
    virtual int32_t PlayerRankScore(match3::ELevelMode mode) const;
    // The default asks the event controllers (LevelEventServices) whether a won level earns donuts.
    virtual bool GuildCollectOpen() const;
    // Guild collect, personal skills and the collect event's id and level gate read LevelServices::LiveOps().
    virtual int32_t GuildCollectScore(match3::ELevelType type, match3::ELevelMode mode) const;
    virtual bool PersonalSkillsOpen() const;
    // Whether a running event (puzzle, total pass, player rank, guild collect, guild battle) gives the
    // level-won panel its activity column; the default asks the event controllers (LevelEventServices).
    virtual bool HasActivityColumn(match3::ELevelType levelType) const;
    // The pop-up queue runs one queued pop-up for a result page (PopViewSourceType).
    static constexpr int32_t kPopWonPage = 2;
    static constexpr int32_t kPopFailedPage = 3;
    virtual void PopView(int32_t sourceType) {}
    // Counts a bought continue: the purchases so far and the Unix seconds of the first.
    virtual void AddExtraStep5(int32_t& count, int64_t& firstUnixSeconds) {
        count = 0;
        firstUnixSeconds = 0;
    }
    // The collect event (the default: none runs).
    virtual int32_t CollectId() const;
    virtual int32_t CollectCurrentStage() const { return 0; }
    virtual int32_t CollectNeedNum() const { return 0; }
    virtual int32_t CollectCurrentNum() const { return 0; }
    virtual bool CollectOpenLevel() const;
    virtual bool CollectAllCompleted() const { return false; }
    // The count, doubled with the double-points buff, doubled again in an Infinity-mode level.
    virtual int32_t CollectScore(int32_t count, bool x2, match3::ELevelMode mode) const;
    virtual std::vector<::Orvel::Match3::Config::PBEVCollectReward> CollectRewards() const { return {}; }
    // A won level's pieces, the stages they reach and those stages' items, claimed in one save when the win
    // counts (the event open, its level passed, a stage left): the current stage before and the points inside
    // it, it plus the stages reached, the points added (0: nothing claimed), the items (one record per item
    // id) and whether the double-points buff doubled them. The default claims nothing.
    struct CollectClaim {
        int32_t startStage = 0;
        int32_t startNum = 0;
        int32_t endStage = 0;
        int32_t points = 0;
        std::vector<std::pair<int32_t, int32_t>> rewards;
        bool buffx2 = false;
    };
    virtual CollectClaim ClaimCollect(int32_t level, int32_t count, bool x2, match3::ELevelMode mode) { return {}; }
};

class LevelPanelServices {
public:
    // The panel manager the static entries push on (the level screens' one, LevelServices::Panels()).
    static UIManager* Manager();
    static ILevelScreen& LevelScreen();
    static void SetLevelScreen(ILevelScreen* screen);
    static ILevelStore& Store();
    static void SetStore(ILevelStore* store);
    static ILevelAds& Ads();
    static void SetAds(ILevelAds* ads);
    static ILevelEvents& Events();
    static void SetEvents(ILevelEvents* events);
};

} // namespace orvel::ui::level
