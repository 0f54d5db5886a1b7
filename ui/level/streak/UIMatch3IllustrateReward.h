#pragma once
// The explanation panel "UI_Match3Illustrate_Reward" of the start panel's betting widget: a picture page that
// closes on its skip button or a tap anywhere.
//
//   manager.Push("UI_Match3Illustrate_Reward");

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui::level {

class UIMatch3IllustrateReward : public UIBase {
public:
    static constexpr std::string_view kClassName = "UIMatch3IllustrateReward";

    void OnSkipButtonClick() { Close(); }
    void OnFullScreenButtonClick() { Close(); }

    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::ui::level
