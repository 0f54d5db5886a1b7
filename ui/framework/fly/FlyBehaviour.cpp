/*
 * Runs a flyer's life as one routine followed by a callback. Fly waits, finds the target through
 * FlyManager, adds a UIFlyAnimation aimed at it and starts the manager's tween. The tween's
 * completion calls Land, which notifies the target and schedules the flyer's destruction. The
 * target is held by reference and checked again after each wait, since it may vanish at any stage.
 */
#include "ui/framework/fly/FlyBehaviour.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/fly/FlyManager.h"
#include "ui/framework/fly/FlyTarget.h"

namespace orvel::ui {

void FlyBehaviour::StartFly() {
    StartRoutine(Fly());
}

platform::Routine FlyBehaviour::Fly() {
    platform::GameObject* self = GetGameObject();
    if (auto* animation = self->GetComponent<platform::ui::Animation>()) {
        animation->SetPlayAutomatically(true);
        animation->SetEnabled(true);
    }
    co_await platform::Seconds{enterTime};
    FlyManager* manager = FlyManager::Instance();
    frameCount = 0;
    // Retries once per frame, so a target that registers a little late can still be found. A null
    // manager finds nothing and the loop then ends in destruction, so the code below can use
    // manager without a check.
    while (_target.Get() == nullptr) {
        ++frameCount;
        _target = manager ? manager->FetchTarget(tagetMountID) : nullptr;
        if (frameCount < kMaxLookups) {
            co_await platform::NextFrame{};
        } else {
            platform::Destroy(self);
            co_return;
        }
    }
    FlyTarget* target = _target.Get();
    if (target == nullptr) {
        // Destroyed during the frame after its lookup.
        platform::Destroy(self);
        co_return;
    }
    auto* fly = self->AddComponent<UIFlyAnimation>();
    // With setFlyTarget the flight aims at the target's own object and also receives the target
    // and manager. Otherwise the manager picks the aim, which for a target seen by a camera is a
    // new anchor in UI space.
    if (setFlyTarget) {
        fly->m_EndTransfrom = target->GetGameObject();
        fly->flyTarget = target;
        fly->flyManager = manager;
    } else {
        fly->m_EndTransfrom = manager->GetFlyTargetTransform(*target);
    }
    if (auto* animation = self->GetComponent<platform::ui::Animation>()) {
        animation->Play("itemObj_fly");
    }
    // The callback holds an ObjectRef instead of this, so completion does nothing if the flyer is
    // already gone.
    manager->DoTweenFly(*fly, kFlySeconds, [ref = platform::ObjectRef<FlyBehaviour>(this)] {
        if (FlyBehaviour* flyer = ref.Get()) {
            flyer->Land();
        }
    });
}

void FlyBehaviour::Land() {
    platform::GameObject* self = GetGameObject();
    self->SetActive(false);
    if (FlyTarget* target = _target.Get()) {
        target->OnFlyComplete();
        if (FlyManager* manager = FlyManager::Instance()) {
            // The effect is parented to the target, not to the hidden flyer, so it can play its
            // 0.4 s although the flyer goes after 0.2 s.
            manager->PlayHitEffect(*target->GetGameObject(), kHitSeconds);
        }
    }
    platform::Destroy(self, kDestroyDelay);
}

} // namespace orvel::ui
