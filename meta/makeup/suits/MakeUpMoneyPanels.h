#pragma once
// The two make-up money panels, whose texts and pictures live in their assets:
// - MakeupMoneyNotEnoughPanel ("UI_MakeupMoneyNotEnoughPanel"): a shop purchase priced in stars cannot be
//   paid; "ContinueBtn" closes it and pushes the level start panel (no lives check here), "CloseBtn"
//   closes it.
// - UIMatch3MakeUpMoneyPanel ("UI_Match3MakeUpMoneyPanel"): how make-up money is earned; "BackButton"
//   closes it.
//
//   ui.Push("UI_MakeupMoneyNotEnoughPanel");
//
// Neither takes an open parameter. Registered under their class names (base "UIBase"). Main thread only.

#include "meta/makeup/suits/CloseOnlyPanel.h"
#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::meta::makeup::suits {

class MakeupMoneyNotEnoughPanel : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "MakeupMoneyNotEnoughPanel";
    static constexpr std::string_view kLevelStartPanel = "UI_Match3StartPanel";

    static void RegisterType();
    void OnContinueBtnClick();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

class UIMatch3MakeUpMoneyPanel : public CloseOnlyPanel {
public:
    static constexpr std::string_view kClassName = "UIMatch3MakeUpMoneyPanel";

    UIMatch3MakeUpMoneyPanel() : CloseOnlyPanel("BackButton") {}
    static void RegisterType();
};

} // namespace orvel::meta::makeup::suits
