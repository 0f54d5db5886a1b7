#pragma once
// One total-pass issue: its row, its rewards in group order, which of them are claimed, and the levels won
// in it. The progress is the save's packed total-pass value (count, issue id, one claim bit per reward);
// the controller (TotalPassControler) makes one for the issue it chose and the panel reads it.
//
//   TotalPassActivityData issue(ctrl);
//   issue.SetData(row);                     // a valid row loads the saved progress, or resets it for a new issue
//   if (issue.IsShowActivity()) ...         // the main screen's entry
//   issue.SetRewardRecved(stage);           // after the grant: marks, reports, saves, raises OnUpdate
//
// Times are UTC Unix seconds of the player state's game clock. Main thread only.

#include "PBKxActivity.pb.h"

#include <cstdint>
#include <string>
#include <vector>

namespace orvel::shop::totalpass {

namespace cfg = ::Orvel::Match3::Config;

class TotalPassControler;

class TotalPassActivityData {
public:
    explicit TotalPassActivityData(TotalPassControler& ctrl) : ctrl(ctrl) {}

    // Stores the row; a valid row (not loaded yet) selects its rewards and loads or resets the progress.
    void SetData(const cfg::PBKxIssueItem& config);

    // ===== windows =====
    // Level gate open and start <= now < end + three days.
    bool isValid() const;
    // Level gate open and start <= now < end: won levels count.
    bool IsInActivity() const;
    // The three days after the end (no level gate).
    bool IsActivityEnd() const;
    // The player's main-level progress is above the row's `level`.
    bool IsActivityOpenLevel() const;
    // During the issue unless every reward was reached and claimed; afterwards while a reached reward waits.
    bool IsShowActivity();

    // ===== progress =====
    void InitTotalPassData();
    // Packs the count, the issue id and the claim bits into the save (saved with upload).
    void SaveData();
    struct RewardNum {
        int32_t count = 0;
        bool allReached = false;
    };
    // Reached rewards not claimed, and whether every reward is reached; sets the red dot's reward count.
    RewardNum GetRewardNum();
    // The first unclaimed reward with `levelNum` at or above the count, else the last; null without rewards.
    const cfg::PBKxRewardItem* GetNextReward() const;
    // The page of the first unclaimed reward, else the last reward's page.
    int32_t GetCurrentStage() const;
    // Marks a claim (stage from 1) and saves; a stage outside the list is ignored.
    void SetRewardRecved(int32_t stage);
    // Marks the claim in the record without saving; false when the stage is outside the list, already
    // claimed or not reached yet. The caller grants and saves in the same save.
    bool MarkRewardRecved(int32_t stage);
    // The claim's report and the controller's update, after the claim's save.
    void AfterRewardRecved(int32_t stage);
    bool GetRewardRecved(int32_t stage) const;

    // ===== reports =====
    void ReportActivityStart();
    // The end report of an issue, once per device and user and only when its start was recorded here.
    static void ReportActivityEnd(TotalPassControler& ctrl, int32_t id);
    void ReportClaim(int32_t stage);

    TotalPassControler& ctrl;
    bool init = false;
    cfg::PBKxIssueItem itemConfig;
    bool hasConfig = false;
    std::vector<const cfg::PBKxRewardItem*> rewardDatas;
    std::vector<int32_t> rewardStatus;
    int32_t TotalPassLevel = 0;

private:
    int64_t PackedValue() const;
};

} // namespace orvel::shop::totalpass
