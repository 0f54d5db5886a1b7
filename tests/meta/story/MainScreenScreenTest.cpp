// The main screen "UI_KxMain" from the game's built content, alone and under a panel, compared with stored
// pictures. Regenerate after an intended change of the screen or its art:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R MainScreenScreen

#include "shell/config/ConfigManager.h"
#include "meta/story/StoryTypes.h"
#include "meta/story/hud/FindDescendant.h"
#include "meta/story/hud/UILifeWidget.h"
#include "meta/story/main/UIKxMain.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/widgets/Button.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/seams/UIServices.h"

#include <gtest/gtest.h>

#include <filesystem>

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
