#pragma once
// Drives one flying icon: after `enterTime` it looks its target up by `tagetMountID` (once per frame, at
// most six times), then flies to it in 0.8 s and lands: the flyer hides, the target's OnFlyComplete runs,
// a hit effect plays on the target for 0.4 s and the flyer is destroyed 0.2 s later.
//
//   FlyBehaviour* flyer = FlyManager::Instance()->SpawnFlyer(*iconTemplate);
//   FlyManager::Instance()->SetPosition(*flyer->GetGameObject(), *source, nullptr);
//   flyer->tagetMountID = 8;
//   flyer->StartFly();
//
// A flyer whose target is not found in time is destroyed without flying and without a callback; one whose
// target is destroyed on the way lands nowhere: no callback, no hit effect, the flyer is destroyed.
// Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"

namespace orvel::ui {

class FlyTarget;

class FlyBehaviour : public platform::Component {
public:
    static constexpr int kMaxLookups = 6;
    static constexpr float kFlySeconds = 0.8f;
    static constexpr float kHitSeconds = 0.4f;
    static constexpr float kDestroyDelay = 0.2f;

    int tagetMountID = 0;
    float enterTime = 0.4f;
    bool setFlyTarget = false;
    int frameCount = 0;

    void StartFly();
    FlyTarget* Target() const { return _target.Get(); }

private:
    platform::Routine Fly();
    void Land();

    platform::ObjectRef<FlyTarget> _target;
};

} // namespace orvel::ui
