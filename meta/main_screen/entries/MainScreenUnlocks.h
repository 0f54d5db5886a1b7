#pragma once
// The lock overlays of four main-screen entries, in this order: glam room, live room, make-up contest and
// ranked PVP; and the release of their unlock effects, which play only while the main screen is the top
// screen (an unlock earned during a level is celebrated on the way back).
//
//   MainScreenUnlocks::InitUnlockWidget(widgets);                       // at open
//   main->StartRoutine(MainScreenUnlocks::PlayUnlockSystem(1.0f, widgets, isOnlyMain));   // each return
//
// Settings: the glam room and ranked PVP from entries 29 and 27 of "PBEventOverallConfig" (level and task);
// the live room from the live room's unlock (level or task); the contest from its config's task, or locked
// for good (level 9999) without a contest config. Nothing is set without the table or without widgets.
// Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/core/Routine.h"

#include <cstdint>
#include <functional>
#include <vector>

namespace orvel::ui {
class UnlockViewWidget;
}

namespace orvel::meta::main_screen {

class MainScreenUnlocks {
public:
    using Widgets = std::vector<platform::ObjectRef<ui::UnlockViewWidget>>;

    static constexpr int32_t kGlamRoomEntry = 29;
    static constexpr int32_t kRankPvpEntry = 27;
    // The level that keeps the contest locked when it has no config.
    static constexpr int32_t kNeverLevel = 9999;

    static void InitUnlockWidget(const Widgets& widgets);
    // After `delaySeconds`, when `isOnlyMain` still holds, plays every pending unlock effect.
    static platform::Routine PlayUnlockSystem(float delaySeconds, Widgets widgets, std::function<bool()> isOnlyMain);
};

} // namespace orvel::meta::main_screen
