#pragma once
// The widgets demo panel "UI_TestWidgets", a debug screen of the shared widgets over the live player state:
// the HUD counters, activity red dots, item cells (a count, a booster's timed form) and a reward tooltip.
// The info button shows the tooltip again.
//
//   ui.Open("UI_TestWidgets");   // or `orvel --open UI_TestWidgets`
//
// Its prefab holds "Frame/Items/Cell0".."Cell3" (UIPropWidet), "Frame/InfoBtn" with "TipAnchor", and
// "Frame/Tooltips" (TooltipManager); the red dots are "Frame/Dots/*" badges of activities 9101-9103.
// Main thread only.

#include "ui/framework/UIBase.h"

#include <string_view>

namespace orvel::ui {

class UITestWidgets : public UIBase {
public:
    static constexpr std::string_view kClassName = "UITestWidgets";
    // The demo's activities, whose reminders the red dots show.
    static constexpr int32_t kEventsActivity = 9101;
    static constexpr int32_t kShopActivity = 9102;
    static constexpr int32_t kMailActivity = 9103;

    static void RegisterTypes();

    void OnOpen() override;

private:
    void ShowTooltip();

    bool m_InfoBound = false;
};

} // namespace orvel::ui
