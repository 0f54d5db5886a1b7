#pragma once
// A screen drawn from the game's built content (the "content" target) by a headless renderer: the root
// canvas authored at 1080 x 1920 and scaled to fit, the shell's and the framework's prefab types, sprites
// from the built atlases, real text metrics, and a panel manager over the canvas.
//
//   class MyScreen : public ContentScreen { protected: MyScreen() : ContentScreen(540, 960) {} };
//   ExpectMatchesGolden(Shoot(), path, "Name");

#include "app/common/ShellComponents.h"
#include "platform/assets/AssetCatalog.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "support/ImageDiff.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"

#include <filesystem>
#include <memory>

namespace orvel::test {

class ContentScreen : public UITest {
protected:
    ContentScreen(int width, int height)
        : UITest(platform::ui::Vector2{static_cast<float>(width), static_cast<float>(height)}), m_width(width),
          m_height(height), m_renderer(platform::render::Renderer::CreateHeadless(width, height)),
          m_catalog({.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets", .cacheFolder = {}}) {
        EXPECT_TRUE(m_catalog.Initialize());
        app::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        m_catalog.SetInstantiator(std::make_unique<platform::ui::UIPrefabInstantiator>(m_catalog));
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        m_loader = std::make_unique<platform::ui::AssetLoader>(m_catalog);
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
        m_ui.SetTextMeasurer({}); // real metrics, as the renderer draws text
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return platform::ui::Vector2{size.w, size.h};
        });
        m_canvas = MakeCanvas();
        m_canvas->AddComponent<platform::ui::CanvasScaler>()->SetScreenMatchMode(
            platform::ui::CanvasScaler::ScreenMatchMode::Expand);
        m_manager = std::make_unique<ui::UIManager>(
            ui::UIManagerServices{.catalog = &m_catalog, .root = m_canvas, .canvas = m_canvas});
    }
    ~ContentScreen() override {
        m_manager.reset();
        Scene().Clear();
        m_ui.SetSpriteResolver({});
    }

    PixelImage Shoot() {
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        m_renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_renderer->Draw(list);
        return PixelImage{m_width, m_height, m_renderer->ReadPixels()};
    }

    int m_width;
    int m_height;
    std::unique_ptr<platform::render::Renderer> m_renderer;
    platform::assets::AssetCatalog m_catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_loader;
    platform::GameObject* m_canvas = nullptr;
    std::unique_ptr<ui::UIManager> m_manager;
};

} // namespace orvel::test
