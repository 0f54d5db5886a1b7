/*
 * Opening pauses the level, and the two buttons end that pause differently: closing resumes play,
 * quitting leaves through the level screen's exit. Both share one done flag, cleared in OnOpen, so
 * once either has finished, later presses do nothing. The quit path may first swap the content for
 * a confirm widget and wait for another press. The caller works out beforehand whether quitting is
 * a failure and passes that in the open parameters.
 */
#include "ui/level/quit/UIMatch3QuitPanel.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "player/PlayerData.h"
#include "shell/sound/SoundSystem.h"
#include "ui/framework/PanelText.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/LevelItemIds.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/fail/UIMatch3ConfirmWidget.h"
#include "ui/level/fail/UIMatch3FailPanel.h"

namespace orvel::ui::level {

// The bounds are strict. On a main level with 0.25 of the moves left, 6 goals count, and so do 3
// goals at 0.2; 3 goals at 0.05 don't, nor does exactly 0.3f of the moves.
bool UIMatch3QuitPanel::QuitCountsAsFailure(bool mainLevel, float stepsPercent, int32_t goalsLeft, float goalsPercent) {
    return mainLevel && stepsPercent < 0.3f && (goalsLeft > 5 || goalsPercent > 0.1f);
}

void UIMatch3QuitPanel::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3QuitPanel>("UIMatch3QuitPanel", "UIBase");
}

void UIMatch3QuitPanel::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    m_DefaultContent = GetUIRef<platform::GameObject>("DefaultContent");
    m_InfiniteContent = GetUIRef<platform::GameObject>("InfiniteContent");
    m_Confirm = GetUIRef<UIMatch3ConfirmWidget>("Confirm");
    BindButton("CloseButton", [this] { OnCloseButtonClick(); });
    BindButton("QuitButton", [this] { OnQuitButtonClick(); });
}

void UIMatch3QuitPanel::OnOpen() {
    UIBase::OnOpen();
    m_Done = false;
    // The pointer form of any_cast gives null for an empty or differently typed parameter, so such
    // an open uses the defaults and adds no failure.
    const auto* param = std::any_cast<OpenParams>(&UIBase::Param());
    m_OpenParams = param != nullptr ? *param : OpenParams{};
    LevelPanelServices::LevelScreen().Pause();
    player::PlayerData* player = UIServices::Player();
    const bool unlimited = player != nullptr && player->HaveCurItemLimit(kLifeItem) != nullptr;
    SetActive(m_InfiniteContent, unlimited);
    SetActive(m_DefaultContent, !unlimited);
    SetActive(m_Confirm, false);
}

void UIMatch3QuitPanel::OnCloseButtonClick() {
    if (m_Done) {
        return;
    }
    m_Done = true;
    LevelPanelServices::LevelScreen().Resume();
    Close();
}

void UIMatch3QuitPanel::OnQuitButtonClick() {
    if (m_Done) {
        return;
    }
    UIMatch3ConfirmWidget* confirm = m_Confirm.Get();
    // Once the widget is shown this test fails, so the second press quits. m_Done is still false
    // at the return, which keeps the close button working meanwhile.
    if (confirm != nullptr && !confirm->IsShown() && UIMatch3ConfirmWidget::IsNeed()) {
        confirm->Show(true);
        confirm->Init();
        SetActive(m_DefaultContent, false);
        SetActive(m_InfiniteContent, false);
        return;
    }
    m_Done = true;
    platform::log::Info("[UIMatch3QuitPanel] quit{}", m_OpenParams.QuitAddFailTimes ? ", counted as a failure" : "");
    Close();
    UIManager* manager = Manager();
    if (manager != nullptr && manager->IsLoaded<UIMatch3FailPanel>()) {
        manager->Close<UIMatch3FailPanel>();
    }
    shell::SoundSystem::Post("SE_UI_Exit");
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // Without a player the streak and puzzle steps are skipped, but the level is still left.
    if (player::PlayerData* player = UIServices::Player()) {
        if (player->GetLevelType() != match3::ELevelType::Gold) {
            player->GiveupWinningStreak();
        }
        player->ClearPuzzleWin();
    }
    // A battle level adds no failure, whatever the open parameters say.
    if (!screen.IsPVPBattle() && m_OpenParams.QuitAddFailTimes) {
        screen.AddConsecutiveFailureTimes();
    }
    screen.SendLevelEvent(match3::ELevelEventType::QuitEnd);
    // Replays the level's music and pushes the start panel again (with the retry goals on main and infinity
    // levels).
    screen.Exit(true, true);
}

} // namespace orvel::ui::level
