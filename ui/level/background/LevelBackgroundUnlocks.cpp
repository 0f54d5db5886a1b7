/*
 * Passes a reached level on to UIMatch3BG::UnlockBG through one shared object without state, built
 * on first use.
 */
#include "ui/level/background/LevelBackgroundUnlocks.h"

#include "ui/level/background/UIMatch3BG.h"

namespace orvel::ui::level {

LevelBackgroundUnlocks& LevelBackgroundUnlocks::Instance() {
    static LevelBackgroundUnlocks instance;
    return instance;
}

void LevelBackgroundUnlocks::UnlockMatch3Backgrounds(int32_t level) {
    UIMatch3BG::UnlockBG(level);
}

} // namespace orvel::ui::level
