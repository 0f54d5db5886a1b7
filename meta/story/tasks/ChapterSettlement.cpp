/*
 * Settles a finished task: it claims the group's gift if the task ends its chain, steps the
 * chapter, moves the current group on and then announces the chapter. SettleProcess and
 * SettleImmediately run the same steps, the first waiting for the reward pop-up in between. A
 * claim from the map card goes through the same ClaimGift, and the saved reward mark it checks
 * keeps one gift from being granted by both ways.
 */
#include "meta/story/tasks/ChapterManager.h"

#include "platform/core/Log.h"
#include "player/Grants.h"
#include "player/PlayerData.h"
#include "schema/player/LocalDataRecord.h"

#include <algorithm>

namespace orvel::meta::story::tasks {

namespace sc = schema::config;

void ChapterManager::Grant(std::span<const std::pair<int32_t, int32_t>> items, player::EItemReason reason) {
    if (!items.empty()) {
        player::Grants(m_context.player).AddItem(items, reason);
    }
}

// Returns what was really granted. An empty list can mean no gift row, a gift already taken, or a
// gift whose items were all made good earlier.
std::vector<std::pair<int32_t, int32_t>> ChapterManager::ClaimGift(const cfg::PBKxTaskGroup& group) {
    const cfg::PBKxTaskGift* gift = sc::GroupGift(m_context.tables.gifts, group);
    if (gift == nullptr || m_context.player.IsTaskGroupRewardGetted(group.group_id())) {
        return {};
    }
    std::vector<std::pair<int32_t, int32_t>> items = GiftItems(group);
    // A suit the repair made good already is not granted a second time.
    if (const cfg::PBKxPlayer* data = m_context.player.Data()) {
        const auto& made = data->chapter_reward_compensation();
        // With suit 501 already compensated, a gift of 501 x1 and item 7 x2 becomes item 7 x2.
        // GiftItems itself does not filter, so a preview still lists the suit.
        std::erase_if(items, [&made](const std::pair<int32_t, int32_t>& item) {
            return std::find(made.begin(), made.end(), item.first) != made.end();
        });
    }
    // The mark and the items in one save: a stop keeps the whole claim or none of it.
    player::Grants(m_context.player).Claim(items, player::EItemReason::Task, [this, &group] {
        m_context.player.SaveGroupReward(group.group_id());
    });
    return items;
}

std::vector<std::pair<int32_t, int32_t>> ChapterManager::GiftItems(const cfg::PBKxTaskGroup& group) const {
    const cfg::PBKxTaskGift* gift = sc::GroupGift(m_context.tables.gifts, group);
    std::vector<std::pair<int32_t, int32_t>> items;
    for (const sc::ItemCount& item : gift != nullptr ? sc::TaskGiftItems(*gift) : std::vector<sc::ItemCount>{}) {
        if (item.itemId > 0) {
            items.emplace_back(item.itemId, std::max(item.count, 1)); // a bare id is one of it
        }
    }
    return items;
}

std::vector<std::pair<int32_t, int32_t>> ChapterManager::GetGiftIfNeed(const cfg::PBKxTaskGroup& group) {
    return ClaimGift(group);
}

std::optional<std::vector<std::pair<int32_t, int32_t>>> ChapterManager::TakeGift(int32_t taskId) {
    const cfg::PBKxTaskGroup* group = GetTaskGroupViaTask(taskId);
    if (group == nullptr) {
        return std::nullopt;
    }
    const std::vector<int32_t> chain = sc::GroupTasks(*group, m_context.tables.chains);
    // Only the last task of the chain brings the gift: for tasks 11, 12, 13 settling 11 or 12
    // gives nothing here and 13 claims it.
    if (chain.empty() || chain.back() != taskId) {
        return std::nullopt;
    }
    std::vector<std::pair<int32_t, int32_t>> items = ClaimGift(*group);
    // An empty claim becomes nullopt, so SettleProcess opens no pop-up with nothing in it.
    if (items.empty()) {
        return std::nullopt;
    }
    return items;
}

void ChapterManager::Settlement(int32_t taskId, std::span<const std::pair<int32_t, int32_t>> rewards,
                                const cfg::PBKxTaskGroup* group) {
    Grant(rewards, player::EItemReason::Task);
    // The advance works on m_state, so m_state.current below is already the chapter just opened,
    // not the one the task belonged to.
    const sc::ChapterAdvance advance = sc::AdvanceChapter(m_context.tables.chapters, m_state, taskId);
    if (advance.armOpeningCartoon) {
        // The opening cartoon is armed for chapter 1 without a move, so the season page is not
        // opened in this case.
        m_context.seams.screens->RecordUnlockEffect(1, schema::player::kUnlockEffectTaskMap);
    } else if (advance.moved) {
        // The season page and the task map both read the effects of the chapter just opened.
        m_context.seams.screens->RecordUnlockEffect(m_state.current, schema::player::kUnlockEffectChapterScreen);
        m_context.seams.screens->RecordUnlockEffect(m_state.current, schema::player::kUnlockEffectTaskMap);
        m_context.seams.screens->OpenSeasonPage();
    }
    UpdateNextGroup(taskId);
}

void ChapterManager::UpdateNextGroup(int32_t taskId) {
    const cfg::PBKxTaskGroup* group = GetTaskGroupViaTask(taskId);
    // A group with open tasks stays current, so settling a task in the middle of a chain changes
    // nothing here.
    if (group == nullptr || !sc::GroupDone(*group, m_context.tables.chains, m_progress)) {
        return;
    }
    const cfg::PBKxTaskGroup* next = GetTaskGroup(group->next_group());
    // A next_group that matches no row leaves 0, meaning no current group, as after the last group
    // of the story.
    m_currentGroup = next != nullptr ? next->group_id() : 0;
}

platform::Task<void> ChapterManager::SettleProcess(int32_t taskId) {
    // The gift is claimed before the first wait, so a pop-up that is closed or never answers
    // cannot lose it; the pop-up merely shows what was granted.
    const std::optional<std::vector<std::pair<int32_t, int32_t>>> gift = TakeGift(taskId);
    if (gift) {
        const cfg::PBKxTask* task = m_tasks != nullptr ? m_tasks->GetTaskData(taskId) : nullptr;
        if (task != nullptr && task->tasktype() == static_cast<int32_t>(TaskType::Build)) {
            co_await platform::Delay(kBuildGiftPauseMs);
        }
        co_await m_context.seams.screens->ShowTaskReward(*gift);
    }
    // The rewards are empty because TakeGift has granted the gift already; passing it here would
    // grant it twice.
    Settlement(taskId, {}, GetTaskGroupViaTask(taskId));
    // Fires after each settled task, even when the chapter did not change, so listeners must
    // accept the same chapter repeatedly.
    OnBeginChapter.Invoke(m_state.current);
}

void ChapterManager::SettleImmediately(int32_t taskId) {
    // The result is dropped on purpose: the claim has granted the items, and there is no pop-up to
    // show them.
    TakeGift(taskId);
    Settlement(taskId, {}, GetTaskGroupViaTask(taskId));
    OnBeginChapter.Invoke(m_state.current);
}

} // namespace orvel::meta::story::tasks
