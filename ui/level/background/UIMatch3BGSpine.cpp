/*
 * Turns changes of an animated value into manual steps of a skeleton. Awake puts the skeleton in
 * manual mode and poses it once; after that OnDidApplyAnimationProperties measures m_Value against
 * m_LastValue and passes the difference on as time.
 */
#include "ui/level/background/UIMatch3BGSpine.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Skeleton.h"
#include "platform/ui/prefab/ComponentRegistry.h"

namespace orvel::ui::level {

void UIMatch3BGSpine::Awake() {
    auto* spine = GetComponent<platform::ui::SkeletonAnimation>();
    m_Spine = spine;
    if (spine == nullptr) {
        return;
    }
    spine->GetAnimationState().OnStart().AddListener(
        [this](platform::ui::TrackEntry&) { GetGameObject()->SetAsLastSibling(); });
    spine->SetUpdateMode(platform::ui::SkeletonPlayer::UpdateMode::Manual);
    spine->Initialize(false);
    spine->Update(0.0f);
    spine->ApplyPose();
}

void UIMatch3BGSpine::OnDidApplyAnimationProperties() {
    platform::ui::SkeletonAnimation* spine = m_Spine.Get();
    if (spine == nullptr) {
        return;
    }
    if (m_Value < m_LastValue) {
        // The timeline started over: so does the skeleton.
        spine->Initialize(true);
        // With zero here, a fall from 0.9 to 0.1 advances the restarted skeleton by 0.1 of its
        // animation.
        m_LastValue = 0.0f;
    }
    platform::ui::TrackEntryPtr entry = spine->GetAnimationState().GetCurrent(0);
    if (entry != nullptr && !entry->IsComplete()) {
        // A step from 0.25 to 0.5 on a 4 second animation advances it by 1 second.
        spine->Update((m_Value - m_LastValue) * entry->GetAnimationDuration());
        spine->ApplyPose();
        m_LastValue = m_Value;
    }
}

void UIMatch3BGSpine::RegisterType() {
    platform::ui::ComponentRegistry::Register<UIMatch3BGSpine>("UIMatch3BGSpine")
        .Field("m_Value", &UIMatch3BGSpine::m_Value);
}

} // namespace orvel::ui::level
