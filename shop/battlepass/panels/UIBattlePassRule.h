#pragma once
// The pass rules ("UI_BattlePass_Rule"): text and pictures of the asset; "ExitButton" closes it.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::shop::battlepass {

class UIBattlePassRule : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBattlePassRule";

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::shop::battlepass
