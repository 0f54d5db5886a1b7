// The panel manager's toast and a server-error prompt from the game's built content, drawn over the start-up
// test screen and compared with stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R NoticesScreen

#include "common_error_code.pb.h"
#include "platform/core/Log.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace orvel::test {
namespace {

using namespace platform::ui;
namespace log = platform::log;

class NoticesScreen : public ContentPanelTest {
protected:
    NoticesScreen() {
        platform::assets::InstantiateHandle screen = m_catalog.InstantiateAsync("UI/UI_Test", m_canvas);
        screen.WaitForCompletion();
        auto& row = (*m_errors.mutable_items())[200];
        row.set_id(200);
        row.set_text("ERR_200_server_busy");
        row.set_error_level(2);
        // The English texts of the keys used here.
        const std::map<std::string, std::string, std::less<>> english{
            {"UI_network_failed", "Network error"},
            {"ERR_200_server_busy", "The server is busy.\\nPlease try again later."}};
        m_manager->Init({.serverErrors = [this] { return &m_errors; },
                         .localize =
                             [english](std::string_view key) {
                                 auto it = english.find(key);
                                 return it != english.end() ? it->second : std::string(key);
                             }});
    }
    static std::filesystem::path Golden(std::string_view name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }

    ::Orvel::Match3::Config::ServerError m_errors;
};

TEST_F(NoticesScreen, AToastOverTheScreen) {
    log::Capture capture;
    m_manager->ShowTip(std::string("Not enough diamonds."));
    m_engine.RunFrames(40); // fully faded in, still showing
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden("Toast"), "Toast");
    m_engine.RunFrames(120);
    EXPECT_EQ(m_manager->IdleToasts(), 1) << "gone by itself";
}

TEST_F(NoticesScreen, AServerErrorPrompt) {
    log::Capture capture;
    m_manager->OnGameResponseError(200, "");
    m_engine.RunFrames(30);
    ASSERT_NE(m_manager->Get<ui::CommonPromptPanel>(), nullptr);
    EXPECT_FALSE(capture.Contains("", log::Level::Error));
    ExpectMatchesGolden(Shoot(), Golden("ServerErrorPrompt"), "ServerErrorPrompt");
}

} // namespace
} // namespace orvel::test
