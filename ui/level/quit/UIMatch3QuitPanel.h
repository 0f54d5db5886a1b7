#pragma once
// The warning before leaving a level, "UI_Match3QuitPanel". Quitting late in a hopeless main level counts as
// a consecutive failure (QuitAddFailTimes: under 30% of the moves left and more than 5 goal items, or more
// than 10% of them, still to collect). Quitting takes no life, resets the winning streaks except on a gold
// level, and pushes the start panel again with the level's retry parameter.
//
//   manager.Open<UIMatch3QuitPanel>(UIMatch3QuitPanel::OpenParams{.QuitAddFailTimes = true});
//
// The first "QuitButton" press only shows what running events would lose when that applies. Main thread
// only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui::level {

class UIMatch3ConfirmWidget;

class UIMatch3QuitPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3QuitPanel";

    struct OpenParams {
        bool QuitAddFailTimes = false;
    };

    // Whether quitting now counts as a consecutive failure.
    static bool QuitCountsAsFailure(bool mainLevel, float stepsPercent, int32_t goalsLeft, float goalsPercent);

    void OnOpen() override;
    void OnCloseButtonClick();
    void OnQuitButtonClick();

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
    bool m_Done = false;
    OpenParams m_OpenParams;
    platform::ObjectRef<platform::GameObject> m_DefaultContent;
    platform::ObjectRef<platform::GameObject> m_InfiniteContent;
    platform::ObjectRef<UIMatch3ConfirmWidget> m_Confirm;
};

} // namespace orvel::ui::level
