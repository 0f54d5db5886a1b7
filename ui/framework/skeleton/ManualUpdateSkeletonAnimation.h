#pragma once
// Advances a world skeleton at a lower rate than the frame rate to save work: 24 times a second by
// default, gathering the frame times in between, and slower still while the device is slow.
//
//   { "type": "SkeletonAnimation", "skeletonDataAsset": "Spine/pet_cat", "startingAnimation": "idle",
//     "startingLoop": true },
//   { "type": "ManualUpdateSkeletonAnimation" }
//
// At its first frame it takes the skeleton of its object (unless one is set), initialises it, keeps its
// animation state when it is disabled, switches off the skeleton's own update and steps it once. While
// enabled it follows the FPSManager's rate ticks: below 30 frames per second the interval doubles, else it
// halves, always within 1/60 s .. 1/8 s. Main thread only.

#include "platform/core/Component.h"
#include "platform/core/ObjectRef.h"
#include "platform/core/Subscription.h"
#include "platform/l10n/CallbackList.h"

namespace orvel::shell {
class FPSManager;
}
namespace orvel::platform::ui {
class SkeletonAnimation;
}

namespace orvel::ui {

class ManualUpdateSkeletonAnimation : public platform::Component {
public:
    static constexpr float kMinInterval = 0.016666668f; // 1/60 s
    static constexpr float kMaxInterval = 0.125f;       // 1/8 s

    platform::ObjectRef<platform::ui::SkeletonAnimation> skeletonAnimation;
    float timeInterval = 0.041666668f; // 1/24 s
    float deltaTime = 0.0f;

    // Advances the skeleton by the gathered time, poses it and rebuilds its mesh.
    void ManualUpdate();
    // A frame-rate tick: a rate below 30 doubles the interval, any other halves it (clamped).
    void AdpatePerformace(float fps);

protected:
    void OnEnable() override;
    void Start() override;
    void Update() override;
    void OnDisable() override;

private:
    platform::ObjectRef<shell::FPSManager> m_fps;
    platform::Subscription m_fpsSubscription;
};

} // namespace orvel::ui
