/*
 * Plays two self-destroying flights. FlyDiamondEffect gathers its child flights in Awake and Play
 * aims them all at one object before starting the shared clip, so Awake must have run first.
 * FlyItem needs no clip: it tweens its own transform and destroys the object on arrival.
 */
#include "ui/framework/fly/FlyEffects.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/scene/Transform.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/fly/FlyManager.h"

namespace orvel::ui {

void FlyDiamondEffect::Awake() {
    for (UIFlyAnimation* fly : GetGameObject()->GetComponentsInChildren<UIFlyAnimation>(true)) {
        _flyAnimations.emplace_back(fly);
    }
    // An animation assigned beforehand is kept; the object's own is only the fallback.
    if (anim.Get() == nullptr) {
        anim = GetGameObject()->GetComponent<platform::ui::Animation>();
    }
}

void FlyDiamondEffect::Play(platform::GameObject& target, FlyManager& manager) {
    for (auto& ref : _flyAnimations) {
        if (UIFlyAnimation* fly = ref.Get()) {
            fly->flyManager = &manager;
            fly->m_EndTransfrom = &target;
        }
    }
    if (platform::ui::Animation* animation = anim.Get()) {
        animation->Play("fly_diamond");
    }
    // Scheduled whether or not a clip was found, so a burst without an animation is removed as
    // well.
    platform::Destroy(GetGameObject(), FlyManager::kDiamondBurstSeconds);
}

void FlyItem::FlyTo(platform::ui::Vector3 end, float duration, float destroyDelay) {
    _target = end;
    _lifeTime = duration;
    _destroyDelay = destroyDelay;
    _timer = 0.0f;
    auto* transform = platform::ui::Transform::Of(GetGameObject());
    // Without a transform there is no tween, and so no destruction on arrival either: the object
    // stays.
    if (transform == nullptr) {
        return;
    }
    _startPositiom = transform->GetPosition();
    platform::GameObject* self = GetGameObject();
    // The ease covers an eighth of the way in the first quarter of the time: moving 400 units in
    // 0.6 s, the item is 50 units along at 0.15 s.
    platform::ui::Tweens::DOMove(transform, end, duration)
        .SetEase(platform::ui::Ease::InOutQuad)
        .SetLink(self)
        .OnComplete([ref = platform::ObjectRef<platform::GameObject>(self)] { platform::Destroy(ref.Get()); });
}

} // namespace orvel::ui
