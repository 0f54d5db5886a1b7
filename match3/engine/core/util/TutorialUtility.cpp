/*
 * Classifies tutorials by scanning the UI and finish data of their steps, keeping no state of its
 * own. Steps without the needed part are skipped or answered with false, and a null tutorial
 * counts as no match.
 */
#include "match3/engine/core/util/TutorialUtility.h"

#include <stdexcept>

namespace orvel::match3 {

using UIType = config::PBTutorialUI;

bool TutorialUtility::IsFrontPropTutorial(const config::PBTutorial* tutorial) {
    if (tutorial == nullptr) {
        return false;
    }
    for (const auto& step : tutorial->steps()) {
        if (!step.has_ui()) {
            continue;
        }
        const auto type = step.ui().ui_type();
        if (type == UIType::EType_H_Rocket || type == UIType::EType_V_Rocket || type == UIType::EType_Bomb ||
            type == UIType::EType_Rainbow) {
            return true;
        }
    }
    return false;
}

config::PBTutorialUI::EType TutorialUtility::GetUIType(EPropId propId) {
    const auto id = static_cast<int32_t>(propId);
    // Hammer (5) maps to UI type 8; None (0) and Missile (15) throw. The fixed offset of 3 ties
    // both enums' numbering together, so renumbering either one breaks the mapping.
    if (id < 1 || id > 8) {
        throw std::logic_error("TutorialUtility.GetUIType: no UI type for this booster");
    }
    return static_cast<config::PBTutorialUI::EType>(id + 3);
}

bool TutorialUtility::IsPropTutorial(const config::PBTutorial* tutorial, EPropId propId) {
    if (tutorial == nullptr) {
        return false;
    }
    // Resolved before the loop, so an id outside 1 to 8 throws even when the tutorial has no
    // steps.
    const auto type = GetUIType(propId);
    for (const auto& step : tutorial->steps()) {
        if (!step.has_ui()) {
            continue;
        }
        if (step.ui().ui_type() == type) {
            return true;
        }
        // A step can name further UI types besides its main one; a hit in either place is enough.
        for (int other : step.ui().ui_types()) {
            if (other == type) {
                return true;
            }
        }
    }
    return false;
}

bool TutorialUtility::IsSwapTutorialStep(const config::PBTutorial::Step& step) {
    if (!step.has_finish()) {
        return false;
    }
    const auto type = step.finish().finish_type();
    return type == config::PBTutorialFinish::EType_Swap || type == config::PBTutorialFinish::EType_SwapOneway;
}

bool TutorialUtility::IsGoalTutoralStep(const config::PBTutorial::Step& step) {
    if (!step.has_ui()) {
        return false;
    }
    const auto type = step.ui().ui_type();
    return type == UIType::EType_Goal1 || type == UIType::EType_Goal2 || type == UIType::EType_Goal3;
}

bool TutorialUtility::HasInLevelTutorial(const PBLevelDef& level) {
    // One step showing a rocket, bomb or rainbow UI excludes the whole tutorial, even if its other
    // steps do not.
    return level.has_tutorial() && level.tutorial().steps_size() > 0 && !IsFrontPropTutorial(&level.tutorial());
}

} // namespace orvel::match3
