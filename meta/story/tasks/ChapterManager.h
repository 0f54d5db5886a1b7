#pragma once
// The chapters and task groups of the story: which chapter and group are current, their status and
// completion, the settlement of a finished task (the group gift once, the chapter step, the next group)
// and the repair of records that older saves left incomplete.
//
//   ChapterManager chapters({.tables = tables, .player = player, .seams = seams});
//   chapters.Load(progress, taskTable);          // from TaskManager::Init, after the save is loaded
//   chapters.GetChapterStatus(2);                // Done, Running or Lock
//   co_await chapters.SettleProcess(taskId);     // the gift pop-up, the chapter step, the next group
//
// The index reads the preloaded tables only; the save is read at Load. A duplicate group_id is logged and
// the first row kept. Repairs record tasks and gifts but never charge stars. Main thread.

#include "meta/story/tasks/StoryConfig.h"
#include "meta/story/tasks/StorySeams.h"
#include "meta/story/tasks/StoryTypes.h"
#include "platform/core/Task.h"
#include "player/Event.h"
#include "player/ItemEnums.h"
#include "schema/config/StoryTables.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <utility>
#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::meta::story::tasks {

struct ChapterManagerContext {
    const StoryConfig& tables;
    player::PlayerData& player;
    StorySeams seams = {};
    // The plot manager's PlayPlot (plot id, forced replay); empty: chapters are not replayed.
    std::function<platform::Task<bool>(int32_t plotId, bool forceReplay)> playPlot = {};
};

class ChapterManager {
public:
    explicit ChapterManager(ChapterManagerContext context);

    // ===== load =====
    // The current chapter and group from the save, the repairs, then OnBeginChapter.
    void Load(const schema::config::TaskProgress& progress, const schema::config::TaskTable& tasks);

    // ===== chapters =====
    const cfg::ChapterInfo* GetChapter(int32_t chapterId) const;
    // The chapter table in story order.
    const cfg::PBKxChapter& Chapters() const { return m_context.tables.chapters; }
    ChapterStatus GetChapterStatus(int32_t chapterId) const;
    bool IsLock(int32_t chapterId) const { return GetChapterStatus(chapterId) == ChapterStatus::Lock; }
    bool ExistCompleteChapter() const { return !m_state.done.empty(); }
    int32_t CurrentChapter() const { return m_state.current; }

    // ===== groups =====
    const cfg::PBKxTaskGroup* GetTaskGroup(int32_t groupId) const;
    const cfg::PBKxTaskGroup* GetTaskGroupViaTask(int32_t taskId) const;
    const cfg::PBKxTaskGroup* GetFirstTaskGroup() const;
    // Every group in table order, each group_id once.
    const cfg::PBKxTaskGroups& TaskGroups() const { return m_groups; }
    const cfg::PBKxTaskGroup* CurrentTaskGroup() const { return GetTaskGroup(m_currentGroup); }
    const cfg::PBKxTasksChain* GetTaskChain(int32_t chainId) const;
    TaskGroupStatus GetTaskGroupStatus(const cfg::PBKxTaskGroup& group) const;
    double GetCompletePercent(const cfg::PBKxTaskGroup& group) const;
    // The chapter's first group (table order) whose completion is below 1; null when all are complete.
    const cfg::PBKxTaskGroup* FirstUnfinishedGroup(int32_t chapterId) const;

    // ===== settlement =====
    // Grants the rewards, steps the chapter on when the task opens the next one, then UpdateNextGroup.
    void Settlement(int32_t taskId, std::span<const std::pair<int32_t, int32_t>> rewards,
                    const cfg::PBKxTaskGroup* group);
    // The chain of the task is all complete: its next_group becomes current.
    void UpdateNextGroup(int32_t taskId);
    // The gift (after the reward pop-up), then Settlement and OnBeginChapter.
    platform::Task<void> SettleProcess(int32_t taskId);
    // The same without the pop-up (the cheat's walk).
    void SettleImmediately(int32_t taskId);
    // Grants the group's gift unless it was taken; the mark is saved before the grant. The items granted.
    std::vector<std::pair<int32_t, int32_t>> GetGiftIfNeed(const cfg::PBKxTaskGroup& group);
    // What the group's gift holds (a bare id is one of it); empty without a gift row.
    std::vector<std::pair<int32_t, int32_t>> GiftItems(const cfg::PBKxTaskGroup& group) const;

    // ===== replay =====
    // Replays a chapter's story (its dialogue plot, forced: the task map hides meanwhile and comes back
    // after it); false when the plot did not play to its end.
    platform::Task<bool> PlayChapter(int32_t dialogueId);

    // ===== repair =====
    void CompensateChapterRewards();
    void FixTaskRecord();

    // ===== events =====
    player::Event<int32_t> OnBeginChapter;

private:
    // The gift a task's settlement grants: the chain's last task, a gift row, not taken yet.
    std::optional<std::vector<std::pair<int32_t, int32_t>>> TakeGift(int32_t taskId);
    void Grant(std::span<const std::pair<int32_t, int32_t>> items, player::EItemReason reason);
    std::vector<std::pair<int32_t, int32_t>> ClaimGift(const cfg::PBKxTaskGroup& group);
    bool TaskComplete(int32_t taskId) const;

    ChapterManagerContext m_context;
    cfg::PBKxTaskGroups m_groups; // the table with later duplicates of a group_id dropped
    std::optional<schema::config::TaskGroupIndex> m_index;
    schema::config::ChapterState m_state;
    int32_t m_currentGroup = 0;
    schema::config::TaskProgress m_progress;
    const schema::config::TaskTable* m_tasks = nullptr;
    std::optional<schema::config::PlotTable> m_plots;
};

} // namespace orvel::meta::story::tasks
