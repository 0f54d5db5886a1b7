#pragma once
// The claws of a swap of two rainbows: they play their horizontal or vertical state by the swap's direction,
// and leaving that state removes the claws view (its owner's reference goes back).
//
// Prefab form (beside the ViewAnimatorConfig fields; both states carry the "ViewStateMachineBehaviour"):
//   { "type": "ViewSwapClawsConfig", "m_Animator": ".", "m_SwapHorizontalState": "swap_h",
//     "m_SwapVerticalState": "swap_v" }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewSwapClawsConfig : public ViewAnimatorConfig {
public:
    static void RegisterType();

    using ViewAnimatorConfig::PlayAnimation;
    // Right and Left play the horizontal state, Up and Down the vertical one.
    void PlayAnimation(EDirection direction);
    void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) override;

    std::string m_SwapHorizontalState;
    std::string m_SwapVerticalState;
};

} // namespace orvel::match3::view
