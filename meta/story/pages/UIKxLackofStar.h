#pragma once
// "UI_LackofStar": tells the player that stars are missing and offers a level. "CloseButton" closes it;
// "GoButton" closes it, then enters the level start panel (or, below the lives gate, the lives purchase
// panel).
//
//   panels.Push("UI_LackofStar");

#include "ui/framework/UIBase.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::meta::story {

class UIKxLackofStar : public ui::UIBase {
public:
    static constexpr std::string_view kClassName = "UIKxLackofStar";

    void OnCloseClick();
    void OnGoClick();

    // "UI_Needtips" with the missing cost after it, no space between.
    static std::string LackOfStarText(int32_t cost);

    // Registers "UIKxLackofStar" (base "UIBase").
    static void RegisterType();

protected:
    void InitUIRefs() override;

private:
    bool m_IsInit = false;
};

} // namespace orvel::meta::story
