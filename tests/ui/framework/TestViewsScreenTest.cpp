// The views demo panel "UI_TestViews" opened by name through the panel manager from the game's built
// content, as `orvel --open UI_TestViews` shows it, and compared with a stored picture.
// Regenerate after an intended change of the panel or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R TestViewsScreen

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/scene/CanvasGroup.h"
#include "platform/ui/widgets/Image.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/demo/UITestViews.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/reddot/NotificationManager.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/framework/tooltip/Tooltip.h"
#include "ui/framework/tooltip/TooltipManager.h"
#include "ui/framework/tooltip/TooltipTrigger.h"
#include "ui/framework/views/PageScrollview.h"
#include "ui/framework/views/UICircleScrollView.h"
#include "ui/framework/widgets/UIPropWidet.h"
#include "ui/framework/widgets/UITransition.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::test {
namespace {

using namespace platform::ui;
using platform::GameObject;
namespace assets = platform::assets;
namespace log = platform::log;

using TestViewsScreen = ContentPanelTest;

TEST_F(TestViewsScreen, TheViewsDemoOpensByNameAndMatchesTheStoredPicture) {
    log::Capture capture;
    ASSERT_TRUE(m_manager->Open("UI_TestViews").IsValid());
    // 4.5 seconds: the ticker has moved the grid on and the pager has rolled to its second page and settled.
    m_engine.RunFrames(270);
    auto* panel = m_manager->Get<ui::UITestViews>("UI_TestViews");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->GetUIState(), ui::UIBase::EUIState::Opened);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    EXPECT_EQ(capture.Count("no art"), 0u);
    auto* pager = panel->GetGameObject()->Find("Frame/Pages")->GetComponent<ui::PageScrollview>();
    EXPECT_EQ(pager->GetCurrentIndex(), 1);

    // A finger on the panel, between the pages and the wave button: the touch ring shows where it is.
    m_ui.GetTestInput().PointerDown({395, 315});
    m_engine.RunFrame();
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_TestViews.png",
                        "UI_TestViews");
    m_ui.GetTestInput().PointerUp({395, 315});
    m_engine.RunFrame();
    const auto* coins = panel->GetGameObject()->Find("Frame/Coins/Number")->GetComponent<Text>();
    const auto* skeleton = panel->GetGameObject()->Find("Frame/Skeleton")->GetComponent<SkeletonGraphic>();
    EXPECT_EQ(coins->GetText(), "1200");

    // The wave button: the skeleton waves (intro, then loop) and the coins count on.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_TestViews/Frame/WaveBtn"));
    m_engine.RunFrame();
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "wave_in");
    m_engine.RunFrames(60);
    EXPECT_EQ(skeleton->GetAnimationState().GetCurrent(0)->GetAnimationName(), "wave_loop");
    EXPECT_EQ(coins->GetText(), "1450");

    // The close button closes it through the manager.
    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_TestViews/Frame/CloseBtn"));
    m_engine.RunFrames(5);
    EXPECT_FALSE(m_manager->IsLoaded("UI_TestViews"));
}

} // namespace
} // namespace orvel::test

// ===== the widgets demo =====
// Counters, activity red dots, item cells and a reward tooltip in one panel, "UI_TestWidgets".
// Regenerate after an intended change: ORVEL_UPDATE_GOLDEN=1 ctest -R TestViewsScreen

namespace orvel::test {
namespace {

// The shared widgets' prefabs build from the game's content without errors and carry their components.
TEST_F(TestViewsScreen, TheSharedWidgetPrefabsBuild) {
    log::Capture capture;
    const struct {
        const char* address;
        bool (*check)(const GameObject&);
    } prefabs[] = {
        {"UI/Tooltip_Default", [](const GameObject& o) { return o.GetComponent<ui::Tooltip>() != nullptr; }},
        {"UI/UI_Transitions_001", [](const GameObject& o) { return o.GetComponent<ui::UITransition>() != nullptr; }},
        {"UIFX/vfx_unlock", [](const GameObject& o) { return o.GetComponent<Image>()->GetSprite() != nullptr; }},
    };
    for (const auto& prefab : prefabs) {
        assets::InstantiateHandle handle = m_catalog.InstantiateAsync(prefab.address, m_canvas);
        m_engine.RunFrames(2);
        ASSERT_EQ(handle.Status(), assets::AsyncStatus::Succeeded) << prefab.address;
        EXPECT_TRUE(prefab.check(*handle.Result().Get())) << prefab.address;
    }
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    EXPECT_EQ(capture.Count("no art"), 0u);
}

// A trigger in text mode shows its title in a box of its size; every display is a new instance, faded in.
TEST_F(TestViewsScreen, ATooltipTriggerShowsTextInItsOwnInstance) {
    ui::UIServices::SetCatalog(&m_catalog);
    GameObject* layer = MakeRect(m_canvas, "Tips", {kWidth, kHeight});
    layer->AddComponent<ui::TooltipManager>();
    GameObject* anchor = MakeRect(m_canvas, "Anchor", {10, 10}, {0, -200});
    auto* trigger = anchor->AddComponent<ui::TooltipTrigger>();
    trigger->tooltip = "UI/Tooltip_Default";
    trigger->Rewards = {11};
    trigger->DisplayTooltip(anchor, 420, 160, "Collect stars in levels");
    m_engine.RunFrames(3);
    ui::Tooltip* first = trigger->toolTip.Get();
    ASSERT_NE(first, nullptr);
    auto* group = first->GetGameObject()->GetComponent<CanvasGroup>();
    ASSERT_NE(group, nullptr);
    EXPECT_LT(group->GetAlpha(), 1.0f) << "fading in";
    m_engine.RunFrames(20);
    EXPECT_FLOAT_EQ(group->GetAlpha(), 1.0f);
    EXPECT_EQ(first->titleText->GetText(), "Collect stars in levels");
    EXPECT_EQ(first->scRect->GetSizeDelta(), (Vector2{420, 160}));
    EXPECT_EQ(first->PoolSize(), 0u) << "text mode shows no reward cells";

    trigger->DisplayTooltip(anchor, 300, 120, "Again");
    m_engine.RunFrames(3);
    EXPECT_NE(trigger->toolTip.Get(), first);
    EXPECT_EQ(layer->GetChildCount(), 2u);
    ui::UIServices::SetCatalog(nullptr);
}

// A tooltip closed by a tap before its fade began (the first frames after it appeared) just goes.
TEST_F(TestViewsScreen, ATooltipClosedBeforeItsFadeBeganGoesQuietly) {
    ui::UIServices::SetCatalog(&m_catalog);
    GameObject* layer = MakeRect(m_canvas, "Tips", {kWidth, kHeight});
    auto* tips = layer->AddComponent<ui::TooltipManager>();
    GameObject* anchor = MakeRect(m_canvas, "Anchor", {10, 10}, {0, -200});
    auto* trigger = anchor->AddComponent<ui::TooltipTrigger>();
    trigger->tooltip = "UI/Tooltip_Default";
    trigger->DisplayTooltip(anchor, 420, 160, "Soon gone");
    for (int frame = 0; frame < 10 && trigger->toolTip.Get() == nullptr; ++frame) {
        m_engine.RunFrame();
    }
    ASSERT_NE(trigger->toolTip.Get(), nullptr);
    tips->CloseTooltip(*trigger->toolTip.Get());
    m_engine.RunFrames(30);
    EXPECT_EQ(layer->GetChildCount(), 0u);
    ui::UIServices::SetCatalog(nullptr);
}

TEST_F(TestViewsScreen, TheWidgetsDemoShowsCountersRedDotsItemCellsAndATooltip) {
    log::Capture capture;
    shell::ConfigManager configs(m_catalog);
    platform::l10n::Localization localization;
    assets::AssetHandle strings = m_catalog.LoadAssetAsync("Localization/Match3_en");
    strings.WaitForCompletion();
    ASSERT_TRUE(localization.LoadStringTable(strings.Result()->bytes));
    localization.AddLocale({"en", "English (en)"});
    localization.SelectLocale("en");
    m_ui.SetLocalization(&localization);
    ui::UIServices::SetConfigs(&configs);
    ui::UIServices::SetCatalog(&m_catalog);
    // The item cells load their icons as the program does.
    ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = &configs});

    ASSERT_TRUE(m_manager->Open("UI_TestWidgets").IsValid());
    m_engine.RunFrames(5);
    ui::UIBase* panel = m_manager->Get<ui::UIBase>("UI_TestWidgets");
    ASSERT_NE(panel, nullptr);
    // The panel fills its cells, red dots and tooltip itself, as `orvel --open UI_TestWidgets` shows it.
    GameObject* frame = panel->GetGameObject()->Find("Frame");
    EXPECT_EQ(frame->Find("Items/Cell2/TimeObj/TimeRemaining")->GetComponent<Text>()->GetText(), "30m");

    ui::TooltipManager* tips = ui::TooltipManager::Instance();
    ASSERT_EQ(tips->GetGameObject(), frame->Find("Tooltips")) << "the panel's own tooltip layer";
    m_engine.RunFrames(30); // load, two frames, 0.3 s fade
    EXPECT_EQ(frame->Find("Dots/Events/Badge/Reward/Count")->GetComponent<Text>()->GetText(), "3");
    EXPECT_TRUE(frame->Find("Dots/Shop/Badge/Open")->IsActiveSelf());
    EXPECT_FALSE(frame->Find("Dots/Shop/Badge/Common")->IsActiveSelf());
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    EXPECT_EQ(capture.Count("no art"), 0u);
    ExpectMatchesGolden(Shoot(), std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_TestWidgets.png",
                        "UI_TestWidgets");

    // The tooltip's full-screen catcher closes it.
    GameObject* tooltip = frame->Find("Tooltips")->GetChild(0);
    ASSERT_TRUE(m_ui.GetTestInput().Tap(*tooltip->Find("Detail/Catcher")));
    m_engine.RunFrames(2);
    EXPECT_EQ(frame->Find("Tooltips")->GetChildCount(), 0u);

    m_ui.SetLocalization(nullptr);
    ui::LoaderServices::Install({});
    ui::UIServices::SetConfigs(nullptr);
    ui::UIServices::SetCatalog(nullptr);
}

} // namespace
} // namespace orvel::test
