#pragma once
// The widgets demo panel "UI_TestWidgets", a debug screen of the shared widgets over the live player state:
// the top bar's diamond, star and life counters, activity red dots, item cells (a count, a booster's timed
// form) and a reward tooltip. The info button shows the tooltip again; "Claim" grants a small reward through
// the claim-reward flow, whose pop-up flies the items to the counters, which count to the new totals.
//
//   ui.Open("UI_TestWidgets");   // or `orvel --open UI_TestWidgets`
//
// While open, the panel is the main screen the shared UI flies to (UITestMainScreen). Its prefab holds
// "Frame/Huds/*" (UITestCurrencyWidget), "Frame/ClaimBtn", "Frame/Items/Cell0".."Cell3" (UIPropWidet),
// "Frame/InfoBtn" with "TipAnchor", and "Frame/Tooltips" (TooltipManager); the red dots are "Frame/Dots/*"
// badges of activities 9101-9103.
//
// Log lines of a claim (the window test waits for them):
//   "[UI] widgets demo: claimed <rewards>; totals <d> diamonds, <s> stars, <l> lives"
//   "[UI] widgets demo counters show <d> diamonds, <s> stars, <l> lives"   once they have counted there
//   "[UI] widgets demo: the reward pop-up closed"
//   "[UI] widgets demo: the claim's task completed"
// Main thread only.

#include "platform/core/Task.h"
#include "ui/framework/UIBase.h"
#include "ui/framework/demo/UITestMainScreen.h"

#include <array>
#include <string_view>

namespace orvel::ui {

class UITestWidgets : public UIBase {
public:
    static constexpr std::string_view kClassName = "UITestWidgets";
    // The demo's activities, whose reminders the red dots show.
    static constexpr int32_t kEventsActivity = 9101;
    static constexpr int32_t kShopActivity = 9102;
    static constexpr int32_t kMailActivity = 9103;
    // What "Claim" grants: diamonds, stars and lives.
    static constexpr std::array<std::pair<int32_t, int32_t>, 3> kClaimRewards{{{11, 100}, {12, 5}, {13, 5}}};
    // How long the counters may take to reach the claim's totals before the demo gives up watching.
    static constexpr double kCountersWaitSeconds = 20.0;

    static void RegisterTypes();

    void OnOpen() override;
    void OnClose() override;
    // Grants kClaimRewards through the claim-reward flow; nothing while a claim runs or without a player state.
    void Claim();
    bool IsClaiming() const { return m_Claiming; }
    UITestMainScreen& MainScreen() { return m_MainScreen; }

protected:
    void OnDestroy() override;

private:
    void ShowTooltip();
    void BindButton(std::string_view path, std::function<void()> action);
    platform::Routine WatchClaim(platform::Task<void> claim, std::array<int, 3> totals);
    // The counters show `totals` and have stopped counting.
    bool CountersShow(const std::array<int, 3>& totals) const;

    UITestMainScreen m_MainScreen{[this] { return IsLastActive(); }};
    bool IsLastActive() const;
    bool m_ButtonsBound = false;
    bool m_Claiming = false;
};

} // namespace orvel::ui
