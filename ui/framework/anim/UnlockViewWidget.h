#pragma once
// A lock overlay over a main-screen entry that unlocks once at a player level and a task: with `and` both
// are needed, without it either is enough (a task id of 0 counts as complete).
//
//   lock->Init(7, 10, 5, false);   // entry 7: unlocked at level 10 or once task 5 is complete
//   ...                            // the level rises: PlayUnlock is set, the main screen plays the effect
//   lock->PlayUnlockEffect();      // the overlay's image goes, "UIFX/vfx_unlock" plays for 2 s
//
// While locked it follows the player's level changes and the task manager's ended tasks (UIServices); an
// unlock while the main screen is alone asks it to play its unlocks at once, otherwise PlayUnlock waits for
// the main screen. The effect's asset is given back after 2 s, or when the widget goes first. Main thread
// only.

#include "platform/assets/AssetCatalog.h"
#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"
#include "platform/core/Subscription.h"
#include "player/Event.h"

#include <cstdint>
#include <string_view>

namespace orvel::platform::ui {
class Image;
}

namespace orvel::ui {

class UnlockViewWidget : public platform::Component {
public:
    static constexpr std::string_view kUnlockEffect = "UIFX/vfx_unlock";
    static constexpr float kEffectSeconds = 2.0f;

    platform::ObjectRef<platform::ui::Image> unlockView;
    bool PlayUnlock = false;

    void Init(int32_t id, int32_t unlockLevel, int32_t unlockTaskId, bool and_);
    void PlayUnlockEffect();
    bool IsUnlock() const { return _isUnlock; }
    int32_t Id() const { return _id; }

    static void RegisterType();

protected:
    void OnDestroy() override;

private:
    bool LevelReached() const;
    bool TaskComplete() const;
    void UpdateLock();
    void StopListening();
    void ReleaseEffect();
    platform::Routine PlayEffect();

    int32_t _id = 0;
    int32_t _unlockLevel = 0;
    int32_t _unlockTaskId = 0;
    bool _and = true;
    bool _isUnlock = false;
    platform::assets::InstantiateHandle _handle;
    platform::Subscription m_levelListener;
    uint64_t m_taskListener = 0;
    bool m_listening = false;
};

} // namespace orvel::ui
