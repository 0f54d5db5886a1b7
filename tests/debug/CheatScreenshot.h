#pragma once
// The console drawn headless at the program's window size (540 x 960) over the UI system's objects and compared
// with its stored picture tests/fixtures/screens/<name>.png (ORVEL_UPDATE_GOLDEN=1 stores a new one). Its Chinese
// labels draw with the system font the program's fallback finds (fonts-wqy-microhei of scripts/packages.txt).
//
//   ConsoleFonts m_fonts;                 // a fixture member: the fallback font from layout to drawing
//   ExpectConsoleMatchesGolden(m_ui, "Cheat_PlayerData");
//   ExpectReadableLabels(console);      // every label shown is at least 12 pixels high on that screen

#include "debug/shell/UICheatController.h"
#include "debug/toolkit/UICheatTextFit.h"
#include "platform/core/GameObject.h"
#include "platform/render/DrawList.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/Renderer.h"
#include "platform/ui/scene/Canvas.h"
#include "platform/ui/scene/UISystem.h"
#include "platform/ui/widgets/Text.h"
#include "support/GoldenImage.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace orvel::test {

inline constexpr int kConsoleShotWidth = 540;
inline constexpr int kConsoleShotHeight = 960;

// The program's font fallback while it lives (labels measure and draw with it, as in the program).
class ConsoleFonts {
public:
    ConsoleFonts() {
        platform::render::FontLibrary::Default().SetFallback(platform::render::FontLibrary::SystemFallback());
    }
    ~ConsoleFonts() { platform::render::FontLibrary::Default().SetFallback({}); }
    ConsoleFonts(const ConsoleFonts&) = delete;
    ConsoleFonts& operator=(const ConsoleFonts&) = delete;
};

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

// Every label of the console that is shown, at its canvas's scale.
inline void ExpectReadableLabels(const debug::UICheatController& console) {
    const platform::ui::Canvas* canvas = console.CheatCanvas();
    ASSERT_NE(canvas, nullptr);
    const float scale = canvas->GetScaleFactor();
    size_t checked = 0;
    for (const platform::ui::Text* text : canvas->GetGameObject()->GetComponentsInChildren<platform::ui::Text>()) {
        if (text->GetText().empty()) {
            continue;
        }
        ++checked;
        EXPECT_GE(static_cast<float>(text->GetFontSize()) * scale, debug::UICheatTextFit::kMinPixels)
            << "\"" << text->GetText() << "\" at " << text->GetFontSize() << " units";
    }
    EXPECT_GT(checked, 0u);
}

} // namespace orvel::test
