#pragma once
// The one place that spawns reward flyers, knows the fly targets by id, converts positions between camera
// views and the UI, and plays the landing effects. Flyers are children of the manager's own rectangle.
//
//   FlyManager* flies = FlyManager::Instance();          // found in the scene, or a new "FlyManager"
//   FlyBehaviour* flyer = flies->SpawnFlyer(*iconTemplate);
//   flies->SetPosition(*flyer->GetGameObject(), *rewardCell, nullptr);
//   flyer->tagetMountID = 11;
//   flyer->StartFly();
//
// One target per id: a later registration under an id replaces the earlier one. Templates (`hitEffect`,
// `flyDiamondEffect`) come from the manager's prefab; without them nothing is shown for that effect.
// Flyers, anchors and effects are made per flight and destroyed by timer. Main thread only.

#include "platform/core/ObjectRef.h"
#include "platform/ui/animation/Tween.h"
#include "platform/ui/layout/UIMath.h"
#include "shell/common/MonoSingleton.h"

#include <functional>
#include <map>

namespace orvel::platform::ui {
class Camera;
class RectTransform;
} // namespace orvel::platform::ui

namespace orvel::ui {

class FlyBehaviour;
class FlyTarget;
class UIFlyAnimation;

class FlyManager : public shell::GlobalMonoSingleton<FlyManager> {
public:
    static constexpr float kLifeFlySeconds = 1.4f;
    static constexpr float kDiamondBurstSeconds = 1.0f;

    // The manager when one exists, without finding or creating one (for targets that leave).
    static FlyManager* Existing() { return _instance.Get(); }

    platform::ObjectRef<platform::GameObject> flyDiamondEffect;
    platform::ObjectRef<platform::GameObject> hitEffect;

    // --- targets ---
    void RegisterTarget(FlyTarget& target);
    // Removes the target's id (whichever target is stored under it) after its Cleanup.
    void UnregisterTarget(FlyTarget& target);
    FlyTarget* FetchTarget(int id) const;

    // --- flyers ---
    // A shown copy of the template under the manager, scale 1, with a FlyBehaviour.
    FlyBehaviour* SpawnFlyer(const platform::GameObject& flyerTemplate);
    // Puts the flyer where `source` is seen (through `camera`, or on the UI canvas without one).
    void SetPosition(platform::GameObject& flyer, const platform::GameObject& source,
                     const platform::ui::Camera* camera);
    platform::ui::Vector3 ConvertPosition(const platform::GameObject& object, const platform::ui::Camera* camera) const;
    platform::ui::Vector3 ConvertPosition(const FlyTarget& target) const;
    // The object to aim at: the target's own, or for a camera target a new anchor under the manager.
    platform::GameObject* GetFlyTargetTransform(FlyTarget& target);
    // Tweens the curve progress to 1 (default ease); the tween dies with the flyer's object.
    platform::ui::Tween DoTweenFly(UIFlyAnimation& fly, float duration, std::function<void()> onComplete);

    // --- effects ---
    void PlayHitEffect(platform::GameObject& parent, float duration);
    void PlayJumpAround(const platform::GameObject& object, platform::ui::Vector3 end, float jumpPower, int numberJumps,
                        float duration);
    // The life flight: a copy, placed where `fly` is seen, flies to `target` (null: the main screen's life
    // counter) by its own clip, or tweened over 1 s without one; 1.4 s later the counters sync again and the
    // life counter counts.
    void PlayFly(const UIFlyAnimation& fly, platform::GameObject* target);
    void PlayFlyDiamondEffect(const platform::GameObject& start, const platform::ui::Camera* camera,
                              platform::GameObject& target);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    platform::Routine SyncAfterLifeFlight();
    platform::ui::RectTransform* Rect();
    platform::ui::Vector2 ToAnchored(const platform::GameObject& object, const platform::ui::Camera* camera);

    inline static platform::ObjectRef<FlyManager> _instance;
    std::map<int, platform::ObjectRef<FlyTarget>> _flyTargets;
    platform::ObjectRef<platform::ui::RectTransform> _rectTransform;
};

} // namespace orvel::ui
