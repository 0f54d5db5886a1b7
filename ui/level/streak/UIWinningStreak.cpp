/*
 * Runs the winning-streak panel, from filling its three stage cards to leaving for the start
 * panel. Opening reads the current stage once and hands it to the cards and the voice line. The
 * close button, StartGame and the end of the streak activity all go through Close, and the level
 * screen's follow-up action waits until closing has completed.
 */
#include "ui/level/streak/UIWinningStreak.h"

#include "platform/core/Log.h"
#include "platform/ui/prefab/ComponentRegistry.h"
#include "ui/framework/UIManager.h"
#include "ui/level/LevelPanelServices.h"
#include "ui/level/seams/LevelServices.h"
#include "ui/level/start/UIMatch3StartPanel.h"
#include "ui/level/streak/WinningStreakRewardWidget.h"
#include "ui/level/streak/WinningStreakServices.h"

#include <fmt/format.h>

namespace orvel::ui::level {

void UIWinningStreak::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIWinningStreak>("UIWinningStreak", "UIBase");
}

void UIWinningStreak::InitUIRefs() {
    if (m_IsInit) {
        return;
    }
    m_IsInit = true;
    for (size_t i = 0; i < m_Streaks.size(); ++i) {
        m_Streaks[i] = GetUIRef<WinningStreakRewardWidget>(fmt::format("Streak{}", i + 1));
    }
    BindButton("CloseButton", [this] { Close(); });
    BindButton("StartGame", [this] { OnStartGame(); });
}

void UIWinningStreak::Awake() {
    UIBase::Awake();
    // The callback holds an object reference instead of a bare this and checks it, so a notice
    // that finds no panel does nothing.
    const platform::ObjectRef<UIWinningStreak> self(this);
    m_OnClose = WinningStreakServices::Reward().SubscribeClose([self] {
        if (UIWinningStreak* panel = self.Get()) {
            platform::log::Info("[UIWinningStreak] the streak activity stopped: the panel closes");
            panel->Close();
        }
    });
}

void UIWinningStreak::OnDestroy() {
    m_OnClose.Reset();
    UIBase::OnDestroy();
}

std::string_view UIWinningStreak::OpenVoice(int32_t stage) {
    // Every stage other than 2 and 3 gets the first line, including 0, which OnOpen uses when
    // there is no current stage.
    return stage == 3   ? "VO_UI_Winning_streak_OpenC"
           : stage == 2 ? "VO_UI_Winning_streak_OpenB"
                        : "VO_UI_Winning_streak_OpenA";
}

void UIWinningStreak::OnOpen() {
    UIBase::OnOpen();
    InitUIRefs();
    const std::optional<WinningStreakStage> current = WinningStreakServices::Reward().GetCurrStreak();
    const int32_t stage = current && current->config != nullptr ? current->config->stage_id() : 0;
    for (size_t i = 0; i < m_Streaks.size(); ++i) {
        if (WinningStreakRewardWidget* card = m_Streaks[i].Get()) {
            // Cards count from 1 while the array counts from 0. Without a current stage they
            // receive stage 0 and a null config, so Init has to accept both.
            card->Init(static_cast<int32_t>(i) + 1, stage, current ? current->config : nullptr);
        }
    }
    platform::log::Info("[UIWinningStreak] open: stage {}", stage);
    WinningStreakServices::PostSound(OpenVoice(stage), GetGameObject());
}

void UIWinningStreak::OnClose() {
    WinningStreakServices::PostSound("VO_UI_Winning_streak_Close", GetGameObject());
    UIBase::OnClose();
}

void UIWinningStreak::OnCloseCompleted() {
    UIBase::OnCloseCompleted();
    ILevelScreen& screen = LevelPanelServices::LevelScreen();
    // The panel can also be opened with no level loaded, for instance from the start panel; then
    // there is no quit action to continue.
    if (screen.IsLoaded()) {
        screen.ExecuteSuccessQuitCommand(UIName());
    }
}

void UIWinningStreak::OnStartGame() {
    // A start panel already in the stack is not pushed a second time; this panel closes in either
    // case and uncovers it.
    if (UIManager* manager = LevelServices::Panels();
        manager != nullptr && !manager->UIStackContains<UIMatch3StartPanel>()) {
        manager->Push<UIMatch3StartPanel>();
    }
    Close();
}

} // namespace orvel::ui::level
