#pragma once
// The opening panel of a new season ("UI_BattlePass_Open1" .. 10, the season's `openPrefab`): "OpenBtn"
// closes it and pushes the main panel, "CloseBtn" closes it. Over a loaded level screen either hands the
// player back to the level's pending success action. Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::shop::battlepass {

class UIBattlePassOpen : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBattlePassOpen";

    void OnOpenBtnClick();
    void OnCloseBtnClick();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::shop::battlepass
