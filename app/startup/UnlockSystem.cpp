/*
 * Keeps unlock entries by id and re-evaluates them all whenever the player's level changes or a
 * story task ends. Init makes the subscriptions, and the destructor removes them.
 */
#include "app/startup/UnlockSystem.h"

namespace orvel::app {

UnlockData::UnlockData(int32_t id, int32_t unlockLevel, int32_t unlockTaskId, UnlockProgress progress)
    : id(id), unlockLevel(unlockLevel), unlockTaskId(unlockTaskId), m_progress(std::move(progress)) {
    // An entry already open when built gets no playUnlock, since OnUpdate only acts on locked
    // ones.
    isUnlock = IsOpen();
}

bool UnlockData::IsOpen() const {
    const int32_t level = m_progress.level ? m_progress.level() : 0;
    const bool taskDone = unlockTaskId == 0 || (m_progress.isTaskComplete && m_progress.isTaskComplete(unlockTaskId));
    // With unlock level 12 and task 0, level 11 stays locked and level 12 opens.
    return level >= unlockLevel && taskDone;
}

void UnlockData::OnUpdate() {
    if (!isUnlock && IsOpen()) {
        isUnlock = true;
        playUnlock = true;
    }
}

UnlockSystem::~UnlockSystem() {
    // Null until Init has run, so a system that was never subscribed removes nothing.
    if (m_levelChanged != nullptr) {
        m_levelChanged->Remove(m_levelListener);
    }
    if (m_taskEnded != nullptr) {
        m_taskEnded->Remove(m_taskListener);
    }
}

void UnlockSystem::Add(UnlockData data) {
    const int32_t id = data.id;
    _unlockSystem.insert_or_assign(id, std::move(data));
}

UnlockData* UnlockSystem::Find(int32_t id) {
    const auto found = _unlockSystem.find(id);
    return found != _unlockSystem.end() ? &found->second : nullptr;
}

void UnlockSystem::Init(player::Event<>& levelChanged, player::Event<int32_t>& taskEnded) {
    m_levelChanged = &levelChanged;
    m_taskEnded = &taskEnded;
    m_levelListener = levelChanged.Add([this] { OnLevelChanged(); });
    m_taskListener = taskEnded.Add([this](int32_t taskId) { OnCompleteTask(taskId); });
}

void UnlockSystem::OnUpdate() {
    for (auto& [id, data] : _unlockSystem) {
        data.OnUpdate();
    }
}

} // namespace orvel::app
