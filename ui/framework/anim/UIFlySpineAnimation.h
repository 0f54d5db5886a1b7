#pragma once
// Scrubs a list of skeletal animations by one animated value: the whole part of `m_Percent` picks the
// animation, the fraction the point in it. The skeleton only moves forward while the game runs.
//
//   scrub->m_Animations = {"open", "idle"};
//   scrub->m_Percent = 1.5f; scrub->OnDidApplyAnimationProperties();   // "idle" at half its length
//
// A value outside 0 .. count - 1 (2.0 or -0.1 over two animations) changes nothing. The skeletal graphic
// of the object is switched to manual updating when the component is created. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/AnimationClip.h"

#include <string>
#include <vector>

namespace orvel::platform::ui {
class SkeletonGraphic;
}

namespace orvel::ui {

class UIFlySpineAnimation : public platform::Component, public platform::ui::IAnimatedPropertiesReceiver {
public:
    float m_Percent = 0.0f;
    std::vector<std::string> m_Animations;

    void OnDidApplyAnimationProperties() override;

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::SkeletonGraphic> m_SkeletonGraphic;
};

} // namespace orvel::ui
