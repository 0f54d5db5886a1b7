/*
 * Connects flyers, targets and effects. Targets enter and leave a map by id, and flyers look them
 * up there. Positions seen through a camera go from world to screen and then into the manager's
 * rectangle, which therefore has to exist before any conversion. Each play method works on a copy
 * made from a template or a live object, leaving the original untouched, and the copies are
 * normally removed by a timed destroy. DoTweenFly drives a UIFlyAnimation when no clip does.
 */
#include "ui/framework/fly/FlyManager.h"

#include "platform/core/GameObject.h"
#include "platform/ui/animation/Animation.h"
#include "platform/ui/layout/RectTransform.h"
#include "platform/ui/layout/RectTransformUtility.h"
#include "platform/ui/prefab/Instantiate.h"
#include "platform/ui/scene/Camera.h"
#include "ui/framework/anim/UIFlyAnimation.h"
#include "ui/framework/counters/AnimateRewardProcess.h"
#include "ui/framework/fly/FlyBehaviour.h"
#include "ui/framework/fly/FlyEffects.h"
#include "ui/framework/fly/FlyTarget.h"
#include "ui/framework/seams/UIServices.h"

namespace orvel::ui {

using platform::GameObject;
using platform::ui::RectTransform;
using platform::ui::Transform;
using platform::ui::Vector2;
using platform::ui::Vector3;
namespace RTU = platform::ui::RectTransformUtility;

void FlyManager::Awake() {
    _instance = this;
    // Caches the rectangle early, because the const ConvertPosition only reads the cached
    // reference and cannot create it.
    Rect();
}

void FlyManager::OnDestroy() {
    // Only the registered manager clears the reference, so destroying a second one does not hide
    // the current one from Existing().
    if (_instance.Get() == this) {
        _instance.Reset();
    }
    GlobalMonoSingleton::OnDestroy();
}

RectTransform* FlyManager::Rect() {
    if (_rectTransform.Get() == nullptr) {
        RectTransform* rect = RectTransform::Of(GetGameObject());
        // A rectangle is added only when the object has no transform of either kind. With a plain
        // Transform the result is null, and ToAnchored then returns (0, 0).
        if (rect == nullptr && Transform::Of(GetGameObject()) == nullptr) {
            rect = GetGameObject()->AddComponent<RectTransform>();
        }
        _rectTransform = rect;
    }
    return _rectTransform.Get();
}

void FlyManager::RegisterTarget(FlyTarget& target) {
    // Stored as an ObjectRef, so a target destroyed without unregistering reads back as null from
    // FetchTarget.
    _flyTargets[target.id] = &target;
}

void FlyManager::UnregisterTarget(FlyTarget& target) {
    auto it = _flyTargets.find(target.id);
    // An unknown id leaves the target untouched, including its anchor; FlyTarget::OnDestroy cleans
    // up in that case.
    if (it == _flyTargets.end()) {
        return;
    }
    target.Cleanup();
    _flyTargets.erase(it);
}

FlyTarget* FlyManager::FetchTarget(int id) const {
    auto it = _flyTargets.find(id);
    return it == _flyTargets.end() ? nullptr : it->second.Get();
}

// Returns null if the copy cannot be made, so callers must check. The flyer does not start by
// itself: the caller places it, sets tagetMountID and then calls StartFly.
FlyBehaviour* FlyManager::SpawnFlyer(const GameObject& flyerTemplate) {
    GameObject* flyer = platform::ui::Instantiate(flyerTemplate, GetGameObject());
    if (flyer == nullptr) {
        return nullptr;
    }
    // The copy takes over the template's state, which may be hidden or scaled, so both are set
    // explicitly.
    flyer->SetActive(true);
    if (Transform* t = Transform::Of(flyer)) {
        t->SetLocalScale(Vector3::One());
    }
    return flyer->AddComponent<FlyBehaviour>();
}

// Goes through screen space: the given camera projects the world position to a screen point, and
// that point is then read in the manager's rectangle with no camera. The result is local to that
// rectangle, so it suits only its direct children. If either transform is missing it is (0, 0).
Vector2 FlyManager::ToAnchored(const GameObject& object, const platform::ui::Camera* camera) {
    Vector2 local{};
    const Transform* source = Transform::Of(&object);
    RectTransform* rect = Rect();
    if (source != nullptr && rect != nullptr) {
        const Vector2 screen = RTU::WorldToScreenPoint(camera, source->GetPosition());
        RTU::ScreenPointToLocalPointInRectangle(*rect, screen, nullptr, local);
    }
    return local;
}

void FlyManager::SetPosition(GameObject& flyer, const GameObject& source, const platform::ui::Camera* camera) {
    // With a camera, the two objects live in different spaces, so the position must be converted.
    // Without one they share the UI's world space and the position is copied directly, with the
    // rotation reset.
    if (camera != nullptr) {
        if (RectTransform* rect = RectTransform::Of(&flyer)) {
            rect->SetAnchoredPosition(ToAnchored(source, camera));
        }
        return;
    }
    Transform* to = Transform::Of(&flyer);
    const Transform* from = Transform::Of(&source);
    if (to != nullptr && from != nullptr) {
        to->SetPosition(from->GetPosition());
        to->SetRotation(0.0f);
    }
}

Vector3 FlyManager::ConvertPosition(const GameObject& object, const platform::ui::Camera* camera) const {
    const Transform* t = Transform::Of(&object);
    if (t == nullptr) {
        return {};
    }
    if (camera == nullptr) {
        return t->GetPosition();
    }
    // Starts from the object's own position, which is the result when no rectangle is cached.
    Vector3 world = t->GetPosition();
    if (const RectTransform* rect = _rectTransform.Get()) {
        RTU::ScreenPointToWorldPointInRectangle(*rect, RTU::WorldToScreenPoint(camera, t->GetPosition()), nullptr,
                                                world);
    }
    return world;
}

Vector3 FlyManager::ConvertPosition(const FlyTarget& target) const {
    return ConvertPosition(*target.GetGameObject(), target.targetCamera.Get());
}

GameObject* FlyManager::GetFlyTargetTransform(FlyTarget& target) {
    const platform::ui::Camera* camera = target.targetCamera.Get();
    if (camera == nullptr) {
        return target.GetGameObject();
    }
    // The anchor is placed once and does not follow the target or camera afterwards. It is stored
    // in mountPoint so that the target's Cleanup can destroy it after landing, on unregistering or
    // on destruction.
    GameObject* anchor = GetGameObject()->CreateChild(target.GetGameObject()->GetName());
    auto* rect = anchor->AddComponent<RectTransform>();
    rect->SetAnchoredPosition(ToAnchored(*target.GetGameObject(), camera));
    target.mountPoint = anchor;
    return anchor;
}

platform::ui::Tween FlyManager::DoTweenFly(UIFlyAnimation& fly, float duration, std::function<void()> onComplete) {
    platform::ObjectRef<UIFlyAnimation> ref(&fly);
    platform::ui::Tween tween =
        platform::ui::Tweens::To<float>([ref] { return ref.Get() ? ref.Get()->m_Percent : 1.0f; },
                                        [ref](float value) {
                                            if (UIFlyAnimation* f = ref.Get()) {
                                                f->m_Percent = value;
                                                // No clip writes m_Percent here, so the callback an
                                                // animation would trigger is called by hand to make
                                                // the flight use the new value.
                                                f->OnDidApplyAnimationProperties();
                                            }
                                        },
                                        1.0f, duration);
    tween.SetLink(fly.GetGameObject());
    // An empty function is allowed and means no callback; PlayFly passes one.
    if (onComplete) {
        tween.OnComplete(std::move(onComplete));
    }
    return tween;
}

void FlyManager::PlayHitEffect(GameObject& parent, float duration) {
    const GameObject* effect = hitEffect.Get();
    if (effect == nullptr) {
        return;
    }
    if (GameObject* copy = platform::ui::Instantiate(*effect, &parent)) {
        copy->SetActive(true);
        platform::Destroy(copy, duration);
    }
}

void FlyManager::PlayJumpAround(const GameObject& object, Vector3 end, float jumpPower, int numberJumps,
                                float duration) {
    // The copy shares the original's parent, and the original stays where it is. It is destroyed
    // when the jump's duration ends.
    GameObject* copy = platform::ui::Instantiate(object, object.GetParent());
    if (copy == nullptr) {
        return;
    }
    Transform* to = Transform::Of(copy);
    if (const Transform* from = Transform::Of(&object); to != nullptr && from != nullptr) {
        to->SetPosition(from->GetPosition());
        platform::ui::Tweens::DOJump(to, end, jumpPower, numberJumps, duration).SetLink(copy);
    }
    copy->SetActive(true);
    platform::Destroy(copy, duration);
}

void FlyManager::PlayFly(const UIFlyAnimation& fly, GameObject* target) {
    GameObject* copy = platform::ui::Instantiate(*fly.GetGameObject(), GetGameObject());
    if (copy != nullptr) {
        // Starts where the original is seen, at scale 1.
        SetPosition(*copy, *fly.GetGameObject(), nullptr);
        if (Transform* t = Transform::Of(copy)) {
            t->SetLocalScale(Vector3::One());
        }
        copy->SetActive(true);
        auto* flyCopy = copy->GetComponent<UIFlyAnimation>();
        if (flyCopy != nullptr) {
            flyCopy->flyManager = this;
            flyCopy->m_MainIcon = EUIMainIcon::Life;
            // With a null target the copy keeps whatever end it already has.
            if (target != nullptr) {
                flyCopy->m_EndTransfrom = target;
            }
        }
        // Clip and tween both drive the flight's progress, so only one is used. The 1 s tween ends
        // before the copy is destroyed at 1.4 s.
        if (auto* animation = copy->GetComponent<platform::ui::Animation>()) {
            animation->SetEnabled(true);
        } else if (flyCopy != nullptr) {
            // Without a clip of its own the flight is tweened to the counter in a second.
            (void)DoTweenFly(*flyCopy, 1.0f, {});
        }
        platform::Destroy(copy, kLifeFlySeconds);
    }
    // Runs on the manager because the copy is destroyed after the same 1.4 s. It is started even
    // if no copy was made, so auto sync is still switched on.
    StartRoutine(SyncAfterLifeFlight());
}

platform::Routine FlyManager::SyncAfterLifeFlight() {
    co_await platform::Seconds{kLifeFlySeconds};
    AnimateRewardProcess::SetAutoSync(true);
    UIServices::MainScreen().PlayAnimateText(EUIMainIcon::Life);
}

void FlyManager::PlayFlyDiamondEffect(const GameObject& start, const platform::ui::Camera* camera, GameObject& target) {
    const GameObject* effect = flyDiamondEffect.Get();
    if (effect == nullptr) {
        return;
    }
    GameObject* copy = platform::ui::Instantiate(*effect, GetGameObject());
    if (copy == nullptr) {
        return;
    }
    if (Transform* t = Transform::Of(copy)) {
        t->SetPosition(ConvertPosition(start, camera));
    }
    // Activated before Play, which relies on the child flights collected in the effect's Awake.
    // The template needs a FlyDiamondEffect, since its Play is what schedules the copy's
    // destruction.
    copy->SetActive(true);
    if (auto* burst = copy->GetComponent<FlyDiamondEffect>()) {
        burst->Play(target, *this);
    }
}

} // namespace orvel::ui
