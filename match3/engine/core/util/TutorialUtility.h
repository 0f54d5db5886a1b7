#pragma once
// Static tests over a level's tutorial. A tutorial that teaches a pre-level booster only places the
// boosters; any other tutorial with steps runs in the level.

#include "match3/engine/core/config/ConfigTypes.h"
#include "match3/engine/core/util/Enums.h"

namespace orvel::match3 {

class TutorialUtility {
public:
    // Some step has a UI whose ui_type is H_Rocket, V_Rocket, Bomb or Rainbow.
    static bool IsFrontPropTutorial(const config::PBTutorial* tutorial);
    // Booster ids 1 to 8 map to UI types 4 to 11; any other id is refused with std::logic_error.
    static config::PBTutorialUI::EType GetUIType(EPropId propId);
    // Some step has a UI whose ui_type is the booster's UI type or whose ui_types hold it.
    static bool IsPropTutorial(const config::PBTutorial* tutorial, EPropId propId);
    static bool IsSwapTutorialStep(const config::PBTutorial::Step& step);
    static bool IsGoalTutoralStep(const config::PBTutorial::Step& step);

    // The level runs an in-level tutorial with at least one step.
    static bool HasInLevelTutorial(const PBLevelDef& level);
};

} // namespace orvel::match3
