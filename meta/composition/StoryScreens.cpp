/*
 * Turns the story's requests into panel work: the reward pop-up and the season page are opened,
 * the task map is hidden, shown or closed, the main screen's hint is set and unlock effects go
 * into the player's local data. The managers arrive through Attach and may be null, so they are
 * checked before use. ShowTaskReward is the one call that can suspend its caller; the others
 * return directly.
 */
#include "meta/composition/StoryScreens.h"

#include "meta/main_screen/main/UIKxMain.h"
#include "meta/registry/OrvelGame.h"
#include "meta/story/taskmap/UITaskMap.h"
#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "meta/story/tasks/UITutorialController.h"
#include "meta/story/tutorial/TutorialTrigger.h"
#include "platform/core/Log.h"
#include "player/LocalPlayer.h"
#include "shell/storage/LocalData.h"
#include "ui/framework/UIManager.h"
#include "ui/framework/reward/CommonRewardPopPanel.h"

#include "PBKxTask.pb.h"

#include <any>
#include <memory>
#include <string>

namespace orvel::meta::composition {

using meta::registry::OrvelGame;

namespace log = platform::log;
namespace st = meta::story::tasks;

platform::Task<void> StoryScreens::ShowTaskReward(std::span<const std::pair<int32_t, int32_t>> items) {
    // The settlement has granted the items: the pop-up only shows them.
    platform::TaskCompletionSource<bool> closed;
    platform::Task<bool> waiting = closed.GetTask();
    ui::CommonRewardPopPanel::OpenParam param;
    for (const auto& [id, count] : items) {
        param.Rewards.push_back({id, count});
    }
    param.TitleKey = st::kTaskRewardKey;
    // The callback carries its own copy of the source, and completing it resumes the coroutine
    // waiting below.
    param.CloseCallBack = [closed]() mutable { closed.TrySetResult(true); };
    const std::string& name = ui::UIManager::UIInfo<ui::CommonRewardPopPanel>::Name();
    // Checked before opening: with no asset there would be no panel to call back, and the wait
    // below would never end.
    if (name.empty() || m_panels.Catalog() == nullptr ||
        m_panels.Catalog()->Find(std::string(ui::UIManager::kAssetFolder) + name) == nullptr) {
        log::Info("[Story] no reward pop-up: the task's gift is granted without it");
        co_return;
    }
    m_panels.Open(name, std::any(std::move(param)));
    co_await waiting;
}

void StoryScreens::SetHintTask(int32_t taskId) {
    st::TaskManager* tasks = m_tasks;
    // A null manager or a null row clears the hint instead of leaving the previous task in it.
    const cfg::PBKxTask* task = tasks != nullptr ? tasks->GetTaskData(taskId) : nullptr;
    // The tables outlive the main screen: the hint holds the row without owning it.
    meta::main_screen::UIKxMain::hintTask =
        task != nullptr ? std::shared_ptr<const cfg::PBKxTask>(std::shared_ptr<void>(), task) : nullptr;
}

void StoryScreens::OpenSeasonPage() {
    namespace taskmap = meta::story::taskmap;
    m_panels.Push(
        taskmap::UITaskMap::kPanelName,
        std::any(taskmap::UITaskMap::OpenParam{.openUI = st::TaskMapPage::Season,
                                               .episodeId = m_chapters != nullptr ? m_chapters->CurrentChapter() : 0}));
}

void StoryScreens::RecordUnlockEffect(int32_t chapterId, int32_t bit) {
    player::LocalPlayer* local = m_game.GetLocalPlayer();
    if (local == nullptr) {
        return;
    }
    // Compared by equality, not as a mask: 4 and 8 each choose one record, while a combined 12
    // would record nothing.
    if (bit == kSeasonPageBit) {
        local->Local().RecordUnlockEffect2UIChapter(chapterId);
    } else if (bit == kTaskMapCartoonBit) {
        local->Local().RecordUnlockEffect2UITaskGroupChapter(chapterId);
    }
}

void StoryScreens::CloseTaskMap() {
    if (m_panels.IsLoaded(st::kTaskMapPanel)) {
        m_panels.Close(st::kTaskMapPanel);
    }
}

void StoryScreens::OnTaskFinished(const cfg::PBKxTask& task) {
    // Runs for each finished task, whether or not a tutorial controller is attached.
    meta::story::tutorial::TutorialTrigger::UpdateTrigger();
    if (m_tutorials != nullptr) {
        m_tutorials->FireTutorialWhenFinishTaskIfNeed(task);
    }
}

// The pointers are borrowed, so nulls must be attached before the managers are destroyed.
void StoryScreens::Attach(st::TaskManager* tasks, st::ChapterManager* chapters, st::UITutorialController* tutorials) {
    m_tasks = tasks;
    m_chapters = chapters;
    m_tutorials = tutorials;
}

void StoryScreens::SetTaskMapActive(bool active) {
    // The panel stays open and only its object is switched; without a panel nothing happens.
    if (ui::UIBase* map = m_panels.GetPanel(st::kTaskMapPanel)) {
        map->GetGameObject()->SetActive(active);
    }
}

} // namespace orvel::meta::composition
