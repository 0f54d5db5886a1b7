// The panel manager's toast and a server-error prompt from the game's built content, drawn over the start-up
// test screen and compared with stored pictures.
// Regenerate after an intended change of the prefabs or the art: ORVEL_UPDATE_GOLDEN=1 ctest -R NoticesScreen

#include "app/common/ShellComponents.h"
#include "common_error_code.pb.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/core/Log.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "support/GoldenImage.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/prompts/CommonPromptPanel.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <map>

namespace orvel::test {
namespace {

using namespace platform::ui;
namespace log = platform::log;

constexpr int kWidth = 540;
constexpr int kHeight = 960;

class NoticesScreen : public UITest {
protected:
    NoticesScreen()
        : UITest(Vector2{kWidth, kHeight}), m_renderer(platform::render::Renderer::CreateHeadless(kWidth, kHeight)),
          m_catalog({.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets", .cacheFolder = {}}) {
        EXPECT_TRUE(m_catalog.Initialize());
        app::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        m_loader = std::make_unique<AssetLoader>(m_catalog);
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
        m_ui.SetTextMeasurer({});
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return Vector2{size.w, size.h};
        });
        m_canvas = MakeCanvas();
        m_canvas->AddComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
        platform::assets::InstantiateHandle screen = m_catalog.InstantiateAsync("UI/UI_Test", m_canvas);
        screen.WaitForCompletion();
        m_manager = std::make_unique<ui::UIManager>(
            ui::UIManagerServices{.catalog = &m_catalog, .root = m_canvas, .canvas = m_canvas});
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
    ~NoticesScreen() override {
        m_manager.reset();
        Scene().Clear();
        m_ui.SetSpriteResolver({});
    }

    PixelImage Shoot() {
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        m_renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_renderer->Draw(list);
        return PixelImage{kWidth, kHeight, m_renderer->ReadPixels()};
    }
    static std::filesystem::path Golden(std::string_view name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }

    std::unique_ptr<platform::render::Renderer> m_renderer;
    platform::assets::AssetCatalog m_catalog;
    std::unique_ptr<AssetLoader> m_loader;
    platform::GameObject* m_canvas = nullptr;
    ::Orvel::Match3::Config::ServerError m_errors;
    std::unique_ptr<ui::UIManager> m_manager;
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
