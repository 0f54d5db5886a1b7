// The lack-of-star panel and the reaction bubbles over the main screen, from the game's built content with
// the English strings, compared with stored pictures. Regenerate after an intended change:
//   ORVEL_UPDATE_GOLDEN=1 ctest -R StoryPanelsScreen

#include "meta/main_screen/MainScreenTypes.h"
#include "meta/main_screen/main/UIKxMain.h"
#include "meta/story/react/UIReactDialog.h"
#include "meta/story/react/UIReactDialogSystem.h"
#include "meta/story/seams/MainScreenServices.h"
#include "platform/core/Log.h"
#include "platform/l10n/Localization.h"
#include "platform/ui/widgets/Text.h"
#include "shell/config/ConfigManager.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/loaders/LoaderServices.h"
#include "ui/framework/seams/UIServices.h"
#include "ui/level/seams/LevelServices.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace orvel::meta::story::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
namespace log = platform::log;

// Brings up the lack-of-star panel, a currency tip and the reaction bubbles over the main screen,
// and checks their texts, their log output and stored pictures. The fixture hands its catalog,
// loader, configs and panel manager to static service holders, which must be filled before a panel
// opens and emptied before the fixture's members die. Each test opens the main screen first,
// triggers its overlay, runs frames until it has settled, and reads the result back through object
// paths.
class StoryPanelsScreen : public orvel::test::ContentPanelTest {
protected:
    // The config manager is created before the loader services are installed, because they take
    // its raw pointer and would otherwise be handed null.
    StoryPanelsScreen() {
        main_screen::RegisterMainScreenTypes();
        ui::UIServices::SetCatalog(&m_catalog);
        m_configs = std::make_unique<shell::ConfigManager>(m_catalog);
        ui::LoaderServices::Install({.catalog = &m_catalog, .loader = m_loader.get(), .configs = m_configs.get()});
        MainScreenServices services;
        services.panels = m_manager.get();
        MainScreenServices::Install(std::move(services));
        UseStrings();
    }
    // The scene is cleared first, so panels are torn down while their services are still
    // installed. The pointers are withdrawn before m_configs goes, which is destroyed only after
    // this body.
    ~StoryPanelsScreen() override {
        Scene().Clear();
        ui::level::LevelServices::Reset();
        MainScreenServices::Install({});
        ui::LoaderServices::Install({});
        ui::UIServices::SetCatalog(nullptr);
    }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }
    // Returns a reference, so the checks are EXPECT: the ASSERT macros return without a value and
    // compile only in a void function.
    main_screen::UIKxMain& OpenMain() {
        EXPECT_TRUE(m_manager->Open("UI_KxMain").IsValid());
        m_engine.RunFrames(10);
        main_screen::UIKxMain* main = m_manager->Get<main_screen::UIKxMain>("UI_KxMain");
        EXPECT_NE(main, nullptr);
        return *main;
    }
    // A missing object and an object without a Text component give the same marker, so a failed
    // comparison prints something readable.
    std::string TextOf(platform::GameObject* root, std::string_view path) {
        platform::GameObject* object = root != nullptr ? root->Find(path) : nullptr;
        auto* text = object != nullptr ? object->GetComponent<platform::ui::Text>() : nullptr;
        return text != nullptr ? std::string(text->GetText()) : std::string("<none>");
    }

    std::unique_ptr<shell::ConfigManager> m_configs;
};

TEST_F(StoryPanelsScreen, TheLackOfStarPanelOverTheMainScreenAndItsButtons) {
    OpenMain();
    // Capturing starts once the main screen is up, so errors logged while it opened do not count
    // against the panel.
    log::Capture capture;
    m_manager->Push("UI_LackofStar");
    m_engine.RunFrames(40);
    ui::UIBase* panel = m_manager->GetPanel("UI_LackofStar");
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(capture.Contains("", log::Level::Error)) << "every child and sprite resolves";
    EXPECT_EQ(TextOf(panel->GetGameObject(), "Root/Header/Title"), "Not enough stars");
    EXPECT_EQ(TextOf(panel->GetGameObject(), "Root/GoButton/GoText"), "Play a level");
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_LackofStar"), "UI_LackofStar");

    ASSERT_TRUE(m_ui.GetTestInput().Tap("Canvas/UI_LackofStar/Root/CloseButton"));
    m_engine.RunFrames(40);
    EXPECT_FALSE(m_manager->IsLoaded("UI_LackofStar"));
}

// A bubble's price the player cannot pay says so over the screen: stars open the lack-of-star panel (its Go
// leads into a level), another currency a tip naming it.
TEST_F(StoryPanelsScreen, ALackingPriceSaysWhatIsMissing) {
    main_screen::UIKxMain& main = OpenMain();
    // The fixture's destructor does not reset this pointer, so the test withdraws it at its end,
    // while m_configs still exists.
    ui::UIServices::SetConfigs(m_configs.get());
    main.ShowLackOfPrice(0, nullptr, 2);
    m_engine.RunFrames(40);
    EXPECT_TRUE(m_manager->IsLoaded("UI_LackofStar")) << "stars";
    m_manager->Close("UI_LackofStar");
    m_engine.RunFrames(40);

    main.ShowLackOfPrice(56, nullptr, 5);
    m_engine.RunFrames(5);
    EXPECT_FALSE(m_manager->IsLoaded("UI_LackofStar"));
    std::vector<std::string> tips;
    // Tips are found by name among the canvas's direct children, leaving out inactive ones.
    // Comparing the whole list also proves there is exactly one: currency 56 with amount 5 gives
    // the text with Make-up Coins and 5.
    for (size_t i = 0; i < m_canvas->GetChildCount(); ++i) {
        platform::GameObject* child = m_canvas->GetChild(i);
        if (child->GetName() == "UI_ShowTip" && child->IsActiveSelf()) {
            tips.push_back(TextOf(child, "Root/Text"));
        }
    }
    EXPECT_EQ(tips, std::vector<std::string>{"Not enough Make-up Coins: 5 needed. Win levels to earn more."});
    ui::UIServices::SetConfigs(nullptr);
}

TEST_F(StoryPanelsScreen, ReactionBubblesOverTheMainScreen) {
    OpenMain();
    log::Capture capture;
    ASSERT_TRUE(UIReactDialogSystem::Preload(m_catalog, m_canvas));
    m_engine.RunFrames(3);
    UIReactDialogSystem* system = UIReactDialogSystem::Instance();
    ASSERT_NE(system, nullptr);
    cfg::PBKxPlot greeting;
    greeting.set_type(cfg::EKxPlotType_pop_dialog);
    greeting.set_tipsicon("Anna");
    greeting.set_textkey("React_EnterLevel_1");
    greeting.set_stick_duration(0.5f);
    system->Play(std::vector<cfg::PBKxPlot>{greeting});
    m_engine.RunFrames(40);
    ui::level::LevelServices::ShowReactDialog("React_Combination_1"); // the level screen's remark
    m_engine.RunFrames(40);
    // Both bubbles are up together, in the order they were started: index 0 is the greeting, which
    // names a portrait icon, and index 1 the level's remark, which passes only a text key and
    // shows no left portrait.
    ASSERT_EQ(system->ActiveCount(), 2u);
    EXPECT_EQ(TextOf(system->Active(1)->GetGameObject(), "Text"), "Wow, what a combo!");
    EXPECT_TRUE(system->Active(0)->GetGameObject()->Find("PortraitL")->IsActiveSelf());
    EXPECT_FALSE(system->Active(1)->GetGameObject()->Find("PortraitL")->IsActiveSelf());
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    orvel::test::ExpectMatchesGolden(Shoot(), Golden("UI_ReactDialog"), "UI_ReactDialog");
}

} // namespace
} // namespace orvel::meta::story::test
