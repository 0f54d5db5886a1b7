#pragma once
// The task bubbles and the bubble-task screen from the game's built content (English strings, 540 x 960)
// over the story's managers, the sample story and a loaded player. What they ask of the game beyond the
// managers (the lack-of-star hint, sounds, the furniture change, the room's close action, the task map) is
// written to one journal.
//
//   UIKxMetaPlay& screen = OpenScreen();
//   platform::Task<st::PlayResult> play = screen.Play(Script(1110101), 11101, 1, "Fix the sofa", {});
//   RunFrames(5);
//   TapMarker(0);

#include "meta/makeup/bubble/BubbleServices.h"
#include "meta/makeup/bubble/UIKxMetaPlay.h"
#include "meta/story/runner/MetaGamePlay.h"
#include "meta/story/runner/ReactTask.h"
#include "meta/story/tasks/StoryFixture.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"

#include <filesystem>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::makeup::bubble::test {

namespace cfg = ::Orvel::Match3::Config;
namespace st = story::tasks;
namespace runner = story::runner;

class BubbleFixture : public orvel::test::ContentPanelTest {
protected:
    BubbleFixture();
    ~BubbleFixture() override;

    // The managers over the save with these tasks complete; `stars` held. With `realScreen` the task road
    // plays build tasks on this screen (the runner's bubble screen over the panel manager).
    void Start(std::initializer_list<int32_t> completeTasks, int32_t stars, bool realScreen = false);
    UIKxMetaPlay& OpenScreen();
    // The bubble layouts of the script "MetaPlay/<number>" of the built content.
    std::vector<runner::BubbleTaskData> Script(int32_t number);
    void RunFrames(int n) { m_engine.RunFrames(n); }
    void RunSeconds(float seconds) { m_engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    bool Tap(const platform::GameObject& object) { return m_ui.GetTestInput().Tap(object); }
    bool Tap(std::string_view path) { return m_ui.GetTestInput().Tap("Canvas/" + std::string(path)); }
    // The screen point at the centre of an object.
    platform::ui::Vector2 Centre(const platform::GameObject& object);
    // The bubbles under the screen's root, in the order they were made.
    std::vector<UIBubble*> BubblesOnScreen();
    platform::GameObject& Part(UIBubble& bubble, std::string_view path);
    bool Shown(UIBubble& bubble, std::string_view path);
    // Drags the bubble's handle from its centre to `to` and releases it there.
    void DragHandle(UIBubble& bubble, platform::ui::Vector2 to);
    std::vector<std::string> Take() { return std::exchange(m_journal, {}); }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }

    st::test::StoryTables m_story;
    st::StoryConfig m_config;
    // The chains the screen reads (the sample ones unless a test replaces them before Start).
    cfg::PBKxTasksChains m_chains;
    player::test::PlayerFixture m_players;
    player::PlayerData* m_player = nullptr;
    std::vector<std::string> m_journal;
    st::test::RecordingSeams m_seams{m_journal};
    std::unique_ptr<st::ChapterManager> m_chapters;
    std::unique_ptr<st::PlotManager> m_plots;
    std::unique_ptr<st::TaskManager> m_tasks;
    std::unique_ptr<runner::MetaPlayScreen> m_metaPlayScreen;
    // Held furniture changes (completed by the test); empty: each ends at once.
    bool m_holdFurniture = false;
    std::vector<platform::TaskCompletionSource<bool>> m_furniture;
    UIKxMetaPlay* m_screen = nullptr;
};

} // namespace orvel::meta::makeup::bubble::test
