#pragma once
// Draws what the UI system shows headless at the program's window size and compares it with a stored
// picture under tests/fixtures/screens/ (ORVEL_UPDATE_GOLDEN=1 stores it instead).
//
//   ExpectConsoleMatches(m_ui, "Cheat_PlayerData");

#include "platform/render/DrawList.h"
#include "platform/render/Renderer.h"
#include "platform/ui/scene/UISystem.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace orvel::debug::testing {

inline constexpr int kScreenWidth = 540;
inline constexpr int kScreenHeight = 960;

inline void ExpectConsoleMatches(platform::ui::UISystem& ui, const std::string& name) {
    auto renderer = platform::render::Renderer::CreateHeadless(kScreenWidth, kScreenHeight);
    ASSERT_NE(renderer, nullptr);
    platform::render::DrawList list;
    ui.BuildDrawList(list);
    renderer->BeginFrame(platform::render::Color::Rgba(236, 232, 240));
    renderer->Draw(list);
    renderer->EndFrame();
    orvel::test::ExpectMatchesGolden(
        orvel::test::PixelImage{kScreenWidth, kScreenHeight, renderer->ReadPixels()},
        std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (name + ".png"), name);
}

} // namespace orvel::debug::testing
