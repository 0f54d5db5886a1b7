#pragma once
// The bubble pot: a skeletal element that, when the engine fires it, spawns its fire view over the 3 x 3
// area around it; the fire outlines the cells the engine's shape names and removes itself when its fire
// state ends (ViewBubblePotEffectConfig).
//
// Prefab form (beside the ViewSpineConfig fields; the fire is a view asset address):
//   { "type": "ViewBubblePotConfig", "m_FireAnimation": "Match3Views/BubblePotFire", ... }

#include "match3/view/elements/ViewSpineConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewBubblePotConfig : public ViewSpineConfig {
public:
    // Only FireIceSculpture with its FireIceSculptureParam, and only with a fire asset; the rest is ignored.
    void OnAction(EChipActionType chipActionType, IActionParam* chipActionParam) override;

    std::string m_FireAnimation;
};

} // namespace orvel::match3::view
