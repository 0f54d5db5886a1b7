#pragma once
// The camera chip that flies into a photo frame. Its art is a sprite with animator states, so it is an
// animator element: the goal call starts its flight (ViewAnimatorConfig::OnCollect), and on landing it
// plays m_CollectCompleteAnimation, holding its owner until that state ends.
//
// Prefab form (beside the ViewAnimatorConfig fields):
//   { "type": "ViewPhotoCameraConfig", "m_CollectCompleteAnimation": "flash" }

#include "match3/view/views/ViewAnimatorConfig.h"

#include <string>

namespace orvel::match3::view {

class ViewPhotoCameraConfig : public ViewAnimatorConfig {
public:
    static void RegisterType();

    void PlayCollectCompleteAnimation();
    void OnStateExit(const platform::ui::AnimatorStateInfo& stateInfo, int layerIndex) override;
    void Recycle() override;

    std::string m_CollectCompleteAnimation;

private:
    bool m_HoldsCompleteReference = false;
};

} // namespace orvel::match3::view
