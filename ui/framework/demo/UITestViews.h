#pragma once
// The views demo panel "UI_TestViews", a debug screen that shows the framework's presentation aids at work:
// an endless recycling grid of items that ticks upward, a self-rolling page view with its dots, a skeleton
// played by intro-then-loop sets, a coin counter that counts up, and the touch effects under the finger.
// The wave button plays the skeleton's wave and adds coins.
//
//   ui.Open("UI_TestViews");   // or `orvel --open UI_TestViews`
//
// Its prefab lists the children it binds: "grid" (UITestViewsGrid), "pager" (PageScrollview), "pageLabel"
// "animationLabel" and "coins" (Text), "skeleton" (SpineSmartAnimation), "waveBtn" and "closeBtn" (Button).
// Main thread only.

#include "ui/framework/UIBase.h"
#include "ui/framework/views/CircleRollItem.h"
#include "ui/framework/views/UICircleScrollView.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::platform::ui {
class Button;
class Image;
class Text;
} // namespace orvel::platform::ui

namespace orvel::ui {

class PageScrollview;
class SpineSmartAnimation;

struct UITestViewsEntry {
    std::string icon; // sprite key
    std::string label;
};

// One grid cell: its "Icon" image and "Label" text children show the entry.
class UITestViewsCell : public CircleRollItem<UITestViewsEntry> {
public:
    void Refresh(UITestViewsEntry _data) override;
    void Reset() override;
};

class UITestViewsGrid : public UICircleScrollView<UITestViewsEntry> {};

class UITestViews : public UIBase {
public:
    static constexpr std::string_view kClassName = "UITestViews";
    // How fast the grid's ticker moves the content up, in units per second.
    static constexpr float kTickerSpeed = 40.0f;
    // The coins the counter counts up to when the panel opens, and what each wave adds.
    static constexpr int kStartCoins = 1200;
    static constexpr int kWaveCoins = 250;

    // The entries the grid shows (wrapping around after the last).
    static std::shared_ptr<const std::vector<UITestViewsEntry>> DemoEntries();
    // Registers the panel and its cell and grid types.
    static void RegisterTypes();

    void OnOpen() override;

protected:
    void InitUIRefs() override;
    void Update() override;

private:
    void ShowLabels();
    void OnWave();

    bool m_IsInit = false;
    UITestViewsGrid* m_Grid = nullptr;
    PageScrollview* m_Pager = nullptr;
    SpineSmartAnimation* m_Skeleton = nullptr;
    platform::ui::Text* m_PageLabel = nullptr;
    platform::ui::Text* m_AnimationLabel = nullptr;
    platform::ui::Text* m_Coins = nullptr;
    int m_CoinCount = 0;
    std::string m_ShownPage;
    std::string m_ShownAnimation;
};

} // namespace orvel::ui
