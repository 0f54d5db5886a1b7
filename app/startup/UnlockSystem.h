#pragma once
// A tracker of features that open by player level and a story task. An entry is open once the player's
// level is at least its unlock level and its task is complete (task 0 counts as complete); an entry that
// has just opened carries `playUnlock` until its unlock effect has been played. An open entry never locks
// again. Nothing in the start-up order makes one: it is a free-standing utility.
//
//   UnlockSystem unlocks({.level = [&] { return player.Level(); },
//                         .isTaskComplete = [&](int32_t id) { return tasks.IsTaskComplete(id); }});
//   unlocks.Add(UnlockData(7, 12, 11105, unlocks.Progress()));
//   unlocks.Init(player.OnLevelChanged, tasks.OnEndTask);   // both update every entry
//
// Main thread only.

#include "player/Event.h"

#include <cstdint>
#include <functional>
#include <map>

namespace orvel::app {

// What an entry reads of the player; an empty function counts as level 0 / not complete.
struct UnlockProgress {
    std::function<int32_t()> level = {};
    std::function<bool(int32_t taskId)> isTaskComplete = {};
};

class UnlockData {
public:
    UnlockData(int32_t id, int32_t unlockLevel, int32_t unlockTaskId, UnlockProgress progress);

    // Recomputes the condition; a locked entry that is now open sets isUnlock and playUnlock.
    void OnUpdate();

    int32_t id = 0;
    int32_t unlockLevel = 0;
    int32_t unlockTaskId = 0;
    bool isUnlock = false;
    bool playUnlock = false;

private:
    bool IsOpen() const;

    UnlockProgress m_progress;
};

class UnlockSystem {
public:
    explicit UnlockSystem(UnlockProgress progress) : m_progress(std::move(progress)) {}
    ~UnlockSystem();
    UnlockSystem(const UnlockSystem&) = delete;
    UnlockSystem& operator=(const UnlockSystem&) = delete;

    const UnlockProgress& Progress() const { return m_progress; }
    // Adds or replaces the entry of its id.
    void Add(UnlockData data);
    UnlockData* Find(int32_t id);

    // Subscribes OnLevelChanged to the level event and OnCompleteTask to the end of story tasks; the
    // subscriptions end with the system (both events must outlive it).
    void Init(player::Event<>& levelChanged, player::Event<int32_t>& taskEnded);
    void OnUpdate();
    void OnLevelChanged() { OnUpdate(); }
    // The finished task is not read: every entry is updated.
    void OnCompleteTask(int32_t) { OnUpdate(); }

private:
    UnlockProgress m_progress;
    std::map<int32_t, UnlockData> _unlockSystem;
    player::Event<>* m_levelChanged = nullptr;
    player::Event<int32_t>* m_taskEnded = nullptr;
    player::EventId m_levelListener = 0;
    player::EventId m_taskListener = 0;
};

} // namespace orvel::app
