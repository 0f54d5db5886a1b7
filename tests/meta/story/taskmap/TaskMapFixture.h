#pragma once
// The task map from the game's built content (English strings, 540 x 960) over the story's managers, the
// sample story tables and a loaded player whose completed tasks each test chooses. Everything the map asks
// of the game beyond the managers (rewards, previews, tips, sounds, the room review, the unlock records) is
// recorded in one journal.
//
//   Start({11100});                         // the first task done: group 101 half way
//   m_manager->Push("UI_TaskMap");
//   RunFrames(30);

#include "meta/story/taskmap/TaskMapServices.h"
#include "meta/story/tasks/StoryFixture.h"
#include "support/GoldenImage.h"
#include "ui/framework/ContentPanelTest.h"

#include <filesystem>
#include <initializer_list>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace orvel::meta::story::taskmap::test {

namespace st = tasks;

class TaskMapFixture : public orvel::test::ContentPanelTest {
protected:
    TaskMapFixture();
    ~TaskMapFixture() override;

    // The managers over the save with these tasks complete.
    void Start(std::initializer_list<int32_t> completeTasks);
    void RunFrames(int n) { m_engine.RunFrames(n); }
    // Runs frames for about `seconds` of game time.
    void RunSeconds(float seconds) { m_engine.RunFrames(static_cast<int>(seconds * 60.0f + 0.5f)); }
    // A path under the canvas ("UI_TaskMap/TopBar/CloseButton"), tapped as a finger would.
    bool Tap(std::string_view path) { return m_ui.GetTestInput().Tap("Canvas/" + std::string(path)); }
    bool Tap(const platform::GameObject& object) { return m_ui.GetTestInput().Tap(object); }
    std::string TextOf(std::string_view path);
    bool IsActive(std::string_view path);
    std::vector<std::string> Take() { return std::exchange(m_journal, {}); }
    static std::filesystem::path Golden(const char* name) {
        return std::filesystem::path(ORVEL_SOURCE_DIR) / "tests/fixtures/screens" / (std::string(name) + ".png");
    }

    st::test::StoryTables m_story;
    st::StoryConfig m_config;
    cfg::PBKxChapterSeason m_seasons;
    player::test::PlayerFixture m_players;
    player::PlayerData* m_player = nullptr;
    std::vector<std::string> m_journal;
    st::test::RecordingSeams m_seams{m_journal};
    std::unique_ptr<st::ChapterManager> m_chapters;
    std::unique_ptr<st::PlotManager> m_plots;
    std::unique_ptr<st::TaskManager> m_tasks;
    // Unlock effects waiting (bit to chapter).
    std::map<int32_t, int32_t> m_effects;
};

} // namespace orvel::meta::story::taskmap::test
