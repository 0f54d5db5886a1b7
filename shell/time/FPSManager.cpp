#include "shell/time/FPSManager.h"

#include "platform/core/Time.h"

#include <cmath>

namespace orvel::shell {

namespace {
// Weight of the newest frame in the smoothed frame time.
constexpr double kSmoothing = 0.2;
} // namespace

void FPSManager::Awake() {
    s_instance = this;
}

void FPSManager::OnDestroy() {
    if (s_instance == this) {
        s_instance = nullptr;
    }
}

void FPSManager::Update() {
    Tick(GetTime().UnscaledDeltaTime());
}

void FPSManager::Tick(double frameSeconds) {
    // Equal frames leave the average exactly where it is, so a steady 60 frames per second reads 60.
    m_smoothedFrameTime = m_smoothedFrameTime <= 0.0
                              ? frameSeconds
                              : m_smoothedFrameTime + kSmoothing * (frameSeconds - m_smoothedFrameTime);
    const auto frameTime = static_cast<float>(m_smoothedFrameTime);
    if (timer > 0.0f) {
        timer -= frameTime;
    } else {
        timer = refresh;
    }
    if (timer <= 0.0f && m_smoothedFrameTime > 0.0) {
        avgFramerate = std::trunc(static_cast<float>(1.0 / m_smoothedFrameTime));
        OnFPSTick.Invoke(avgFramerate);
    }
}

} // namespace orvel::shell
