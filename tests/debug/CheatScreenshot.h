#pragma once
// The console drawn headless at the program's window size (540 x 960) over the UI system's objects and compared
// with its stored picture tests/fixtures/screens/<name>.png (ORVEL_UPDATE_GOLDEN=1 stores a new one).
//
//   ExpectConsoleMatchesGolden(m_ui, "Cheat_PlayerData");

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/scene/UISystem.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace orvel::test {

inline constexpr int kConsoleShotWidth = 540;
inline constexpr int kConsoleShotHeight = 960;

inline void ExpectConsoleMatchesGolden(platform::ui::UISystem& ui, std::string_view name) {
    auto renderer = platform::render::Renderer::CreateHeadless(kConsoleShotWidth, kConsoleShotHeight);
    ASSERT_NE(renderer, nullptr);
    platform::render::DrawList list;
    ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Rgba(236, 232, 240));
    renderer->Draw(list);
    renderer->EndFrame();
    ExpectMatchesGolden(
        PixelImage{kConsoleShotWidth, kConsoleShotHeight, renderer->ReadPixels()},
        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png"), name);
}

} // namespace orvel::test
