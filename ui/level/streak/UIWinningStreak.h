#pragma once
// The winning-streak panel "UI_WinningStreak": the cards of stages 1 to 3 (the current one live with its
// viewer chat, later ones masked), Close, and StartGame, which brings the level start panel (unless the panel
// stack holds it already) and closes this one. It closes by itself when the streak activity stops.
//
//   manager.Push("UI_WinningStreak");          // no parameter (the start panel's streak widget)
//
// Opening posts the voice line of the current stage ("VO_UI_Winning_streak_OpenA" to "OpenC"), closing
// "VO_UI_Winning_streak_Close"; once closed over a level screen it runs the level screen's next success-quit
// action permitted for this panel. Main thread only.

#include "platform/core/ObjectRef.h"
#include "ui/framework/UIBase.h"
#include "ui/level/streak/WinningStreakServices.h"

#include <array>
#include <string_view>

namespace orvel::ui::level {

class WinningStreakRewardWidget;

class UIWinningStreak : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIWinningStreak";

    void OnOpen() override;
    void OnClose() override;
    void OnCloseCompleted() override;
    void OnStartGame();

    // The voice line opening posts for a stage.
    static std::string_view OpenVoice(int32_t stage);

    static void RegisterType();

protected:
    void Awake() override;
    void OnDestroy() override;
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    platform::Subscription m_OnClose;
    std::array<platform::ObjectRef<WinningStreakRewardWidget>, 3> m_Streaks;
};

} // namespace orvel::ui::level
