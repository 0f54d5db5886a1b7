#pragma once
// A skeletal animation on a level background scrubbed by the background's own animation timeline: the
// clip animates `m_Value` from 0 to 1 and the skeleton follows at that point of its track-0 animation.
// A timeline that starts over (the value falls back) starts the skeleton over from its starting animation.
//
//   { "type": "SkeletonAnimation", "skeletonDataAsset": "...", "startingAnimation": "idle" },
//   { "type": "UIMatch3BGSpine" }                     // a clip curve on "m_Value"
//
// The skeleton only moves when driven; every skeleton event moves its object to the last sibling place, so
// it draws on top. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/AnimationClip.h"

namespace orvel::platform::ui {
class SkeletonAnimation;
}

namespace orvel::ui::level {

class UIMatch3BGSpine : public platform::Component, public platform::ui::IAnimatedPropertiesReceiver {
public:
    void OnDidApplyAnimationProperties() override;
    static void RegisterType();

    float m_Value = 0.0f;

protected:
    void Awake() override;

private:
    platform::ObjectRef<platform::ui::SkeletonAnimation> m_Spine;
    float m_LastValue = 0.0f;
};

} // namespace orvel::ui::level
