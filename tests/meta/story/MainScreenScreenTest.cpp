// The main screen "UI_KxMain" from the game's built content, alone and under a panel, compared with stored
// pictures. Regenerate after an intended change of the screen or its art:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R MainScreenScreen

#include "shell/config/ConfigManager.h"
#include "FeatureFakes.h"
#include "meta/story/StoryTypes.h"
#include "meta/story/hud/FindDescendant.h"
#include "meta/story/hud/UILifeWidget.h"
#include "meta/story/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/input/TestInput.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/widgets/Button.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace orvel::meta::story::test {
namespace {

namespace log = platform::log;

class MainScreenScreen : public orvel::test::ContentPanelTest {
protected:
    MainScreenScreen() {
        RegisterStoryTypes();
        ui::UIServices::SetCatalog(&m_catalog);
        MainScreenServices::Install({.panels = m_manager.get()});
    }
    ~MainScreenScreen() override {
        Scene().Clear();
        MainScreenServices::Install({});
        ui::UIServices::SetCatalog(nullptr);
    }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }
    UIKxMain& OpenMain() {
        EXPECT_TRUE(m_manager->Open("UI_KxMain").IsValid());
        m_engine.RunFrames(10);
        UIKxMain* main = m_manager->Get<UIKxMain>("UI_KxMain");
        EXPECT_NE(main, nullptr);
        return *main;
    }
};

TEST_F(MainScreenScreen, TheBareMainScreen) {
    log::Capture capture;
    UIKxMain& main = OpenMain();
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every named child and sprite resolves";
    EXPECT_TRUE(main.GetIsOnlyMain());
    for (const char* name : {"PlayButton", "TaskButton", "BeautyIcon", "SettingButton", "GoldButton"}) {
        EXPECT_TRUE(main.GetUIRef<platform::ui::Button>(name) != nullptr) << name;
    }
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain"), "UI_KxMain");
}

TEST_F(MainScreenScreen, UnderAPanelOnlyThatPanelsIconsShow) {
    UIKxMain& main = OpenMain();
    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(40);
    EXPECT_FALSE(main.GetIsOnlyMain());
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain_UnderPanel"), "UI_KxMain_UnderPanel");
}

TEST_F(MainScreenScreen, EachReturnMakesTheLifeCounterTappableWithItsPlusShown) {
    UIKxMain& main = OpenMain();
    auto* life = dynamic_cast<UILifeWidget*>(main.lifeWidget.Get());
    ASSERT_NE(life, nullptr);
    ASSERT_NE(life->LifeText.Get(), nullptr);
    ASSERT_NE(life->TimeText.Get(), nullptr);
    ASSERT_NE(life->LimitObj.Get(), nullptr);
    auto* button = main.GetUIRef<platform::ui::Button>("LifeButton");
    ASSERT_NE(button, nullptr);
    platform::GameObject* plus = FindDescendant(main.GetGameObject(), "bg02");
    ASSERT_NE(plus, nullptr);

    life->EnableLifeWidget(false, false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_FALSE(plus->IsActiveSelf());
    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    m_manager->Close("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    ASSERT_TRUE(main.GetIsOnlyMain());
    EXPECT_TRUE(button->IsInteractable());
    EXPECT_TRUE(plus->IsActiveSelf());
}

// With the collect event running the task button sits in the centre row; a panel over the main screen hides
// it there as it hides it beside Play, and the return shows it again.
TEST_F(MainScreenScreen, UnderAPanelTheTaskButtonHidesWhereverItSits) {
    Journal journal;
    AllFeatures features(journal);
    log::Capture capture;
    UIKxMain& main = OpenMain();
    platform::GameObject* task = FindDescendant(main.GetGameObject(), "TaskButton");
    ASSERT_NE(task, nullptr);
    ASSERT_NE(task->GetParent(), nullptr);
    EXPECT_EQ(task->GetParent()->GetName(), "Center");
    EXPECT_TRUE(task->IsActiveInHierarchy());

    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(40);
    EXPECT_FALSE(task->IsActiveInHierarchy()) << "drawn over the panel";
    m_manager->Close("UI_MakeSurePanel");
    m_engine.RunFrames(40);
    EXPECT_TRUE(task->IsActiveInHierarchy());
    EXPECT_FALSE(capture.Contains("has no object at its path"));
    Scene().Clear(); // the screen goes before the features it subscribed to
}

// The entries of systems that open later (the wardrobe at level 6 with task 11101, the contest with its
// season) show their lock overlays for a new player; a press keeps the entry's own road: the wardrobe's is
// its opening page.
TEST_F(MainScreenScreen, LockedEntriesShowTheirOverlayAndKeepTheirOwnPress) {
    shell::ConfigManager configs(m_catalog);
    ui::UIServices::SetConfigs(&configs);
    UIKxMain& main = OpenMain();
    ASSERT_EQ(main.UnlockViewWidgets.size(), 4u);
    for (const char* entry : {"Glamroom", "Contest"}) {
        SCOPED_TRACE(entry);
        platform::GameObject* lock = FindDescendant(FindDescendant(main.GetGameObject(), entry), "Lock");
        ASSERT_NE(lock, nullptr);
        EXPECT_TRUE(lock->IsActiveInHierarchy());
    }
    auto* wardrobe = FindDescendant(main.GetGameObject(), "Glamroom")->GetComponent<platform::ui::Button>();
    ASSERT_NE(wardrobe, nullptr);
    wardrobe->OnClick().Invoke();
    m_engine.RunFrames(10);
    EXPECT_TRUE(m_manager->IsLoaded("Ui_OpeningGlamRoomPanel")) << "the wardrobe's opening page";
    ui::UIServices::SetConfigs(nullptr);
}

// A screen rectangle in window pixels (y down) of a shown object, from its centre and its own size.
struct ScreenBox {
    std::string name;
    float left = 0, top = 0, right = 0, bottom = 0;
    bool Overlaps(const ScreenBox& o) const { return left < o.right && o.left < right && top < o.bottom && o.top < bottom; }
};

std::optional<ScreenBox> BoxOf(const platform::GameObject& object, float scale, float screenHeight) {
    const auto centre = platform::ui::TestInput::ScreenCenterOf(object);
    const auto* rect = platform::ui::RectTransform::Of(&object);
    if (!centre || rect == nullptr) {
        return std::nullopt;
    }
    const float w = rect->GetRect().width * scale * 0.5f;
    const float h = rect->GetRect().height * scale * 0.5f;
    const float y = screenHeight - centre->y;
    return ScreenBox{object.GetName(), centre->x - w, y - h, centre->x + w, y + h};
}

// With every feature running, each entry has its place: the two columns stack their shown entries from the
// top without gaps, wrap inwards when a column is full, and no entry covers another, the HUD, Play or the
// task button.
TEST_F(MainScreenScreen, EveryRunningFeatureHasItsOwnPlaceInTheColumns) {
    Journal journal;
    AllFeatures features(journal);
    // The event icons and the gift's picture the sample configs name.
    features.limitMakeUp.icon = "UI/LimitMakeUpEntry";
    features.bigExchange.icon = "UI/BigExchangeEntry";
    features.makeUpGift.giftName = "MakeUpGift_Name_1";
    features.makeUpGift.giftIcon = "makeup_gift_icon_1";
    shell::ConfigManager configs(m_catalog);
    ui::UIServices::SetConfigs(&configs);
    ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = &configs});
    UseStrings(); // the labels as players read them
    log::Capture capture;
    UIKxMain& main = OpenMain();
    m_manager->Open("UI_MakeSurePanel");
    m_engine.RunFrames(20);
    m_manager->Close("UI_MakeSurePanel"); // back on top: the return refresh (gacha, big exchange) runs
    m_engine.RunFrames(20);
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every named child and sprite resolves";

    platform::GameObject* root = main.GetGameObject();
    const struct {
        const char* column;
        std::vector<const char*> entries;
    } columns[] = {
        {"Left",
         {"activityEntryButton", "WeekPack", "LuckyDraw", "SevenDays", "TotalPass", "EndlessGift", "LimitedPack",
          "AccumulateCharge", "makeupgiftButton", "themePack", "gachaRoot", "flipCardRoot", "Pinata",
          "PersonalSkills"}},
        {"Right",
         {"Glamroom", "Contest", "Live", "RankPvp", "Guild", "LimitedRoomButton", "LimitedShopButton",
          "limitMakeUpEntry", "BigExchangeBtn", "collectProgressRoot", "LightningRustIcon", "Gvg", "PlayerRank",
          "GuildCollect"}},
    };
    constexpr float kScale = 0.5f; // the 1080 x 1920 canvas on the 540 x 960 screen
    std::vector<ScreenBox> boxes;
    for (const auto& column : columns) {
        platform::GameObject* holder = FindDescendant(root, column.column);
        ASSERT_NE(holder, nullptr) << column.column;
        std::vector<std::string> shown;
        for (size_t i = 0; i < holder->GetChildCount(); ++i) {
            platform::GameObject* entry = holder->GetChild(i);
            if (entry->IsActiveSelf() && entry->GetName() != "Spotlight") {
                shown.push_back(entry->GetName());
                const auto box = BoxOf(*entry, kScale, kHeight);
                ASSERT_TRUE(box.has_value()) << entry->GetName();
                boxes.push_back(*box);
            }
        }
        EXPECT_EQ(shown, std::vector<std::string>(column.entries.begin(), column.entries.end())) << column.column;
    }
    // The first entry of each column stays where the players know it; the sixth starts the next column inwards.
    const auto at = [&](const char* name) {
        for (const ScreenBox& box : boxes) {
            if (box.name == name) {
                return box;
            }
        }
        ADD_FAILURE() << name;
        return ScreenBox{};
    };
    EXPECT_NEAR((at("Glamroom").left + at("Glamroom").right) / 2, 490, 1);
    EXPECT_NEAR((at("Glamroom").top + at("Glamroom").bottom) / 2, 215, 1);
    EXPECT_NEAR((at("WeekPack").left + at("WeekPack").right) / 2, 50, 1);
    EXPECT_LT(at("LimitedRoomButton").right, at("Glamroom").left) << "the right column wraps leftwards";
    EXPECT_NEAR(at("LimitedRoomButton").top, at("Glamroom").top, 1);
    EXPECT_GT(at("LimitedPack").left, at("WeekPack").right) << "the left column wraps rightwards";

    std::vector<ScreenBox> fixed;
    for (const char* name : {"PlayButton", "TaskButton", "Card", "Lives", "Diamonds", "Stars", "MakeUpMoney",
                             "SettingButton"}) {
        platform::GameObject* object = FindDescendant(root, name);
        ASSERT_NE(object, nullptr) << name;
        if (const auto box = BoxOf(*object, kScale, kHeight)) {
            fixed.push_back(*box);
        }
    }
    for (size_t i = 0; i < boxes.size(); ++i) {
        const ScreenBox& a = boxes[i];
        EXPECT_TRUE(a.left >= 0 && a.right <= kWidth && a.top >= 0 && a.bottom <= kHeight) << a.name << " on screen";
        for (size_t j = i + 1; j < boxes.size(); ++j) {
            EXPECT_FALSE(a.Overlaps(boxes[j])) << a.name << " covers " << boxes[j].name;
        }
        for (const ScreenBox& b : fixed) {
            EXPECT_FALSE(a.Overlaps(b)) << a.name << " covers " << b.name;
        }
    }
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_KxMain_AllEntries"), "UI_KxMain_AllEntries");
    Scene().Clear(); // the screen goes before the features it subscribed to
    ui::LoaderServices::Install({});
    ui::UIServices::SetConfigs(nullptr);
}

TEST_F(MainScreenScreen, ItsRoomPictureGivesWayToALevelsBoard) {
    UIKxMain& main = OpenMain();
    platform::GameObject* backdrop = main.sceneBackdrop.Get();
    ASSERT_NE(backdrop, nullptr);
    EXPECT_TRUE(backdrop->IsActiveSelf());
    main.SetMatch3Mode(); // a level screen came: the canvas covers the screen as an overlay
    EXPECT_FALSE(backdrop->IsActiveSelf());
    main.SetupCamera();
    EXPECT_TRUE(backdrop->IsActiveSelf());
}

} // namespace
} // namespace orvel::meta::story::test
