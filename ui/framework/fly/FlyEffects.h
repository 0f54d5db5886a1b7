#pragma once
// Two small flight effects.
//
// FlyDiamondEffect: a burst of diamonds whose UIFlyAnimation children fly by the clip "fly_diamond" to one
// target; FlyManager::PlayFlyDiamondEffect places and plays it, and it is destroyed after 1 s.
//
// FlyItem: moves its object to a world position with a quadratic ease-in-out and destroys it on arrival.
//
//   item->FlyTo({400, 900, 0}, 0.6f, 0.0f);
//
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/ui/layout/UIMath.h"

#include <vector>

namespace orvel::platform::ui {
class Animation;
}

namespace orvel::ui {

class FlyManager;
class UIFlyAnimation;

class FlyDiamondEffect : public platform::Component {
public:
    platform::ObjectRef<platform::ui::Animation> anim;

    void Play(platform::GameObject& target, FlyManager& manager);

protected:
    void Awake() override;

private:
    std::vector<platform::ObjectRef<UIFlyAnimation>> _flyAnimations;
};

class FlyItem : public platform::Component {
public:
    void FlyTo(platform::ui::Vector3 end, float duration, float destroyDelay);

private:
    float _destroyDelay = 0.0f;
    float _lifeTime = 0.0f;
    platform::ui::Vector3 _startPositiom{};
    platform::ui::Vector3 _target{};
    float _timer = 0.0f;
};

} // namespace orvel::ui
