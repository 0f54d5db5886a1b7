/*
 * Keeps the player's difficulty score, completed tasks and tutorial flags in m_data and saves
 * after a change. Level events first fill a record of remaining steps, which yields a start score,
 * and later events adjust that score. Completed tasks are recorded before they are paid for, and
 * the payment call does the saving when there is one. Without loaded data the changes are skipped
 * and the queries answer false. The rating rule and hooks are called without a null check, so the
 * services must be filled beforehand.
 */
#include "player/PlayerData.h"

#include "platform/core/Log.h"
#include "schema/player/ActivityRecords.h"

#include <algorithm>

namespace orvel::player {

namespace {

namespace log = platform::log;
using match3::ELevelEventType;

template <class Ids> bool Contains(const Ids& ids, int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

} // namespace

// ===== rating =====

void PlayerData::CalculatePlayerRateScore(ELevelEventType type, const match3::LevelRateData& data) {
    if (m_data == nullptr || !m_services.rateRule->IsLevelValid(type, data)) {
        return;
    }
    // PassEnd rates the level before level(): at level() 21 it rates 20, while other events rate
    // 21.
    const int32_t rated = type == ELevelEventType::PassEnd ? m_data->level() - 1 : m_data->level();
    // The bound is inclusive: with an ObserveCount of 20, level 20 still goes to the record and
    // level 21 adjusts the score.
    if (rated <= m_services.rateRule->ObserveCount()) {
        UpdateInitRateData(rated, data);
    } else if (type != ELevelEventType::PassEnd || !data.hasPurchasedStep) {
        // A level passed with purchased steps never gets here, so it leaves the score unchanged.
        UpdatePlayerRateScore(type, rated);
    }
}

void PlayerData::UpdateInitRateData(int32_t levelProgress, const match3::LevelRateData& data) {
    if (m_data == nullptr) {
        return;
    }
    // Purchased steps count as none left, so they cannot raise the observed total.
    const int32_t steps = data.hasPurchasedStep ? 0 : data.step_remain;
    log::Debug("玩家初始难度记录 lv: {0}  step: {1}", levelProgress, steps);
    (*m_data->mutable_level_rate_record())[levelProgress] = steps;
    // The last observed level turns the record into the start score. With an ObserveCount of 3 and
    // records of 5, 0 and 7, CalculateStartScore gets 12. A level without a record adds nothing.
    if (levelProgress == m_services.rateRule->ObserveCount()) {
        // Summed in 64 bits so that adding 32-bit values cannot overflow before the clamp.
        int64_t total = 0;
        for (const auto& [level, remaining] : m_data->level_rate_record()) {
            total += remaining;
        }
        const auto clamped = static_cast<int32_t>(std::clamp<int64_t>(total, 0, std::numeric_limits<int32_t>::max()));
        m_data->set_rate_score(m_services.rateRule->CalculateStartScore(clamped));
        log::Debug("玩家难度初始积分 {0}", m_data->rate_score());
    }
    Save(false);
}

void PlayerData::UpdatePlayerRateScore(ELevelEventType type, int32_t levelId) {
    if (m_data == nullptr) {
        return;
    }
    // The new score builds on the stored one, so handling the same event twice applies the rule
    // twice.
    m_data->set_rate_score(m_services.rateRule->CalculateScore(type, levelId, m_data->rate_score()));
    log::Debug("关卡：{0}  更新玩家积分: {1}", levelId, m_data->rate_score());
    Save(false);
}

// ===== story, room and make-up tasks =====

void PlayerData::CompleteTask(const cfg::PBKxTask& task) {
    if (m_data == nullptr || IsCompleteTask(task.id())) {
        return;
    }
    // Recorded before the payment, so the save inside MinusStar holds both the task and the
    // spending. The check above keeps a repeated call from charging again.
    m_data->set_last_task_id(task.id());
    m_data->add_complete_task_ids(task.id());
    if (task.cost() > 0) {
        // Spends, reports the cost, saves with upload and fires the star event.
        MinusStar(task.cost(), EItemReason::Task);
        return;
    }
    Save(true);
}

void PlayerData::CompleteLimitedRoomTask(int32_t taskId, int32_t tokenId, int32_t cost) {
    if (m_data == nullptr || IsCompleteTask(taskId)) {
        return;
    }
    // Unlike CompleteTask, this leaves last_task_id alone.
    m_data->add_complete_task_ids(taskId);
    PayTaskTokens(tokenId, cost, EItemReason::LimitedRoom);
}

void PlayerData::CompleteLimitMakeUpTask(int32_t taskId, int32_t tokenId, int32_t cost) {
    if (m_data == nullptr || IsCompleteTask(taskId)) {
        return;
    }
    m_data->add_complete_task_ids(taskId);
    // Runs once the id is recorded, so IsCompleteTask already answers true for it.
    m_services.hooks->RemoveTaskToRunningTaskList(taskId);
    PayTaskTokens(tokenId, cost, EItemReason::LimitMakeUp);
}

void PlayerData::PayTaskTokens(int32_t tokenId, int32_t cost, EItemReason reason) {
    // A cost of 0, or no tokens held, skips the spending; the task stays completed either way.
    if (cost > 0 && GetProp(tokenId) > 0) {
        // Spends, reports the cost, saves with upload and fires the prop event.
        MinusProp(tokenId, cost, reason);
        return;
    }
    // Nothing to take: the record is saved all the same.
    Save(true);
}

bool PlayerData::IsCompleteTask(int32_t taskId) const {
    return m_data != nullptr && Contains(m_data->complete_task_ids(), taskId);
}

bool PlayerData::IsTaskGroupRewardGetted(int32_t groupId) const {
    return m_data != nullptr && Contains(m_data->taskgroups_reward_getted(), groupId);
}

void PlayerData::SaveGroupReward(int32_t groupId) {
    if (m_data == nullptr) {
        return;
    }
    // Appended without a duplicate check: a repeated id lengthens the list but does not change
    // what IsTaskGroupRewardGetted answers.
    m_data->add_taskgroups_reward_getted(groupId);
    Save(true);
}

// ===== tutorials and one-time flags =====

void PlayerData::CompleteTutorialByUnCompleted(std::string_view tutorialKey) {
    if (m_data == nullptr) {
        return;
    }
    m_data->add_tutorial_completed(std::string(tutorialKey));
    Save(false);
}

void PlayerData::CompleteTutorial(int32_t tutorialId) {
    if (m_data == nullptr) {
        return;
    }
    schema::player::CompleteTutorial(*m_data, tutorialId);
    Save(false);
}

bool PlayerData::IsTutorialComplete(int32_t id) {
    if (m_data == nullptr) {
        return false;
    }
    // The lookup may create a record, which is why this query is not const; it saves only then, so
    // ordinary queries write nothing.
    bool created = false;
    const bool complete = schema::player::IsTutorialComplete(*m_data, id, &created);
    if (created) {
        Save(false);
    }
    return complete;
}

void PlayerData::SetToggleTutorial(bool value) {
    if (m_data == nullptr) {
        return;
    }
    schema::player::SetToggleTutorial(*m_data, value);
    Save(false);
}

bool PlayerData::GetToggleTutorial() {
    return m_data != nullptr && schema::player::GetToggleTutorial(*m_data);
}

void PlayerData::SetMatchCombination() {
    // Set once: later calls return here and cause no further save.
    if (m_data == nullptr || m_data->match_combination()) {
        return;
    }
    m_data->set_match_combination(true);
    Save(false);
}

void PlayerData::SetMatchClick() {
    if (m_data == nullptr || m_data->match_click()) {
        return;
    }
    m_data->set_match_click(true);
    Save(false);
}

} // namespace orvel::player
