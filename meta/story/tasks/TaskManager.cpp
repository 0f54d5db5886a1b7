/*
 * Tracks which story tasks are running and available, and carries out the steps that begin, record
 * and settle one. Init comes first: it builds the task index, and until then lookups give null or
 * empty lists. Completion is read from the player data and running state from a list held here;
 * Progress hands both to the table rules. BeginTask puts a task on the running list, FinishTask
 * takes it off and records it, and CompleteTask settles its group and chapter. The available list
 * is a cache, so changes to either source show in it only after UpdateRunningTask.
 */
#include "meta/story/tasks/TaskManager.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"

#include <algorithm>

namespace orvel::meta::story::tasks {

namespace log = platform::log;
namespace sc = schema::config;

namespace {

// ValidTasks returns a reference, so the answer before Init needs an object that outlives the
// call.
const std::vector<const cfg::PBKxTask*> kNoTasks;

} // namespace

TaskManager::TaskManager(TaskManagerContext context) : m_context(std::move(context)) {
    // Filled once here, so the methods below call through the seam pointers without testing them.
    m_context.seams = m_context.seams.Filled();
}

TaskManager::~TaskManager() {
    // The token goes before the cancel, so a flow woken by the cancel already finds the manager
    // gone.
    m_lifetime.Reset();
    m_cancel.Cancel();
}

// ===== lifecycle =====

void TaskManager::Init() {
    ForceStop();
    m_running.clear();
    // The index is built on the first Init and reused by later ones. It has to exist before the
    // chapters load and before the available list is computed, as both read it.
    if (!m_table) {
        m_table.emplace(m_context.tables.tasks);
    }
    m_context.chapters.Load(Progress(), *m_table);
    UpdateRunningTask();
}

std::vector<std::string> TaskManager::PreloadTask(int32_t taskId) const {
    const cfg::PBKxTask* task = GetTaskData(taskId);
    if (task == nullptr) {
        return {};
    }
    std::vector<std::string> names = m_context.plots.PreloadPlot(task->dialogue_before());
    // Names from the second plot are added only if not yet listed: [A, B] followed by [B, C] gives
    // [A, B, C].
    for (std::string& name : m_context.plots.PreloadPlot(task->dialogue_id())) {
        if (std::find(names.begin(), names.end(), name) == names.end()) {
            names.push_back(std::move(name));
        }
    }
    return names;
}

// The callbacks capture this and read live state, so the result must not outlive the manager. Id 0
// counts as not complete here, whereas the one-argument IsTaskComplete treats it as complete.
sc::TaskProgress TaskManager::Progress() const {
    sc::TaskProgress progress;
    progress.complete = [this](int32_t id) { return id != 0 && m_context.player.IsCompleteTask(id); };
    progress.running = [this](int32_t id) {
        return std::find(m_running.begin(), m_running.end(), id) != m_running.end();
    };
    return progress;
}

// ===== queries =====

const cfg::PBKxTask* TaskManager::GetTaskData(int32_t taskId) const {
    return m_table ? m_table->GetTaskData(taskId) : nullptr;
}

std::vector<const cfg::PBKxTask*> TaskManager::GetRoomTaskList(int32_t roomId) const {
    return m_table ? m_table->GetRoomTaskList(roomId) : std::vector<const cfg::PBKxTask*>{};
}

const std::vector<const cfg::PBKxTask*>& TaskManager::ValidTasks() const {
    return m_table ? m_table->Playable() : kNoTasks;
}

void TaskManager::UpdateRunningTask() {
    if (m_table) {
        m_available = m_table->AvailableTasks(Progress());
    }
}

const std::vector<const cfg::PBKxTask*>* TaskManager::GetCouldRunTaskData() const {
    // Points into the cache itself, which the next UpdateRunningTask overwrites. Copy the list
    // before beginning or finishing tasks while walking it.
    return m_available ? &*m_available : nullptr;
}

const cfg::PBKxTask* TaskManager::GetNextTask() const {
    const cfg::PBKxTaskGroup* group = m_context.chapters.FirstUnfinishedGroup(m_context.chapters.CurrentChapter());
    if (group == nullptr) {
        return nullptr;
    }
    bool running = false;
    for (int32_t id : sc::GroupTasks(*group, m_context.tables.chains)) {
        // A running task is returned even if it already has a record, as on a replay. For a chain
        // 1, 2, 3 with 1 recorded and 2 running, the result is 2; with all three recorded and none
        // running it is null.
        if (!IsTaskComplete(id, running) || running) {
            return GetTaskData(id);
        }
    }
    return nullptr;
}

bool TaskManager::CanExecuteNextTask() const {
    const cfg::PBKxTask* next = GetNextTask();
    // Having exactly the cost is enough: 3 stars allow a task that costs 3.
    return next != nullptr && m_context.player.Star() >= next->cost();
}

bool TaskManager::IsTaskComplete(int32_t taskId) const {
    return taskId == 0 || m_context.player.IsCompleteTask(taskId);
}

bool TaskManager::IsTaskComplete(int32_t taskId, bool& isRunning) const {
    isRunning = std::find(m_running.begin(), m_running.end(), taskId) != m_running.end();
    return !isRunning && m_context.player.IsCompleteTask(taskId);
}

// ===== the running list =====

void TaskManager::AddTaskToRunningTaskList(int32_t taskId) {
    if (std::find(m_running.begin(), m_running.end(), taskId) == m_running.end()) {
        m_running.push_back(taskId);
    }
}

void TaskManager::AddRunTask(int32_t taskId) {
    AddTaskToRunningTaskList(taskId);
    UpdateRunningTask();
}

void TaskManager::RemoveTaskToRunningTaskList(int32_t taskId) {
    m_running.erase(std::remove(m_running.begin(), m_running.end(), taskId), m_running.end());
}

void TaskManager::CancleTaskRun(int32_t taskId) {
    // Comparing sizes tells whether the task was listed, so cancelling one that was not skips the
    // rebuild.
    const auto before = m_running.size();
    RemoveTaskToRunningTaskList(taskId);
    if (m_running.size() != before) {
        UpdateRunningTask();
    }
}

// ===== steps =====

const cfg::PBKxTask* TaskManager::BeginTask(int32_t taskId) {
    const cfg::PBKxTask* task = GetTaskData(taskId);
    if (task == nullptr) {
        log::Error("[Story] task {} does not exist", taskId);
        return nullptr;
    }
    // Comes before the report and the event, so OnBeginTask handlers already see the task as
    // running and the available list rebuilt.
    AddRunTask(taskId);
    // Make-up tasks are left out because their panels send the start record themselves.
    if (task->tasktype() != static_cast<int32_t>(TaskType::MakeUp)) {
        ReportTaskBegin(*task);
    }
    m_context.seams.rooms->HideCharacters(*task);
    OnBeginTask.Invoke(*task);
    return task;
}

void TaskManager::ReportTaskBegin(const cfg::PBKxTask& task) {
    m_context.seams.analytics->TaskEvent("task_start", {task.id(), "start", task.cost()});
}

void TaskManager::ReportTaskEnd(const cfg::PBKxTask& task) {
    m_context.seams.analytics->TaskEvent("task_finish", {task.id(), "finish", task.cost()});
    if (task.id() == kAttributionTaskA || task.id() == kAttributionTaskB) {
        m_context.seams.analytics->AdjustEvent(task.id());
    }
}

void TaskManager::FinishTask(const cfg::PBKxTask& task) {
    // The order matters: the rebuild below must see the task both off the running list and
    // recorded, and the upload follows the record so that it can include it. The screens are told
    // last, when the available list is current.
    RemoveTaskToRunningTaskList(task.id());
    player::Grants(m_context.player).CompleteTask(task);
    m_context.seams.analytics->UploadUserData();
    DestroyScenePlot(task);
    UpdateRunningTask();
    m_context.seams.screens->OnTaskFinished(task);
}

// Records nothing and pays no stars; that is FinishTask's work. Make-up tasks skip the finish
// report, which their panels send, and only move the group on.
platform::Task<void> TaskManager::CompleteTask(const cfg::PBKxTask& task) {
    if (task.tasktype() == static_cast<int32_t>(TaskType::MakeUp)) {
        m_context.chapters.UpdateNextGroup(task.id());
        co_return;
    }
    ReportTaskEnd(task);
    co_await m_context.chapters.SettleProcess(task.id());
}

void TaskManager::DestroyScenePlot(const cfg::PBKxTask& task) {
    if (!task.destroyanima().empty()) {
        m_context.seams.rooms->DestroyScenePlot(task.destroyanima());
    }
}

void TaskManager::PushNextTaskHint(int32_t taskId) {
    const cfg::PBKxTaskGroup* group = m_context.chapters.GetTaskGroupViaTask(taskId);
    // GroupDone reads the player's record and the running list, so call this after FinishTask. In
    // a chain 11, 12, finishing 11 changes no hint; finishing 12 hints the first task of the next
    // group. Without a next group, or with an empty chain there, the previous hint stays.
    if (group == nullptr || !sc::GroupDone(*group, m_context.tables.chains, Progress())) {
        return;
    }
    const cfg::PBKxTaskGroup* next = m_context.chapters.GetTaskGroup(group->next_group());
    if (next == nullptr) {
        return;
    }
    const std::vector<int32_t> chain = sc::GroupTasks(*next, m_context.tables.chains);
    if (!chain.empty()) {
        m_context.seams.screens->SetHintTask(chain.front());
    }
}

} // namespace orvel::meta::story::tasks
