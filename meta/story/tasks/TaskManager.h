#pragma once
// The story's tasks: which are released, available, running and complete, the steps of a task (begin,
// finish, complete) and the flows that play them (the task road of one task, the walk of a group, the
// limited room's tasks).
//
//   TaskManager tasks({.tables = tables, .player = player, .chapters = chapters, .plots = plots, .seams = seams});
//   tasks.Init();                        // after PlayerData::Load: index, chapters, available list
//   tasks.ExecuteTask(11100);            // plays the task road; nothing else runs until it ends
//   tasks.ForceStop();                   // every wait of the flow ends, the task stays unrecorded, unpaid
//
// A task is recorded and its stars paid once, by FinishTask (make-up panels call it themselves). OnEndTask
// is raised once per finished task; a stopped or failed flow raises nothing and leaves the running list
// clean. Every wait of a flow races one cancellation; faults are logged at the flow's boundary. Main thread.

#include "meta/story/tasks/ChapterManager.h"
#include "meta/story/tasks/FlowCancellation.h"
#include "meta/story/tasks/PlotManager.h"
#include "meta/story/tasks/StoryConfig.h"
#include "meta/story/tasks/StorySeams.h"
#include "platform/core/LifetimeToken.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "schema/config/StoryTables.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::meta::story::tasks {

struct TaskManagerContext {
    const StoryConfig& tables;
    player::PlayerData& player;
    ChapterManager& chapters;
    PlotManager& plots;
    StorySeams seams = {};
};

class TaskManager {
public:
    explicit TaskManager(TaskManagerContext context);
    ~TaskManager();

    // ===== lifecycle =====
    // Stops any flow, empties the running list, builds the index, loads the chapters and the available
    // list. Runs again after a restart of the game.
    void Init();
    // The panels the task's plots open, for loading ahead; empty without such a task.
    std::vector<std::string> PreloadTask(int32_t taskId) const;

    // ===== queries =====
    const cfg::PBKxTask* GetTaskData(int32_t taskId) const;
    // The rows of the room in table order, duplicates included. A pure query.
    std::vector<const cfg::PBKxTask*> GetRoomTaskList(int32_t roomId) const;
    std::vector<const cfg::PBKxTask*> GetRoomTask(int32_t roomId) const { return GetRoomTaskList(roomId); }
    // The released rows (before the first task_limit 0).
    const std::vector<const cfg::PBKxTask*>& ValidTasks() const;
    // Rebuilds the available list: released, not complete, prerequisites complete and not running.
    void UpdateRunningTask();
    // The available list; null before Init.
    const std::vector<const cfg::PBKxTask*>* GetCouldRunTaskData() const;
    // The current chapter's first unfinished group's first task that is running or open.
    const cfg::PBKxTask* GetNextTask() const;
    bool CanExecuteNextTask() const;
    // 0 counts as complete; otherwise the save's record.
    bool IsTaskComplete(int32_t taskId) const;
    // False while the task runs (isRunning set); otherwise the record, so 0 is not complete here.
    bool IsTaskComplete(int32_t taskId, bool& isRunning) const;
    bool HasTaskRunning() const { return !m_running.empty(); }
    bool IsInMeta() const { return !m_context.seams.limitMakeUpRunning(); }
    // A flow (task road or group walk) is playing.
    bool IsFlowRunning() const { return m_runingtask; }
    void SetFlowRunning(bool running) { m_runingtask = running; }
    // The limited room's task flow is playing (a second press of its entry then starts none).
    bool IsLimitRoomPlaying() const { return m_limitRoomFlow != 0; }

    // ===== the running list (each task once, in the order begun) =====
    void AddRunTask(int32_t taskId);
    void AddTaskToRunningTaskList(int32_t taskId);
    void CancleTaskRun(int32_t taskId);
    void RemoveTaskToRunningTaskList(int32_t taskId);
    const std::vector<int32_t>& RunningTasks() const { return m_running; }

    // ===== steps =====
    const cfg::PBKxTask* BeginTask(int32_t taskId);
    // Records the task and pays its stars (once), uploads, clears its scene plot, tells the tutorials.
    void FinishTask(const cfg::PBKxTask& task);
    // Make-up tasks move the group on; the others report their end and settle (gift, chapter, group).
    platform::Task<void> CompleteTask(const cfg::PBKxTask& task);
    void DestroyScenePlot(const cfg::PBKxTask& task);
    // When the task's chain is complete and has a next group: that group's first task is the hint.
    void PushNextTaskHint(int32_t taskId);

    // The analytics records "task_start" and "task_finish" (make-up panels send them for each task they play).
    void ReportTaskBegin(const cfg::PBKxTask& task);
    void ReportTaskEnd(const cfg::PBKxTask& task);

    // ===== flows =====
    // Plays the task road of one task, not awaited; the hint follows.
    void ExecuteTask(int32_t taskId);
    // The task road; true when the task was recorded. With reviewRoom the room's review timeline plays after
    // the task's play, before its closing plot, with the play screen's exit off.
    platform::Task<bool> RunTask(int32_t taskId, bool forceReplay = false, bool reviewRoom = false);
    // Plays the group's chain from its first open task (every task on a replay).
    platform::Task<void> RunTaskGroup(int32_t groupId, bool forceReplay);
    // Plays the limited room's open tasks in order, each paid in the room's token; the room's screen is
    // shown and refreshed at the end (unless the flow was stopped). Not awaited.
    void PlayLimitRoom(std::vector<int32_t> taskGroup, int32_t tokenId);
    // The task's bubbles on the limited room's screen (opened when it is not up); played at once without a
    // script. Throws when the screen is missing.
    platform::Task<PlayResult> ExecuteLimitedRoomPlay(const cfg::PBKxTask& task);
    // Stops the flow: the running list empties, every screen of the flow closes, no task is recorded.
    void ForceStop();
    // The player left the play screen: the flow ends, the task unrecorded.
    void TryCancelTaskGroup();
    // The flow in progress (invalid when none was started).
    const platform::Task<void>& CurrentFlow() const { return m_flow; }

    // ===== cheat =====
    // Completes every open task of the story before the task (walking the groups from the first along
    // next_group), settling each without pop-ups, then plays the task. An unknown id does nothing.
    void CheatCompleteTask(int32_t taskId);

    // ===== events =====
    player::Event<const cfg::PBKxTask&> OnBeginTask;
    player::Event<const cfg::PBKxTask&> OnEndTask;

private:
    schema::config::TaskProgress Progress() const;
    platform::Task<void> ExecuteFlow(int32_t taskId);
    platform::Task<void> GroupFlow(int32_t groupId, bool forceReplay);
    // The task after which a group's run reviews its room: the chain's last task, when the group asks for a
    // review and its chain begins with a build task; 0 otherwise.
    int32_t ReviewTask(const cfg::PBKxTaskGroup& group, const std::vector<int32_t>& chain) const;
    // Enters the task's room and plays its opening plot; throws when the plot did not play.
    platform::Task<void> EnterTask(const cfg::PBKxTask& task, bool forceReplay, FlowCancellation cancel);
    platform::Task<void> LimitRoomFlow(std::vector<int32_t> taskIds, int32_t tokenId);
    // One task of the limited room; false when the list cannot go on.
    platform::Task<bool> RunLimitRoomTask(const cfg::PBKxTask& task, int32_t tokenId, FlowCancellation cancel);
    // The play screen of the task; nothing when it has none. Throws when its screen is missing.
    platform::Task<PlayResult> Play(const cfg::PBKxTask& task);

    TaskManagerContext m_context;
    std::optional<schema::config::TaskTable> m_table;
    std::optional<std::vector<const cfg::PBKxTask*>> m_available;
    std::vector<int32_t> m_running;
    bool m_runingtask = false;
    // The playing limited room flow's number (0: none); a flow clears it only while it is still the last one.
    uint32_t m_limitRoomFlow = 0;
    uint32_t m_limitRoomFlows = 0;
    FlowCancellation m_cancel;
    platform::Task<void> m_flow;
    // False once the manager is destroyed: a flow cancelled by the destructor resumes later and must not
    // touch it then.
    platform::LifetimeToken m_lifetime;
    std::string m_keptMakeUpPanel;
};

} // namespace orvel::meta::story::tasks
