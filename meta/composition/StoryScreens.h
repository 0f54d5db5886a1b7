#pragma once
// The story's screens over the panel manager: the reward pop-up, the main screen's hint, the task map and
// the unlock records. The task map and the season page are pages of one panel of their own (UITaskMap).
// Attached to the managers once they exist; until then (and after Attach(nullptr, ...)) the hint, the season
// page's chapter and the tutorials' task-end check see none.

#include "meta/story/tasks/StorySeams.h"

#include <cstdint>
#include <span>
#include <utility>

namespace orvel::meta::registry {
class OrvelGame;
}
namespace orvel::ui {
class UIManager;
}
namespace orvel::meta::story::tasks {
class ChapterManager;
class TaskManager;
class UITutorialController;
} // namespace orvel::meta::story::tasks

namespace orvel::meta::composition {

namespace cfg = ::Orvel::Match3::Config;

class StoryScreens final : public meta::story::tasks::IStoryScreens {
public:
    StoryScreens(meta::registry::OrvelGame& game, ui::UIManager& panels) : m_game(game), m_panels(panels) {}

    platform::Task<void> ShowTaskReward(std::span<const std::pair<int32_t, int32_t>> items) override;
    void SetHintTask(int32_t taskId) override;
    // The season page, on the chapter the story has come to.
    void OpenSeasonPage() override;
    void RecordUnlockEffect(int32_t chapterId, int32_t bit) override;
    void HideTaskMap() override { SetTaskMapActive(false); }
    void ShowTaskMap() override { SetTaskMapActive(true); }
    void CloseTaskMap() override;
    void OnTaskFinished(const cfg::PBKxTask& task) override;

    void Attach(meta::story::tasks::TaskManager* tasks, meta::story::tasks::ChapterManager* chapters,
                meta::story::tasks::UITutorialController* tutorials);

private:
    static constexpr int32_t kSeasonPageBit = 4;
    static constexpr int32_t kTaskMapCartoonBit = 8;

    void SetTaskMapActive(bool active);

    meta::registry::OrvelGame& m_game;
    ui::UIManager& m_panels;
    meta::story::tasks::TaskManager* m_tasks = nullptr;
    meta::story::tasks::ChapterManager* m_chapters = nullptr;
    meta::story::tasks::UITutorialController* m_tutorials = nullptr;
};

} // namespace orvel::meta::composition
