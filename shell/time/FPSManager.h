#pragma once
// Measures the frame rate every `refresh` seconds and publishes it; skeletal-animation components that lower
// their update rate on slow devices subscribe while they are enabled.
//
//   auto* fps = sceneRoot->AddComponent<FPSManager>();
//   fps->refresh = 0.5f;
//   auto id = FPSManager::Instance()->OnFPSTick.Add([this](float rate) { m_slow = rate < 30; });
//   ...
//   FPSManager::Instance()->OnFPSTick.Remove(id);
//
// Each frame the countdown `timer` loses the frame time while it is above 0, or restarts at `refresh`; on the
// frame it reaches 0 or below, 1 / frame time (truncated to a whole number) becomes `avgFramerate` and is
// published. The interval is therefore `refresh` plus one frame; with `refresh` 0 every frame publishes.
//
// The frame time is the engine's unscaled frame time, smoothed over recent frames, so a paused or slowed
// game does not change the measured rate. Main thread only.

#include "platform/core/Component.h"
#include "platform/l10n/CallbackList.h"

namespace orvel::shell {

class FPSManager : public platform::Component {
public:
    // The last one created (null once it is destroyed).
    static FPSManager* Instance() { return s_instance; }

    platform::l10n::CallbackList<float> OnFPSTick;
    float timer = 0.0f;
    float refresh = 1.0f;
    float avgFramerate = 0.0f;

    // One frame of the measurement with the frame's (unsmoothed) time in seconds; Update calls it.
    void Tick(double frameSeconds);

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    static inline FPSManager* s_instance = nullptr;
    double m_smoothedFrameTime = 0.0;
};

} // namespace orvel::shell
