#pragma once
// A small pass reward pop-up ("UI_Battlepass_Reward"): one item's icon and "x{count}".
//
//   manager->Push("UI_Battlepass_Reward", std::any(std::pair<int32_t, int32_t>{11, 50}));
//
// Opened with anything but an (item id, count) pair it closes at once. "Exit" closes it; once closed over a
// loaded level screen it runs the level's pending success action under its own name. Children bound by
// name: "Exit" (button), "MoneyImg" (image loader), "MoneyNum" (text). Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::shop::battlepass {

class UIBattlePassReward : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIBattlePassReward";

    void OnOpen() override;
    void OnCloseCompleted() override;

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::shop::battlepass
