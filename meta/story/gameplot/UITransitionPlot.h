#pragma once
// The named screen transitions a plot step can ask for between steps ("plot_act1_dream",
// "plot_act1_train", "UI_Transitions_002" to "UI_Transitions_005"); each behaves exactly as the plain
// transition "UI_Transitions_001": await Task for the cover to be up, close it and await Task again.
//
//   ui.Open("plot_act1_dream");  co_await ui.Get<ui::UITransition>("plot_act1_dream")->Task();

#include "ui/framework/widgets/UITransition.h"

namespace orvel::meta::story::gameplot {

class UITransitionPlot : public ui::UITransition {
public:
    static constexpr std::string_view kClassName = "UITransitionPlot";

    // Registers "UITransitionPlot" (base "UITransition").
    static void RegisterType();
};

} // namespace orvel::meta::story::gameplot
