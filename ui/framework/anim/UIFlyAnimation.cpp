/*
 * Moves an object along a cubic curve, one point per call. Each step updates the main screen's
 * list of flying icons, takes the start if none is held, then works out the end afresh, so a
 * moving target is followed.
 */
#include "ui/framework/anim/UIFlyAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

using platform::ui::Transform;
using platform::ui::Vector2;
using platform::ui::Vector3;

Vector2 UIFlyAnimation::Bezier(Vector2 s, Vector2 c1, Vector2 c2, Vector2 e, float p) {
    const float q = 1.0f - p;
    // The four weights add up to 1; at p = 0.5 they are 1/8, 3/8, 3/8 and 1/8.
    return s * (q * q * q) + c1 * (3.0f * p * q * q) + c2 * (3.0f * p * p * q) + e * (p * p * p);
}

Vector2 UIFlyAnimation::GetEndPosition() {
    IMainScreen& main = UIServices::MainScreen();
    if (m_EndTransfrom.Get() == nullptr && m_MainIcon != EUIMainIcon::None && main.IsPresent()) {
        m_EndTransfrom = main.GetIconTransfrom(m_MainIcon);
    }
    platform::GameObject* target = m_EndTransfrom.Get();
    if (target != nullptr) {
        platform::log::Debug("Get Fly Target {}", target->GetName());
    } else {
        platform::log::Debug("NO fly Target");
    }
    if (target != nullptr) {
        if (FlyManager* manager = flyManager.Get()) {
            FlyTarget* ft = flyTarget.Get();
            return manager->ConvertPosition(*target, ft ? ft->targetCamera.Get() : nullptr).XY();
        }
        if (Transform* t = Transform::Of(target)) {
            return t->GetPosition().XY();
        }
    }
    // Also reached when a target has neither a manager nor a Transform to measure it by. From a
    // start of (20, 30) the default (100, 100) ends at (120, 130), or at (100, 100) when not
    // relative.
    const Vector2 start = m_StartPosition.value_or(Vector2{});
    return TargetIsRelative ? start + m_TargetPosition : m_TargetPosition;
}

void UIFlyAnimation::OnDidApplyAnimationProperties() {
    IMainScreen& main = UIServices::MainScreen();
    if (main.IsPresent()) {
        if (m_Percent >= 1.0f) {
            main.RemoveFlyIcon(this);
        } else if (m_Percent > 0.0f) {
            main.AddFlyIcon(this);
        }
    }
    Transform* self = Transform::Of(GetGameObject());
    if (self == nullptr) {
        return;
    }
    // Must come before GetEndPosition, which measures a relative target from this start.
    if (!m_StartPosition) {
        m_StartPosition = self->GetPosition().XY();
    }
    const Vector2 start = *m_StartPosition;
    const Vector2 end = GetEndPosition();
    // The first control point is an offset from the start, the second from the end.
    const Vector2 point = Bezier(start, start + m_ControlPoint1, end + m_ControlPoint2, end, m_Percent);
    const Vector3 now = self->GetPosition();
    self->SetPosition({point.x, point.y, now.z});
}

void UIFlyAnimation::OnDestroy() {
    // An icon destroyed in flight never reaches 1, so it is taken off the list here.
    IMainScreen& main = UIServices::MainScreen();
    if (main.IsPresent()) {
        main.RemoveFlyIcon(this);
    }
}

} // namespace orvel::ui
