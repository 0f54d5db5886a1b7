/*
 * Declares a stateless adapter that lets the level panels work through the `ILevelScreen`
 * interface without including the screen's own header. Each method is an override, so a new
 * request from a panel starts in the interface and is then forwarded here. The queries are const
 * and can be asked with no level open.
 */
#pragma once
// The level panels' view of the level screen (ILevelScreen) over UIMatch3's static roads and its open
// instance: the default of LevelPanelServices::LevelScreen() once nothing else is installed.

#include "ui/level/LevelPanelServices.h"

namespace orvel::ui::level {

// Has no fields: two instances behave the same, and one may be kept longer than any level screen.
// It is final, so other behaviour comes from another `ILevelScreen`, not from a subclass.
class UIMatch3PanelLink final : public ILevelScreen {
public:
    bool IsLoaded() const override;
    bool HasEngine() const override;
    void Enter(const std::vector<match3::EPropId>& props, int32_t winningStreak,
               const std::vector<match3::EPropId>& winningStreakProps) override;
    void Exit(bool replay, bool autoOpenStartPanel) override;
    void BackMeta() override;
    void Close() override;
    void Pause() override;
    void Resume() override;
    void AddStep(int32_t steps, const std::vector<match3::EPropId>& props) override;
    void OnBuyProps(int32_t propId, int32_t num) override;
    bool IsPVPBattle() const override;
    void ExitFromPVP(bool confirm) override;
    void SendLevelEvent(match3::ELevelEventType type) override;
    void SetRewardRootActive(bool active) override;
    void ExecuteFailQuitCommand() override;
    void ClearFailQuitCommand() override;
    void ExecuteSuccessQuitCommand(std::string_view uiName) override;
    void PushSuccessQuitAction(std::string_view uiName, std::function<void()> action) override;
    void FailInPersonalSkills() override;
    LevelRetryParam GetRetryParam() const override;
    int32_t CollectNum() const override;
    match3::ELevelMode LevelMode() const override;
    float StepsPercent() const override;
    int32_t TotalGoalNumbers() const override;
    float GoalNumbersPercent() const override;
    void AddConsecutiveFailureTimes() override;
    int32_t DependedGoalIndex(int32_t goalChipId, const std::vector<int32_t>& goalChipIds) const override;
};

} // namespace orvel::ui::level
