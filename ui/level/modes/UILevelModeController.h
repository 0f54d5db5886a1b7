#pragma once
// The level mode of the level the player plays next (Normal 0, Hard 1, SuperHard 2, Endless 3 for a gold
// level, Infinity 4), and the styling components that follow it. One controller serves the process.
//
//   UILevelModeController::Instance().Register(&styler);   // styler.UpdateLevelMode(mode) at once
//   int mode = UILevelModeController::Instance().LevelModeGetter();
//
// The first computation (Register or LevelModeGetter) also subscribes to the player state's level
// changes; each change computes the mode again and, when it differs, tells every listener in
// registration order. -1 until computed. A main level without a level-list row has mode 0. Listeners
// unregister themselves before they go. Main thread only.

#include "platform/core/Subscription.h"
#include "player/Event.h"

#include <vector>

namespace orvel::player {
class PlayerData;
}

namespace orvel::ui::level {

class ILevelModeUpate {
public:
    virtual ~ILevelModeUpate() = default;
    virtual void UpdateLevelMode(int levelMode) = 0;
};

class UILevelModeController {
public:
    static UILevelModeController& Instance();

    UILevelModeController() = default;
    ~UILevelModeController();
    UILevelModeController(const UILevelModeController&) = delete;
    UILevelModeController& operator=(const UILevelModeController&) = delete;

    void Register(ILevelModeUpate* listener);
    void UnRegister(ILevelModeUpate* listener);
    int LevelModeGetter();
    // Computes the mode from the player's progress now (0 without a player state).
    static int GetLevelMode();
    // Forgets the mode and the subscription (tests; a new player state).
    void Reset();

private:
    void EnsureComputed();
    void OnLevelChanged();

    std::vector<ILevelModeUpate*> m_LevelUpdates;
    int m_LevelMode = -1;
    player::PlayerData* m_Subscribed = nullptr;
    platform::Subscription m_Subscription;
};

} // namespace orvel::ui::level
