/*
 * Drives a skeleton by hand from one animated number. Awake takes the graphic off automatic
 * updating; each property step then picks an animation and advances it by just the time it lacks.
 * The track's own time is what carries over between steps.
 */
#include "ui/framework/anim/UIFlySpineAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"

#include <cmath>

namespace orvel::ui {

using platform::ui::SkeletonGraphic;

void UIFlySpineAnimation::Awake() {
    m_SkeletonGraphic = GetGameObject()->GetComponent<SkeletonGraphic>();
    if (SkeletonGraphic* graphic = m_SkeletonGraphic.Get()) {
        graphic->SetUpdateMode(platform::ui::SkeletonPlayer::UpdateMode::Manual);
        graphic->Update(0.0f);
    }
}

void UIFlySpineAnimation::OnDidApplyAnimationProperties() {
    SkeletonGraphic* graphic = m_SkeletonGraphic.Get();
    if (graphic == nullptr) {
        return;
    }
    // Below 0 is outside the list too (-0.1 picks nothing, not the first animation).
    const float whole = std::floor(m_Percent);
    if (whole < 0.0f || whole >= static_cast<float>(m_Animations.size())) {
        return;
    }
    const auto i = static_cast<size_t>(whole);
    auto& state = graphic->GetAnimationState();
    auto track = state.GetCurrent(0);
    // The track is started only when the animation changes; restarting it on each step would lose
    // the time already played.
    if (!track || track->GetAnimationName() != m_Animations[i]) {
        track = state.SetAnimation(0, m_Animations[i], false);
        graphic->Update(0.0f);
        if (!track) {
            return;
        }
    }
    const float duration = track->GetAnimationDuration();
    if (duration <= 0.0f) {
        return;
    }
    const float f = m_Percent - whole;
    const float ratio = track->GetTrackTime() / duration;
    if (ratio < f) {
        // For a value of 1.5 and a 2 s animation standing at 0.5 s, the ratio is 0.25 and 0.5 s is
        // added. A fraction behind the track leaves the pose alone.
        graphic->Update(duration * (f - ratio));
        graphic->ApplyPose();
    }
}

} // namespace orvel::ui
