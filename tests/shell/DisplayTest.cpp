/*
 * Checks how the render size is scaled down and applied to a screen, and that the save-game
 * service stays off even when asked to start. The resolution manager works on a screen handed to
 * it, in the order SetScreen, Init, SetResolution. Both services are reached through Instance(),
 * so state set in a test can outlast it.
 */
#include "platform/core/Log.h"
#include "platform/render/Renderer.h"
#include "shell/display/DynamicResolutionManager.h"
#include "shell/display/GameSaveData.h"
#include "shell/display/RendererScreen.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace orvel::shell {
namespace {

TEST(DynamicResolutionManagerTest, ScalesTheRecordedSizeRoundingHalvesToEven) {
    struct Case {
        float size;
        int scaled;
    };
    // 0.7f lies slightly below 0.7, so 5 x 0.7f becomes 3.5 only once the product is rounded to
    // float. Kept in double it would be 3.49999994 and give 3 instead of 4.
    const Case cases[] = {
        {1080, 756}, {1920, 1344}, {1170, 819}, {2532, 1772}, // 1772.4
        {5, 4},                                               // 3.5 -> 4
        {25, 18},                                             // 17.5 -> 18
        {15, 10},                                             // 10.5 -> 10
        {0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.size);
        EXPECT_EQ(DynamicResolutionManager::Scaled(c.size, 0.7f), c.scaled);
    }
}

TEST(DynamicResolutionManagerTest, ApplyingTwiceGivesTheSameSizeAndTheWindowKeepsItsOwn) {
    const std::unique_ptr<platform::render::Renderer> renderer = platform::render::Renderer::CreateHeadless(1080, 1920);
    ASSERT_NE(renderer, nullptr);
    RendererScreen screen(*renderer);
    DynamicResolutionManager& manager = DynamicResolutionManager::Instance();
    manager.SetScreen(&screen);
    manager.Init();
    // Capturing starts after Init, so the count covers just the two calls below. Scaling the
    // already scaled size on the second call would give 529 x 941.
    platform::log::Capture capture;
    manager.SetResolution();
    manager.SetResolution();
    EXPECT_EQ(renderer->RenderSize(), (platform::render::SizeI{756, 1344}));
    EXPECT_EQ(renderer->Width(), 1080) << "the surface keeps its size";
    EXPECT_EQ(screen.GetOrientation(), IScreen::Orientation::LandscapeLeft);
    EXPECT_EQ(screen.GetFullScreenMode(), IScreen::FullScreenMode::FullScreenWindow);
    EXPECT_EQ(capture.Count("current resolution: 756 x 1344"), 1u) << "one line per change, not per call";
    // The screen is a local object; leaving it set would keep a dangling pointer in the manager.
    manager.SetScreen(nullptr);
}

TEST(GameSaveDataTest, StaysSwitchedOffAndReportsDeletesAsDone) {
    GameSaveData& saves = GameSaveData::Instance();
    saves.Init(true);
    EXPECT_FALSE(saves.IsEnabled());
    std::vector<bool> answers;
    platform::log::Capture capture;
    // The answer is checked right after the call, so the callback must run before DeleteGameData
    // returns, and just once.
    saves.DeleteGameData([&answers](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_TRUE(capture.Contains("GameKit Delete Game True"));
    // The entry carries the game's own profile name, so a name mismatch cannot be why it is
    // ignored.
    saves.FetchGameCallback({{.deviceName = "phone", .name = std::string(GameSaveData::game_profile())}});
    EXPECT_FALSE(capture.Contains("GameKit Fetch Data")) << "switched off: fetched games are ignored";
}

} // namespace
} // namespace orvel::shell
