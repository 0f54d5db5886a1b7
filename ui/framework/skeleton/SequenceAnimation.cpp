/*
 * Awake finds the skeleton, hides it and starts the Play routine, which shows it again and walks
 * the list, re-initialising the skeleton for each entry and waiting out that animation's length.
 */
#include "ui/framework/skeleton/SequenceAnimation.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/ui/animation/Skeleton.h"

namespace orvel::ui {

void SequenceAnimation::Awake() {
    _skeletonGraphic = GetComponent<platform::ui::SkeletonGraphic>();
    if (_skeletonGraphic.Get() == nullptr) {
        platform::log::Error("[SequenceAnimation] {} has no SkeletonGraphic", GetGameObject()->GetPath());
        return;
    }
    _skeletonGraphic->SetEnabled(false);
    StartRoutine(Play());
}

platform::Routine SequenceAnimation::Play() {
    platform::ui::SkeletonGraphic* skeleton = _skeletonGraphic.Get();
    if (skeleton == nullptr) {
        co_return;
    }
    // With an empty list this is the only effect: the skeleton appears as it was set up.
    skeleton->SetEnabled(true);
    for (size_t i = 0; i < SequenceAnimationDatas.size(); ++i) {
        // The entry is copied: the list may change while the routine waits.
        const SequenceAnimationData entry = SequenceAnimationDatas[i];
        // Fetched again for each entry, because the skeleton may have gone during the wait.
        skeleton = _skeletonGraphic.Get();
        const platform::ui::SkeletonDataPtr data = skeleton != nullptr ? skeleton->GetSkeletonData() : nullptr;
        const platform::ui::SkeletonAnimationInfo* info = data ? data->FindAnimation(entry.animation) : nullptr;
        // A lost skeleton or missing data also ends here, with the same message.
        if (info == nullptr) {
            platform::log::Error("[SequenceAnimation] {}: the skeleton has no animation '{}'",
                                 GetGameObject()->GetPath(), entry.animation);
            co_return;
        }
        const double length = info->duration;
        skeleton->SetStartingAnimation(entry.animation);
        skeleton->SetStartingLoop(entry.loop);
        // Must follow the two setters, whose values it starts with.
        skeleton->Initialize(true);
        // A looping entry in mid-list is also held for just one length, then replaced.
        co_await platform::Seconds{length};
    }
}

} // namespace orvel::ui
