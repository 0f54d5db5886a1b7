#pragma once
// The player state's screen seam as far as the level backgrounds answer it: reaching a level grants the
// level-unlocked backgrounds up to it (UIMatch3BG::UnlockBG). The other screen questions keep their
// defaults.
//
//   services.screens = &LevelBackgroundUnlocks::Instance();   // PlayerDataServices, by the composition root
//
// Main thread only.

#include "player/PlayerDataServices.h"

namespace orvel::ui::level {

class LevelBackgroundUnlocks final : public player::IPlayerScreens {
public:
    static LevelBackgroundUnlocks& Instance();

    void UnlockMatch3Backgrounds(int32_t level) override;
};

} // namespace orvel::ui::level
