// The forced-update notice from the game's built content: its button opens the store link through the
// hyperlink allow-list and closes it; and its stored picture.
// Regenerate after an intended change of the prefab or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R VersionUpdate

#include "app/panels/UIKxVersionUpdatePanel.h"
#include "app/panels/StartupPanels.h"
#include "platform/core/Log.h"
#include "shell/text/OpenHyperlink.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace orvel::test {
namespace {

using app::UIKxVersionUpdatePanel;
using shell::OpenHyperlink;

// Replaces the process-wide URL opener with one that records links, so no test launches a real
// browser or store. The opener captures this fixture, and the destructor therefore has to remove
// it before the fixture is gone. The scheme list is put back too, because one test widens it and
// the others depend on market and file being refused.
class VersionUpdatePanelScreen : public ContentPanelTest {
protected:
    VersionUpdatePanelScreen() {
        OpenHyperlink::SetUrlOpener([this](std::string_view url) { m_opened.emplace_back(url); });
    }
    ~VersionUpdatePanelScreen() override {
        OpenHyperlink::SetUrlOpener({});
        OpenHyperlink::SetAllowedSchemes("https,mailto");
    }

    // Links that got past the allow-list, in the order they were opened.
    std::vector<std::string> m_opened;
};

TEST_F(VersionUpdatePanelScreen, TheButtonOpensTheStoreLinkThroughTheAllowListAndCloses) {
    struct Case {
        const char* link;
        bool opens;
    };
    // An allowed scheme, a refused one and no link at all. The panel has to close in all three
    // cases, even when nothing is opened.
    for (const Case& c :
         {Case{"https://store.example/orvel", true}, Case{"file:///etc/passwd", false}, Case{"", false}}) {
        SCOPED_TRACE(c.link);
        // The cases share one fixture, so the previous link is dropped, and the panel is
        // registered again with the new link before it is pushed.
        m_opened.clear();
        app::RegisterStartupPanels(c.link);
        m_manager->Push(UIKxVersionUpdatePanel::kPanelName);
        m_engine.RunFrames(40);
        auto* panel = m_manager->Get<UIKxVersionUpdatePanel>(UIKxVersionUpdatePanel::kPanelName);
        ASSERT_NE(panel, nullptr);
        platform::GameObject* button = panel->GetGameObject()->Find("Root/GoToStoreButton");
        ASSERT_NE(button, nullptr);
        EXPECT_TRUE(m_ui.GetTestInput().Tap(*button));
        // Gives the panel time to close. From here it is looked up by name again, as the earlier
        // pointer may no longer be valid.
        m_engine.RunFrames(40);
        EXPECT_EQ(m_opened, c.opens ? std::vector<std::string>{c.link} : std::vector<std::string>{});
        EXPECT_EQ(m_manager->Get<UIKxVersionUpdatePanel>(UIKxVersionUpdatePanel::kPanelName), nullptr);
    }
}

TEST_F(VersionUpdatePanelScreen, TheMarketPageNeedsItsSchemeAllowed) {
    EXPECT_FALSE(UIKxVersionUpdatePanel::JumpMarketShop("net.orvel.match3", "com.android.vending"));
    // Replaces the whole list, so mailto is no longer allowed after this call.
    OpenHyperlink::SetAllowedSchemes("https,market");
    EXPECT_TRUE(UIKxVersionUpdatePanel::JumpMarketShop("net.orvel.match3", "com.android.vending"));
    // One entry proves that the first, refused call never reached the opener. The link carries the
    // first argument as its id, and the second does not appear in it.
    EXPECT_EQ(m_opened, std::vector<std::string>{"market://details?id=net.orvel.match3"});
}

TEST_F(VersionUpdatePanelScreen, ThePanelAsItShows) {
    app::RegisterStartupPanels("https://store.example/orvel");
    // Started before Open, so that errors logged while the panel loads and runs its 40 frames are
    // caught as well.
    platform::log::Capture capture;
    m_manager->Open(UIKxVersionUpdatePanel::kPanelName);
    m_engine.RunFrames(40);
    EXPECT_FALSE(capture.Contains("", platform::log::Level::Error));
    ExpectMatchesGolden(Shoot(),
                        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens/UI_VersionUpdatePanel.png",
                        "UI_VersionUpdatePanel");
}

} // namespace
} // namespace orvel::test
