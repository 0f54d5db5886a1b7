/*
 * Plays story tasks as coroutines: enter the room, play the opening plot, run the play screen,
 * play the closing plot, record and pay, then announce the end. RunTask does this for one task;
 * ExecuteFlow and GroupFlow wrap it for a single task and for a chain. LimitRoomFlow drives
 * RunLimitRoomTask instead, which pays before the closing plot. Each starter resets m_cancel
 * before it keeps the new flow in m_flow, so the flow begins with a fresh cancellation, and a
 * watch on m_lifetime tells a resumed flow whether the manager still exists.
 */
#include "meta/story/tasks/TaskManager.h"

#include "platform/core/CompilerWarnings.h"
#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"

#include "PBKxPlayer.pb.h"

#include <exception>
#include <stdexcept>

namespace orvel::meta::story::tasks {

namespace log = platform::log;
namespace sc = schema::config;

namespace {

// A task road that cannot go on: its reason is logged, the task stays unrecorded and unpaid.
class StopTask : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

bool IsType(const cfg::PBKxTask& task, TaskType type) {
    return task.tasktype() == static_cast<int32_t>(type);
}

} // namespace

// A plain function rather than a coroutine: its StopTask is thrown at the call itself, which
// RunTask makes inside its try block.
platform::Task<PlayResult> TaskManager::Play(const cfg::PBKxTask& task) {
    if (IsType(task, TaskType::MakeUp)) {
        if (!m_context.seams.makeUp->Available()) {
            throw StopTask("no make-up play panel");
        }
        // The panel name is kept in a member because ForceStop needs it later to close the panel.
        // An empty name from the tables falls back to the story panel in meta and to the limited
        // one elsewhere.
        m_keptMakeUpPanel = sc::MakeUpPanelName(m_context.tables.chains, task, !IsInMeta());
        if (m_keptMakeUpPanel.empty()) {
            m_keptMakeUpPanel = IsInMeta() ? sc::kStoryMakeUpPanel : sc::kLimitedMakeUpPanel;
        }
        m_context.seams.screens->CloseTaskMap();
        return m_context.seams.makeUp->Play(m_keptMakeUpPanel, task);
    }
    // A task without a play script has nothing to show and counts as played at once, so RunTask
    // goes straight on to its closing part.
    if (!sc::MetaPlayScript(task)) {
        return platform::Task<PlayResult>::FromResult({.played = true});
    }
    if (!m_context.seams.metaPlay->Available()) {
        throw StopTask("no meta play screen");
    }
    return m_context.seams.metaPlay->Play(task);
}

platform::Task<void> TaskManager::EnterTask(const cfg::PBKxTask& task, bool forceReplay, FlowCancellation cancel) {
    const int32_t room = task.room();
    // Room 0 or below asks for no room change, and a room already entered is not entered again.
    // The camera is reset in every case.
    if (room > 0 && m_context.seams.rooms->CurrentRoom() != room) {
        co_await cancel.Race(m_context.seams.rooms->EnterRoom(room));
    }
    m_context.seams.rooms->ResetRoomCamera();
    // Plot 0 means there is none, and the && then skips the wait. A plot that reports false ends
    // the task before its play screen opens.
    if (task.dialogue_before() != 0 &&
        !co_await cancel.Race(m_context.plots.PlayPlot(task.dialogue_before(), forceReplay))) {
        throw StopTask("its opening plot did not play");
    }
}

// Gives true only when the task ran to its end. StopTask, a cancel and other standard exceptions
// are caught here and turned into false, so GroupFlow can end its chain without telling them
// apart.
platform::Task<bool> TaskManager::RunTask(int32_t taskId, bool forceReplay, bool reviewRoom) {
    const cfg::PBKxTask* task = BeginTask(taskId);
    if (task == nullptr) {
        co_return false;
    }
    m_runingtask = true;
    FlowCancellation& cancel = m_cancel;
    // Taken before the first wait: if the manager is destroyed while this coroutine is suspended,
    // its members are gone and only this local watch can still be asked.
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    try {
        co_await cancel.Race(EnterTask(*task, forceReplay, cancel));
        const PlayResult play = co_await cancel.Race(Play(*task));
        if (!play.played) {
            throw StopTask("the player left its play screen");
        }
        if (reviewRoom) {
            m_context.seams.metaPlay->EnableExitButton(false);
            co_await cancel.Race(m_context.seams.rooms->ReviewInTask());
            m_context.seams.metaPlay->EnableExitButton(true);
        }
        // Dialogue 0 means no closing plot, and then its delay is not waited for either. The plot
        // comes before FinishTask, so a task whose closing plot does not play stays unpaid.
        if (task->dialogue_id() != 0) {
            co_await cancel.Race(platform::Delay(task->dialogue_delay()));
            if (!co_await cancel.Race(m_context.plots.PlayPlot(task->dialogue_id(), forceReplay))) {
                throw StopTask("its closing plot did not play");
            }
        }
        // Make-up panels record and pay their task themselves.
        if (!IsType(*task, TaskType::MakeUp)) {
            FinishTask(*task);
        }
        co_await cancel.Race(CompleteTask(*task));
        // The room changes its furniture once: the play screen did it, or the room's hook does.
        if (!play.furnitureUpdated && !IsType(*task, TaskType::MakeUp)) {
            m_context.seams.rooms->OnFurnitureUpdate(*task);
        }
        log::Info("[Story] task {} done", taskId);
        OnEndTask.Invoke(*task);
        co_return true;
    } catch (const StopTask& stop) {
        log::Info("[Story] task {} stopped: {}", taskId, stop.what());
    } catch (const platform::TaskCanceled&) {
        log::Info("[Story] task {} was stopped", taskId);
    } catch (const std::exception& e) {
        log::Error("[Story] task {} failed: {}", taskId, e.what());
    }
    // CancleTaskRun works on the manager, so it is left out when the manager went away during a
    // wait. The log calls above need only locals.
    if (!alive.expired()) {
        CancleTaskRun(taskId);
    }
    co_return false;
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

platform::Task<void> TaskManager::ExecuteFlow(int32_t taskId) {
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    try {
        // The next hint follows a finished task only; a stopped one returns false and pushes
        // nothing.
        if (co_await RunTask(taskId)) {
            PushNextTaskHint(taskId);
        }
    } catch (const std::exception& e) {
        log::Error("[Story] task {} failed: {}", taskId, e.what());
    }
    if (!alive.expired()) {
        m_runingtask = false;
    }
}

void TaskManager::ExecuteTask(int32_t taskId) {
    // The reset must come before the new flow: done afterwards, it would cancel the flow just
    // started.
    m_cancel.Reset();
    m_flow = ExecuteFlow(taskId);
}

platform::Task<void> TaskManager::GroupFlow(int32_t groupId, bool forceReplay) {
    const cfg::PBKxTaskGroup* group = m_context.chapters.GetTaskGroup(groupId);
    // An unknown group returns before the task map is closed, so the player's screen stays as it
    // was.
    if (group == nullptr) {
        log::Error("[Story] task group {} does not exist", groupId);
        co_return;
    }
    m_context.seams.screens->CloseTaskMap();
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    // The id of the task run last, or 0 when nothing ran, a task stopped or the chain failed. The
    // hint at the end is pushed only for a nonzero id.
    int32_t last = 0;
    try {
        const std::vector<int32_t> chain = sc::GroupTasks(*group, m_context.tables.chains);
        const int32_t reviewTask = ReviewTask(*group, chain);
        for (int32_t id : chain) {
            // Finished tasks are passed over unless this is a replay. With chain 11, 12, 13 and 11
            // complete, 12 and 13 run and the hint follows 13; if 12 stops, 13 is not begun and no
            // hint appears.
            if (!forceReplay && IsTaskComplete(id)) {
                continue;
            }
            last = id;
            if (!co_await RunTask(id, forceReplay, id == reviewTask)) {
                last = 0;
                break;
            }
        }
    } catch (const std::exception& e) {
        log::Error("[Story] task group {} failed: {}", groupId, e.what());
        last = 0;
    }
    if (alive.expired()) {
        co_return;
    }
    // RunTask leaves the play screen open for the next task of the chain, so it is closed once
    // here, after a stop as well.
    m_context.seams.metaPlay->Close();
    if (forceReplay) {
        m_context.seams.screens->ShowTaskMap();
    } else if (last != 0) {
        PushNextTaskHint(last);
    }
    m_runingtask = false;
}

// Names the one task of the chain that ends with a room review, or 0 for none. The first task
// decides and the last one carries it: a review group 21, 22, 23 whose task 21 is of type Build
// gives 23.
int32_t TaskManager::ReviewTask(const cfg::PBKxTaskGroup& group, const std::vector<int32_t>& chain) const {
    if (group.isreview() != 1 || chain.empty()) {
        return 0;
    }
    const cfg::PBKxTask* first = GetTaskData(chain.front());
    return first != nullptr && IsType(*first, TaskType::Build) ? chain.back() : 0;
}

platform::Task<void> TaskManager::RunTaskGroup(int32_t groupId, bool forceReplay) {
    m_cancel.Reset();
    m_flow = GroupFlow(groupId, forceReplay);
    // The caller gets a copy of the task handle to wait on, while m_flow keeps the manager's own.
    return m_flow;
}

platform::Task<PlayResult> TaskManager::ExecuteLimitedRoomPlay(const cfg::PBKxTask& task) {
    if (!sc::MetaPlayScript(task)) {
        co_return PlayResult{.played = true};
    }
    ILimitedRoomScreen& screen = *m_context.seams.limitedRoom;
    if (!screen.Available()) {
        throw StopTask("no limited room screen");
    }
    FlowCancellation cancel = m_cancel;
    // The screen is opened only when it is not loaded, so the tasks of one list can share a single
    // opening.
    if (!screen.IsLoaded()) {
        co_await cancel.Race(screen.Open());
    }
    co_return co_await cancel.Race(screen.Play(task));
}

// Runs one task of the limited room's list; false tells LimitRoomFlow to end the list. Up to the
// end of the play a failure withdraws the run through CancleTaskRun; after that the task is paid
// and is no longer withdrawn.
platform::Task<bool> TaskManager::RunLimitRoomTask(const cfg::PBKxTask& task, int32_t tokenId,
                                                   FlowCancellation cancel) {
    const int32_t taskId = task.id();
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    PlayResult play;
    try {
        co_await cancel.Race(EnterTask(task, false, cancel));
        play = co_await cancel.Race(ExecuteLimitedRoomPlay(task));
        if (!play.played) {
            throw StopTask("the player left the limited room");
        }
    } catch (const StopTask& stop) {
        log::Info("[Story] room task {} stopped: {}", taskId, stop.what());
        CancleTaskRun(taskId);
        // A StopTask ends here as a plain false, while other exceptions go on to LimitRoomFlow,
        // which tells a cancel from a failure in its log.
        co_return false;
    } catch (...) {
        if (!alive.expired()) {
            CancleTaskRun(taskId);
        }
        throw;
    }
    if (!play.furnitureUpdated) {
        m_context.seams.rooms->OnFurnitureUpdate(task);
    }
    // Recorded and paid before the closing plot, so a plot that fails or is cancelled cannot take
    // the finished play away from the player.
    player::Grants(m_context.player).CompleteLimitedRoomTask(taskId, tokenId, task.cost());
    RemoveTaskToRunningTaskList(taskId);
    UpdateRunningTask();
    bool closed = true;
    if (task.dialogue_id() != 0) {
        // The screen makes way for the plot; LimitRoomFlow shows it again once the list is over.
        m_context.seams.limitedRoom->Hide();
        co_await cancel.Race(platform::Delay(task.dialogue_delay()));
        closed = co_await cancel.Race(m_context.plots.PlayPlot(task.dialogue_id(), false));
        if (!closed) {
            // Recorded and paid already: its end is still reported, the list stops here.
            log::Info("[Story] room task {}: its closing plot did not play", taskId);
        }
    }
    ReportTaskEnd(task);
    OnEndTask.Invoke(task);
    co_return closed;
    ORVEL_GCC12_SUBOBJECT_LINKAGE_BEGIN
}
ORVEL_WARNINGS_END

platform::Task<void> TaskManager::LimitRoomFlow(std::vector<int32_t> taskIds, int32_t tokenId) {
    m_runingtask = true;
    // Each flow gets its own number, so an old flow that unwinds late can tell whether
    // m_limitRoomFlow still means itself. If flow 1 is stopped and flow 2 begins, flow 1 finds 2
    // and leaves it alone.
    const uint32_t flow = m_limitRoomFlow = ++m_limitRoomFlows;
    // A copy: a stop cancels this flow for good, even after a new flow resets the manager's own.
    FlowCancellation cancel = m_cancel;
    const std::weak_ptr<const void> alive = m_lifetime.Watch();
    try {
        for (int32_t id : taskIds) {
            if (IsTaskComplete(id)) {
                continue;
            }
            const cfg::PBKxTask* task = BeginTask(id);
            // A task that cannot begin or stops early ends the list; those finished before it stay
            // recorded.
            if (task == nullptr || !co_await RunLimitRoomTask(*task, tokenId, cancel)) {
                break;
            }
        }
    } catch (const platform::TaskCanceled&) {
        log::Info("[Story] the limited room's tasks were stopped");
    } catch (const std::exception& e) {
        log::Error("[Story] the limited room's tasks failed: {}", e.what());
    }
    if (alive.expired()) {
        co_return;
    }
    if (m_limitRoomFlow == flow) {
        m_limitRoomFlow = 0;
    }
    // After a cancel the screen is left alone, since ForceStop has closed it and showing it here
    // would bring it back.
    if (!cancel.IsCanceled()) {
        ILimitedRoomScreen& screen = *m_context.seams.limitedRoom;
        if (screen.IsLoaded()) {
            screen.Show();
            screen.RefreshUI();
        } else {
            co_await screen.Open();
        }
    }
    m_runingtask = false;
}

void TaskManager::PlayLimitRoom(std::vector<int32_t> taskGroup, int32_t tokenId) {
    m_cancel.Reset();
    m_flow = LimitRoomFlow(std::move(taskGroup), tokenId);
}

// Unlike TryCancelTaskGroup, this does not wait for the flow to unwind: it empties the running
// list and closes the play screens itself. Zeroing m_limitRoomFlow also keeps a flow that unwinds
// later from matching its own number.
void TaskManager::ForceStop() {
    m_running.clear();
    m_cancel.Reset();
    m_limitRoomFlow = 0;
    m_context.seams.metaPlay->Close();
    m_context.seams.limitedRoom->Close();
    if (!m_keptMakeUpPanel.empty()) {
        m_context.seams.makeUp->Close(m_keptMakeUpPanel);
        m_keptMakeUpPanel.clear();
    }
    m_runingtask = false;
    UpdateRunningTask();
}

// Finishes every unfinished task that comes before the target in group order, then runs the target
// normally. With groups 1, 2 and 3, 4 and target 4, tasks 1 to 3 are completed at once and 4 is
// played.
void TaskManager::CheatCompleteTask(int32_t taskId) {
    const cfg::PBKxTask* target = GetTaskData(taskId);
    if (target == nullptr) {
        return;
    }
    ForceStop();
    // Completes a task without plots or play screens: the room's furniture, the scene plot, the
    // grant and the chapter are brought up to date directly.
    const auto completeOne = [this](const cfg::PBKxTask& task) {
        m_context.seams.rooms->OnFurnitureUpdate(task);
        DestroyScenePlot(task);
        player::Grants(m_context.player).CompleteTask(task);
        m_context.chapters.SettleImmediately(task.id());
    };
    const cfg::PBKxTaskGroup* targetGroup = m_context.chapters.GetTaskGroupViaTask(taskId);
    // A task outside any group has no order to walk, so it alone is completed and nothing is
    // started afterwards.
    if (targetGroup == nullptr) {
        completeOne(*target);
        UpdateRunningTask();
        return;
    }
    const cfg::PBKxTaskGroup* group = m_context.chapters.GetFirstTaskGroup();
    bool reached = false;
    // The walk is bounded: a next_group cycle in the data cannot hang the game.
    for (int walked = 0; group != nullptr && !reached && walked < kCheatWalkLimit; ++walked) {
        for (int32_t id : sc::GroupTasks(*group, m_context.tables.chains)) {
            // The target itself is not completed here, because the run started at the end skips
            // finished tasks and would pass it over.
            if (id == taskId) {
                reached = true;
                break;
            }
            const cfg::PBKxTask* task = GetTaskData(id);
            if (task != nullptr && !IsTaskComplete(id)) {
                completeOne(*task);
            }
        }
        group = m_context.chapters.GetTaskGroup(group->next_group());
    }
    // Set after the walk, whose completions each write their own id.
    if (cfg::PBKxPlayer* data = m_context.player.Data()) {
        data->set_last_task_id(taskId);
    }
    m_context.player.Save(true);
    UpdateRunningTask();
    // A make-up target runs alone; another type runs through its group, which skips the tasks just
    // completed and goes on past the target to the rest of the chain.
    if (IsType(*target, TaskType::MakeUp)) {
        ExecuteTask(taskId);
    } else {
        RunTaskGroup(targetGroup->group_id(), false);
    }
}

// Only cancels: the flow then unwinds by itself, and GroupFlow still closes its play screen and
// clears m_runingtask.
void TaskManager::TryCancelTaskGroup() {
    m_cancel.Reset();
}

} // namespace orvel::meta::story::tasks
