#pragma once
// The two explanation panels of the level modes: "UI_Explanation" (UILevelInfoPanel) shows the gauge of
// saved moves, the moves left over from won main levels that a gold level uses up; "UI_BonusLevel_Explanation"
// (UIBonusLevelInfoPanel) explains the gold level and plays on at once.
//
//   manager.Open("UI_Explanation");               // the gauge: SurplusSteps / MaxSurplusSteps
//   manager.Open("UI_BonusLevel_Explanation");    // "goldBtn": the next level now; "closeBtn": back
//
// Children: "CloseButton" and "progressBar" (a filled image); "closeBtn" and "goldBtn".

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui::level {

class UILevelInfoPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UILevelInfoPanel";

    void OnOpen() override;
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UIBonusLevelInfoPanel : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIBonusLevelInfoPanel";

    // The buttons' clicks.
    void OnCloseClick();
    void OnGoldClick();
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::ui::level
