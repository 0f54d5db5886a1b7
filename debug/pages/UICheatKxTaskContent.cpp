/*
 * Connects the rows of the tab to the story managers: a box writes its view model, and the button
 * beside it runs a method that reads the typed value back. Managers are fetched through m_Sources
 * at each press, so one that appears later is picked up, and a missing one ends the action before
 * anything changes. The installed sources are copied into a page when it is constructed by
 * default, so a later Install does not reach a page that already exists.
 */
#include "debug/pages/UICheatKxTaskContent.h"

#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/TaskManager.h"
#include "platform/core/Context.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "ui/framework/UIManager.h"

#include "PBKxPlayer.pb.h"
#include "PBKxPlot.pb.h"
#include "PBKxTask.pb.h"

namespace orvel::debug {

using platform::GameObject;
namespace tasks = meta::story::tasks;
namespace cfg = ::Orvel::Match3::Config;

namespace {

// Falls back to 60 when no engine is current, so the frame rate box has a start value.
int TargetFrameRate() {
    const platform::Engine* engine = platform::Engine::Current();
    return engine != nullptr ? engine->GetTime().TargetFrameRate() : 60;
}

// A type of this page's own to name the context slot, which holds the installed sources in place
// of a plain global.
struct UICheatKxTaskContentInstalledSourcesSeam {
    UICheatKxTaskContent::Sources value;
};
UICheatKxTaskContent::Sources& InstalledSources() {
    return platform::ContextSlot<UICheatKxTaskContentInstalledSourcesSeam>().value;
}

template <class T> T* From(const std::function<T*()>& get) {
    return get ? get() : nullptr;
}

} // namespace

const UICheatKxTaskContent::Sources& UICheatKxTaskContent::Sources::Installed() {
    return InstalledSources();
}

void UICheatKxTaskContent::Sources::Install(Sources sources) {
    InstalledSources() = std::move(sources);
}

// The lambdas hold this, so a copied model would still read and write the original's Id; the page
// shares its models by pointer.
UICheatKxTaskContent::IdViewModel::IdViewModel(int id) : Id(id) {
    Get = [this] { return Id; };
    Set = [this](int value) { Id = value; };
}

UICheatKxTaskContent::StringViewModel::StringViewModel() {
    Get = [this] { return String; };
    Set = [this](std::string value) { String = std::move(value); };
}

UICheatKxTaskContent::UICheatKxTaskContent(std::function<void()> closeConsole, Sources sources)
    : m_PlotViewModel(std::make_shared<IdViewModel>(kFirstPlot)),
      m_TaskViewModel(std::make_shared<IdViewModel>(kFirstTask)), m_RoomViewModel(std::make_shared<IdViewModel>(1)),
      m_GameModel(std::make_shared<StringViewModel>()),
      m_FramerateViewModel(std::make_shared<IdViewModel>(TargetFrameRate())), m_CloseConsole(std::move(closeConsole)),
      m_Sources(std::move(sources)) {}

void UICheatKxTaskContent::CloseConsole() const {
    if (m_CloseConsole) {
        m_CloseConsole();
    }
}

void UICheatKxTaskContent::OnPlayPlot() {
    tasks::PlotManager* plots = From(m_Sources.plots);
    const int32_t plot = m_PlotViewModel->Id;
    // Checked first, so an unknown id leaves the console open and the story untouched.
    if (plots == nullptr || !plots->HasPlot(plot)) {
        platform::log::Info("[Cheat] no plot {}", plot);
        return;
    }
    plots->PlayPlot(plot, false);
    CloseConsole();
}

void UICheatKxTaskContent::OnExecuteTask() {
    tasks::TaskManager* taskManager = From(m_Sources.tasks);
    tasks::ChapterManager* chapters = From(m_Sources.chapters);
    player::PlayerData* player = From(m_Sources.player);
    const int32_t target = m_TaskViewModel->Id;
    // Everything needed is checked before the completed list is cleared, so a failed lookup leaves
    // the player's progress as it was. The message names the task even if a manager or the player
    // is what is absent.
    const cfg::PBKxTask* task = taskManager != nullptr ? taskManager->GetTaskData(target) : nullptr;
    if (task == nullptr || chapters == nullptr || player == nullptr || player->Data() == nullptr) {
        platform::log::Info("[Cheat] no task {}", target);
        return;
    }
    if (chapters->GetTaskGroupViaTask(target) != nullptr) {
        // The story starts again: only the first task stands before the walk completes the rest up to the
        // target, settling each; the task manager's walk then plays the target (its group, or a make-up task
        // by itself).
        player->Data()->clear_complete_task_ids();
        player->Data()->set_last_task_id(target);
        // With target 11100 the list is emptied, 11100 is completed and settled here, and the walk
        // below gets 11100 again as its target. Should the tables lack the first task, the walk
        // starts from an empty list.
        if (const cfg::PBKxTask* first = taskManager->GetTaskData(kFirstTask)) {
            player::Grants(*player).CompleteTask(*first);
            chapters->SettleImmediately(kFirstTask);
        }
        taskManager->CheatCompleteTask(target);
    } else {
        // A task outside every group: completed and settled alone, then played by itself.
        taskManager->CheatCompleteTask(target);
        taskManager->ExecuteTask(target);
    }
    platform::log::Info("[Cheat] story jumped to task {}", target);
    CloseConsole();
}

void UICheatKxTaskContent::OnEnterRoom() {
    tasks::IStoryRooms* rooms = From(m_Sources.rooms);
    if (rooms == nullptr) {
        return;
    }
    // Behind the loading transition, the character hidden, stored as the player's room.
    rooms->EnterRoom(m_RoomViewModel->Id);
    CloseConsole();
}

void UICheatKxTaskContent::OnEnterGame() {
    ui::UIManager* panels = From(m_Sources.panels);
    if (panels == nullptr) {
        return;
    }
    // The typed text is the panel's name, and the panel is opened with a default plot message.
    panels->Open(m_GameModel->String, cfg::PBKxPlot{});
    CloseConsole();
}

void UICheatKxTaskContent::OnExecuteAllTask() {
    tasks::TaskManager* taskManager = From(m_Sources.tasks);
    player::PlayerData* player = From(m_Sources.player);
    if (taskManager == nullptr || player == nullptr || player->Data() == nullptr) {
        return;
    }
    auto& completed = *player->Data()->mutable_complete_task_ids();
    // This is the player's own list, edited in place; clearing it before the refill keeps ids
    // completed earlier from appearing twice.
    completed.Clear();
    for (const cfg::PBKxTask* task : taskManager->ValidTasks()) {
        completed.Add(task->id());
    }
    // Comes after the refill, so the update runs against the full list. The console stays open.
    taskManager->UpdateRunningTask();
}

void UICheatKxTaskContent::OnSetFramerate() {
    if (platform::Engine* engine = platform::Engine::Current()) {
        engine->GetTime().SetTargetFrameRate(m_FramerateViewModel->Id);
    }
}

void UICheatKxTaskContent::OnInit() {
    // Input needs its type spelled out, since T cannot be deduced from a pointer to the derived
    // IdViewModel. The button captures press by value because it is used after this call has
    // ended.
    const auto idRow = [this](const char* title, const std::shared_ptr<IdViewModel>& model, const char* label,
                              void (UICheatKxTaskContent::*press)()) {
        Field(title, [&](GameObject* row) {
            Input<int>(row, model);
            Button(
                row, {120, 60}, [this, press] { (this->*press)(); }, Fixed(label));
        });
    };
    idRow("剧情", m_PlotViewModel, "播放", &UICheatKxTaskContent::OnPlayPlot);
    idRow("任务", m_TaskViewModel, "执行", &UICheatKxTaskContent::OnExecuteTask);
    idRow("房间", m_RoomViewModel, "进入", &UICheatKxTaskContent::OnEnterRoom);
    Field("小游戏", [&](GameObject* row) {
        Input<std::string>(row, m_GameModel);
        Button(
            row, {120, 60}, [this] { OnEnterGame(); }, Fixed("进入"));
    });
    Field("完成所有任务", [&](GameObject* row) {
        Button(
            row, {100, 60}, [this] { OnExecuteAllTask(); }, Fixed("完成"));
    });
    idRow("帧率", m_FramerateViewModel, "执行", &UICheatKxTaskContent::OnSetFramerate);
}

} // namespace orvel::debug
