/*
 * Answers the level panels' questions about the level screen and passes their orders on to it.
 * Calls take one of two ways: some go to static functions of UIMatch3 or UIMatch3Battle, which
 * need no instance here, while the others fetch `UIMatch3::Current()` anew and check it for null.
 * With no screen open, orders to the instance do nothing and questions get a neutral answer. The
 * object keeps no state, so there is no pointer to go stale when the screen closes.
 */
#include "ui/level/screen/UIMatch3PanelLink.h"

#include "ui/level/battle/UIMatch3Battle.h"

#include "match3/engine/core/interface/Match3.h"
#include "match3/engine/core/runtime/GameRunner.h"
#include "ui/framework/UIManager.h"
#include "ui/level/screen/UIMatch3.h"
#include "ui/level/seams/LevelServices.h"

namespace orvel::ui::level {

bool UIMatch3PanelLink::IsLoaded() const {
    UIManager* panels = LevelServices::Panels();
    return panels != nullptr && panels->IsLoaded<UIMatch3>();
}

// Stricter than an open screen: the screen must also hold an engine run, so this can be false
// while `IsLoaded` is true. The two ask different sources, the current instance here and the panel
// manager there.
bool UIMatch3PanelLink::HasEngine() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr && screen->GameRunner() != nullptr;
}

void UIMatch3PanelLink::Enter(const std::vector<match3::EPropId>& props, int32_t winningStreak,
                              const std::vector<match3::EPropId>& winningStreakProps) {
    UIMatch3::Enter(props, winningStreak, winningStreakProps);
}

void UIMatch3PanelLink::Exit(bool replay, bool autoOpenStartPanel) {
    UIMatch3::Exit(replay, autoOpenStartPanel);
}
void UIMatch3PanelLink::BackMeta() {
    UIMatch3::BackMeta();
}

void UIMatch3PanelLink::Close() {
    if (UIManager* panels = LevelServices::Panels()) {
        panels->Close<UIMatch3>();
    }
}

void UIMatch3PanelLink::Pause() {
    UIMatch3::Pause();
}
void UIMatch3PanelLink::Resume() {
    UIMatch3::Resume();
}

void UIMatch3PanelLink::AddStep(int32_t steps, const std::vector<match3::EPropId>& props) {
    // The clamp comes before the cast because a negative count would wrap: -1 would turn into
    // 4294967295 steps. As it stands, -1 is passed on as 0.
    UIMatch3::AddStep(static_cast<uint32_t>(std::max(steps, 0)), props);
}

void UIMatch3PanelLink::OnBuyProps(int32_t propId, int32_t num) {
    UIMatch3::OnBuyProps(static_cast<match3::EPropId>(propId), num);
}

bool UIMatch3PanelLink::IsPVPBattle() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr && screen->IsPVPBattle();
}

void UIMatch3PanelLink::ExitFromPVP(bool confirm) {
    UIMatch3Battle::ExitFromPVP(confirm);
}

void UIMatch3PanelLink::SendLevelEvent(match3::ELevelEventType type) {
    UIMatch3::SendLevelEvent(type);
}
void UIMatch3PanelLink::SetRewardRootActive(bool active) {
    UIMatch3::SetRewardRootActive(active);
}

void UIMatch3PanelLink::ExecuteFailQuitCommand() {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->ExecuteFailQuitCommand();
    }
}

void UIMatch3PanelLink::ClearFailQuitCommand() {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->ClearFailQuitCommand();
    }
}

void UIMatch3PanelLink::ExecuteSuccessQuitCommand(std::string_view uiName) {
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->ExecuteSuccessQuitCommand(uiName);
    }
}

void UIMatch3PanelLink::PushSuccessQuitAction(std::string_view uiName, std::function<void()> action) {
    // Without a screen the action is dropped, neither run nor kept for the next screen.
    if (UIMatch3* screen = UIMatch3::Current()) {
        screen->PushAction(uiName, std::move(action));
    }
}

void UIMatch3PanelLink::FailInPersonalSkills() {
    UIMatch3::FailInPersonalSkills();
}

LevelRetryParam UIMatch3PanelLink::GetRetryParam() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr ? screen->GetRetryParam() : LevelRetryParam{};
}

int32_t UIMatch3PanelLink::CollectNum() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr ? screen->CollectNum : 0;
}

match3::ELevelMode UIMatch3PanelLink::LevelMode() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr ? screen->LevelMode : match3::ELevelMode::Normal;
}

float UIMatch3PanelLink::StepsPercent() const {
    const UIMatch3* screen = UIMatch3::Current();
    // With no screen the share reads as full, 1, whereas the total count of goals reads as 0.
    return screen != nullptr ? screen->StepsPercent() : 1.0f;
}

int32_t UIMatch3PanelLink::TotalGoalNumbers() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr ? screen->TotalGoalNumbers() : 0;
}

float UIMatch3PanelLink::GoalNumbersPercent() const {
    const UIMatch3* screen = UIMatch3::Current();
    return screen != nullptr ? screen->GoalNumbersPercent() : 1.0f;
}

void UIMatch3PanelLink::AddConsecutiveFailureTimes() {
    // Goes to the engine's player provider and not to the screen, so it also works when no level
    // screen is open.
    if (match3::IPlayerProvider* provider = match3::Match3::PlayerProvider) {
        provider->AddConsecutiveFailureTimes();
    }
}

// Finds which of the level's goals the given goal depends on, as an index into `goalChipIds`. It
// turns the chip id into its type, asks for the type that one depends on, and looks for a goal
// whose chip is of that type. The result is -1 when there is no config, no such type, no chips of
// it, or no match.
int32_t UIMatch3PanelLink::DependedGoalIndex(int32_t goalChipId, const std::vector<int32_t>& goalChipIds) const {
    const match3::Match3Config* config = match3::GameRunner::EngineConfig();
    if (config == nullptr) {
        return -1;
    }
    const match3::EChipType depended =
        match3::ConfigBase::GetDependGoalChipType(config->GetChipType(static_cast<uint32_t>(goalChipId)));
    if (static_cast<int32_t>(depended) == 0) {
        return -1;
    }
    const auto* chips = config->GetChips(depended);
    if (chips == nullptr) {
        return -1;
    }
    // Goals form the outer loop, so the first match in goal order wins, whatever the order of the
    // chips. With goals {7, 12, 31} and chips {31, 12} the answer is 1, the place of 12.
    for (size_t i = 0; i < goalChipIds.size(); ++i) {
        for (const auto* chip : *chips) {
            if (chip != nullptr && chip->chip_id() == static_cast<uint32_t>(goalChipIds[i])) {
                return static_cast<int32_t>(i);
            }
        }
    }
    return -1;
}

} // namespace orvel::ui::level
