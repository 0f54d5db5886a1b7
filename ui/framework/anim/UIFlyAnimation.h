#pragma once
// Places its object on a cubic curve from where it started to a target, by the progress `m_Percent` that
// its animation clip (or FlyManager's tween) drives: 0 at the start, 1 on the target.
//
//   fly->m_EndTransfrom = counter;        // or m_MainIcon = EUIMainIcon::Diamond for a top-bar counter
//   fly->m_Percent = 0.5f; fly->OnDidApplyAnimationProperties();
//
// The start is the object's world position at the first curve step, kept until ResetPosition. The target
// is `m_EndTransfrom`, else the main screen's counter of `m_MainIcon` (then remembered), else the fixed
// `m_TargetPosition` (an offset from the start when `TargetIsRelative`). With a `flyManager` the target is
// measured in the fly layer (through `flyTarget`'s camera when set). While in flight (0 < p < 1) the
// component is listed as a flying icon by the main screen. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/AnimationClip.h"
#include "platform/ui/layout/UIMath.h"
#include "ui/framework/counters/EUIMainIcon.h"

#include <optional>

namespace orvel::ui {

class FlyManager;
class FlyTarget;

class UIFlyAnimation : public platform::Component, public platform::ui::IAnimatedPropertiesReceiver {
public:
    float m_Percent = 0.0f;
    std::optional<platform::ui::Vector2> m_StartPosition;
    platform::ui::Vector2 m_TargetPosition{100, 100};
    bool TargetIsRelative = true;
    platform::ui::Vector2 m_ControlPoint1{};
    platform::ui::Vector2 m_ControlPoint2{};
    platform::ObjectRef<platform::GameObject> m_EndTransfrom;
    EUIMainIcon m_MainIcon = EUIMainIcon::None;
    platform::ObjectRef<FlyManager> flyManager;
    platform::ObjectRef<FlyTarget> flyTarget;
    platform::ui::Vector3 LocalPosition{};

    // One curve step at the current `m_Percent`.
    void OnDidApplyAnimationProperties() override;
    // Forgets the start; the next step takes it again.
    void ResetPosition() { m_StartPosition.reset(); }
    platform::ui::Vector2 GetEndPosition();

    // The cubic Bezier point at p (not clamped).
    static platform::ui::Vector2 Bezier(platform::ui::Vector2 s, platform::ui::Vector2 c1, platform::ui::Vector2 c2,
                                        platform::ui::Vector2 e, float p);

protected:
    void OnDestroy() override;
};

} // namespace orvel::ui
