#pragma once
// Panels opened by name through the panel manager from the game's built content (the "content" target), as
// `orvel --open NAME` shows them, on a 540 x 960 screen with the game's root canvas (authored at 1080 x 1920,
// scaled to fit), real text metrics and sprites; Shoot() draws what is on screen for a stored-picture check.
//
//   class UIRewardScreen : public ContentPanelTest {};
//   m_manager->Open("UI_Reward");
//   ExpectMatchesGolden(Shoot(), fixtures / "screens/UI_Reward.png", "UI_Reward");

#include "platform/assets/AssetCatalog.h"
#include "platform/l10n/Localization.h"
#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/UITestSupport.h"
#include "platform/ui/layout/CanvasScaler.h"
#include "platform/ui/prefab/AssetLoader.h"
#include "platform/ui/prefab/UIPrefabInstantiator.h"
#include "shell/ShellComponents.h"
#include "support/BuildDirs.h"
#include "support/GoldenImage.h"
#include "support/ImageDiff.h"
#include "ui/framework/FrameworkTypes.h"
#include "ui/framework/UIManager.h"

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

namespace orvel::test {

class ContentPanelTest : public UITest {
protected:
    static constexpr int kWidth = 540;
    static constexpr int kHeight = 960;

    ContentPanelTest()
        : UITest(platform::ui::Vector2{kWidth, kHeight}),
          m_renderer(platform::render::Renderer::CreateHeadless(kWidth, kHeight)),
          m_catalog({.assetFolder = std::filesystem::path(ORVEL_BINARY_DIR) / "assets", .cacheFolder = {}}) {
        using namespace platform::ui;
        EXPECT_TRUE(m_catalog.Initialize());
        shell::RegisterShellComponents();
        ui::RegisterFrameworkTypes();
        m_catalog.SetInstantiator(std::make_unique<UIPrefabInstantiator>(m_catalog));
        m_engine.AddFrameHook(platform::FramePhase::AfterUpdate, [this] { m_catalog.Pump(); });
        m_loader = std::make_unique<AssetLoader>(m_catalog);
        m_ui.SetSpriteResolver([this](std::string_view key) { return m_loader->ResolveSprite(key); });
        m_ui.SetTextMeasurer({}); // real metrics, as the renderer draws text
        m_ui.SetImageSizeProvider([this](std::string_view image) {
            const auto size = m_renderer->ImageSize(image);
            return Vector2{size.w, size.h};
        });
        m_canvas = MakeCanvas();
        m_canvas->AddComponent<CanvasScaler>()->SetScreenMatchMode(CanvasScaler::ScreenMatchMode::Expand);
        m_manager = std::make_unique<ui::UIManager>(
            ui::UIManagerServices{.catalog = &m_catalog, .root = m_canvas, .canvas = m_canvas});
    }
    ~ContentPanelTest() override {
        m_manager.reset();
        Scene().Clear();
        m_ui.SetSpriteResolver({});
        m_ui.SetLocalization(nullptr);
    }

    // Every string table of the built content, shown in `locale` (by default the screenshot tests' language).
    void UseStrings(std::string_view locale = {}) {
        platform::assets::AssetListHandle tables = m_catalog.LoadAssetsAsync("Localization");
        tables.WaitForCompletion();
        EXPECT_EQ(tables.Status(), platform::assets::AsyncStatus::Succeeded);
        for (const auto& asset : tables.Result()) {
            if (asset->name == "Locales") {
                m_localization.LoadLocales(asset->bytes);
            } else {
                m_localization.LoadStringTable(asset->bytes, asset->address);
            }
        }
        m_catalog.Release(tables);
        m_localization.SelectLocale(locale.empty() ? ScreenLocale() : std::string(locale));
        m_ui.SetLocalization(&m_localization);
    }

    PixelImage Shoot() {
        platform::render::DrawList list;
        m_ui.BuildDrawList(list);
        m_renderer->BeginFrame(platform::render::Color::Rgba(24, 24, 32));
        m_renderer->Draw(list);
        return PixelImage{kWidth, kHeight, m_renderer->ReadPixels()};
    }

    std::unique_ptr<platform::render::Renderer> m_renderer;
    platform::assets::AssetCatalog m_catalog;
    std::unique_ptr<platform::ui::AssetLoader> m_loader;
    platform::GameObject* m_canvas = nullptr;
    std::unique_ptr<ui::UIManager> m_manager;
    platform::l10n::Localization m_localization;
};

} // namespace orvel::test
