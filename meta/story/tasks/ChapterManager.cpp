/*
 * Derives the current chapter and group from the saved progress, answers lookups and status
 * questions about them, and repairs incomplete records. The constructor prepares the tables; Load
 * must follow before status or completion mean anything, since it sets the progress, the task
 * table and the chapter state they read. Group walks and lookups run over m_groups, the copy of
 * the table without repeated ids, so the returned row pointers are tied to this object's lifetime.
 * Settling a finished task later moves the same chapter state and current group forward.
 */
#include "meta/story/tasks/ChapterManager.h"

#include "platform/core/Log.h"
#include "player/PlayerData.h"

#include "PBKxPlayer.pb.h"

#include <algorithm>
#include <set>

namespace orvel::meta::story::tasks {

namespace log = platform::log;
namespace sc = schema::config;

namespace {

// The groups table with every later row of a repeated group_id dropped (logged).
cfg::PBKxTaskGroups FirstOfEachGroup(const cfg::PBKxTaskGroups& groups) {
    cfg::PBKxTaskGroups kept;
    std::set<int32_t> seen;
    for (const cfg::PBKxTaskGroup& group : groups.taskgroups()) {
        // insert gives false in second when the id is already in the set: ids 5, 6, 5 keep the
        // first 5 and the 6, in table order.
        if (!seen.insert(group.group_id()).second) {
            log::Error("[Story] task group {} is listed twice; the first row is kept", group.group_id());
            continue;
        }
        *kept.add_taskgroups() = group;
    }
    return kept;
}

} // namespace

// m_groups reads the tables through m_context because the parameter has been moved from; this
// relies on m_context being declared before m_groups in the class.
ChapterManager::ChapterManager(ChapterManagerContext context)
    : m_context(std::move(context)), m_groups(FirstOfEachGroup(m_context.tables.groups)) {
    m_context.seams = m_context.seams.Filled();
    std::string error;
    m_index = sc::TaskGroupIndex::Build(m_groups, m_context.tables.chains, &error);
    // A failed build leaves the manager usable in part: lookups by group or task id return null,
    // while walks over m_groups still work.
    if (!m_index) {
        log::Error("[Story] task groups cannot be indexed: {}", error);
    }
    m_plots.emplace(m_context.tables.plots);
}

// Id 0 stands for no task and is never complete, whatever the save holds.
bool ChapterManager::TaskComplete(int32_t taskId) const {
    return taskId != 0 && m_context.player.IsCompleteTask(taskId);
}

void ChapterManager::Load(const sc::TaskProgress& progress, const sc::TaskTable& tasks) {
    m_progress = progress;
    // Only the address is kept, so the task table must outlive this manager or be replaced by
    // another Load.
    m_tasks = &tasks;
    // The chapter state comes first because both repairs read its done set and the group search
    // needs its current chapter.
    m_state = sc::ComputeChapterState(m_context.tables.chapters, [this](int32_t id) { return TaskComplete(id); });
    CompensateChapterRewards();
    FixTaskRecord();
    const cfg::PBKxTaskGroup* group =
        sc::CurrentTaskGroup(m_groups, m_context.tables.chains, m_state.current, m_progress);
    // 0 means no current group. It is set before the event below, so listeners that ask for the
    // current group get the new one.
    m_currentGroup = group != nullptr ? group->group_id() : 0;
    OnBeginChapter.Invoke(m_state.current);
}

// ===== chapters =====

const cfg::ChapterInfo* ChapterManager::GetChapter(int32_t chapterId) const {
    return sc::FindChapter(m_context.tables.chapters, chapterId);
}

ChapterStatus ChapterManager::GetChapterStatus(int32_t chapterId) const {
    return sc::StatusOf(m_state, chapterId);
}

// ===== groups =====

const cfg::PBKxTaskGroup* ChapterManager::GetTaskGroup(int32_t groupId) const {
    return m_index ? m_index->GetTaskGroup(groupId) : nullptr;
}

const cfg::PBKxTaskGroup* ChapterManager::GetTaskGroupViaTask(int32_t taskId) const {
    return m_index ? m_index->GetTaskGroupViaTask(taskId) : nullptr;
}

const cfg::PBKxTaskGroup* ChapterManager::GetFirstTaskGroup() const {
    return m_groups.taskgroups().empty() ? nullptr : &m_groups.taskgroups(0);
}

const cfg::PBKxTasksChain* ChapterManager::GetTaskChain(int32_t chainId) const {
    return sc::GetTaskChain(m_context.tables.chains, chainId);
}

TaskGroupStatus ChapterManager::GetTaskGroupStatus(const cfg::PBKxTaskGroup& group) const {
    return sc::GroupStatus(group, m_context.tables.chains, m_progress, m_currentGroup);
}

double ChapterManager::GetCompletePercent(const cfg::PBKxTaskGroup& group) const {
    // Before Load everything counts as 0 percent, so FirstUnfinishedGroup would return the
    // chapter's first group.
    if (m_tasks == nullptr) {
        return 0.0;
    }
    const cfg::PBKxPlayer* data = m_context.player.Data();
    // The callback supplies the saved take_photos value for a plot; a plot without an entry, or a
    // player without data, counts as 0.
    return sc::GroupCompletion(group, m_context.tables.chains, *m_tasks, *m_plots, m_progress,
                               [data](int32_t plotId) -> int32_t {
                                   if (data == nullptr) {
                                       return 0;
                                   }
                                   const auto it = data->take_photos().find(plotId);
                                   return it == data->take_photos().end() ? 0 : it->second;
                               });
}

const cfg::PBKxTaskGroup* ChapterManager::FirstUnfinishedGroup(int32_t chapterId) const {
    for (const cfg::PBKxTaskGroup& group : m_groups.taskgroups()) {
        // Completion decides here, not m_currentGroup, so the result can differ from
        // CurrentTaskGroup.
        if (group.chapter() == chapterId && GetCompletePercent(group) < 1.0) {
            return &group;
        }
    }
    return nullptr;
}

// ===== repair =====

platform::Task<bool> ChapterManager::PlayChapter(int32_t dialogueId) {
    if (!m_context.playPlot) {
        log::Info("[Story] no plot manager: chapter story {} is not replayed", dialogueId);
        co_return false;
    }
    log::Info("[Story] chapter story {} replays", dialogueId);
    co_return co_await m_context.playPlot(dialogueId, true);
}

// Grants suits the player missed: those in untaken gifts of done chapters that are neither owned
// nor listed as already made good. Other gift items are left alone, and the group's gift is not
// marked as taken, so it can still be claimed; ClaimGift then leaves out the suits recorded here.
void ChapterManager::CompensateChapterRewards() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    const cfg::PBKxMakeUpSuits* suits = m_context.tables.suits;
    if (data == nullptr || suits == nullptr) {
        return;
    }
    const auto isSuit = [suits](int32_t id) {
        return std::any_of(suits->suits().begin(), suits->suits().end(),
                           [id](const cfg::PBKxMakeUpSuit& suit) { return suit.id() == id; });
    };
    std::vector<std::pair<int32_t, int32_t>> missed;
    for (const cfg::PBKxTaskGroup& group : m_groups.taskgroups()) {
        if (m_state.done.count(group.chapter()) == 0 || m_context.player.IsTaskGroupRewardGetted(group.group_id())) {
            continue;
        }
        const cfg::PBKxTaskGift* gift = sc::GroupGift(m_context.tables.gifts, group);
        if (gift == nullptr) {
            continue;
        }
        for (const sc::ItemCount& item : sc::TaskGiftItems(*gift)) {
            const bool made =
                std::find(data->chapter_reward_compensation().begin(), data->chapter_reward_compensation().end(),
                          item.itemId) != data->chapter_reward_compensation().end();
            // A suit made good once is not made good again, whether or not it still counts as owned.
            if (item.itemId > 0 && !made && isSuit(item.itemId) && !m_context.player.IsSuitHave(item.itemId)) {
                // A count of 0 is raised to 1, so a bare suit id still grants one suit.
                missed.emplace_back(item.itemId, std::max(item.count, 1));
            }
        }
    }
    if (missed.empty()) {
        return;
    }
    // The ids are recorded before the grant, so a save made while granting already holds them and
    // the next Load does not grant the suits again.
    for (const auto& [itemId, count] : missed) {
        data->add_chapter_reward_compensation(itemId);
    }
    Grant(missed, player::EItemReason::ChapterMissOut);
}

// Marks skipped tasks as complete, and also as missed out so they stay distinguishable. With
// chapter 2 current and its groups A, B, C in table order, B being current, all of chapter 1 and A
// are recorded, while B and C stay untouched.
void ChapterManager::FixTaskRecord() {
    cfg::PBKxPlayer* data = m_context.player.Data();
    if (data == nullptr) {
        return;
    }
    bool changed = false;
    const auto record = [&](int32_t taskId) {
        if (taskId != 0 && !TaskComplete(taskId)) {
            data->add_complete_task_ids(taskId);
            data->add_missout_task_ids(taskId);
            changed = true;
        }
    };
    const cfg::PBKxTaskGroup* current =
        sc::CurrentTaskGroup(m_groups, m_context.tables.chains, m_state.current, m_progress);
    bool passedCurrent = false;
    for (const cfg::PBKxTaskGroup& group : m_groups.taskgroups()) {
        const std::vector<int32_t> chain = sc::GroupTasks(group, m_context.tables.chains);
        if (m_state.done.count(group.chapter()) != 0) {
            std::for_each(chain.begin(), chain.end(), record);
            continue;
        }
        // With no current group nothing in the current chapter is recorded, since there is no
        // point up to which it is known to be finished.
        if (group.chapter() != m_state.current || current == nullptr || passedCurrent) {
            continue;
        }
        // Groups before the current one end with a complete task: their whole chain is complete.
        if (&group == current) {
            passedCurrent = true;
            continue;
        }
        // for_each copies the lambda, but its captures are references, so every copy sets the same
        // changed flag.
        std::for_each(chain.begin(), chain.end(), record);
    }
    // One save covers the whole repair, and a record that needed none is not written again.
    if (changed) {
        m_context.player.Save(true);
    }
}

} // namespace orvel::meta::story::tasks
