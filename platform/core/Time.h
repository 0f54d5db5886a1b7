#pragma once
// Frame time of the running engine. Values are those of the current frame (set when the frame starts) and
// keep their last values between frames. Seconds are doubles.
//
// In fixed-step runs (headless, tests) every frame lasts exactly the fixed step and the "real" time is
// virtual too: RealtimeSinceStartup = frames x step. In real-time runs both come from the Clock.

#include <cstdint>

namespace orvel::platform {

class Time {
public:
    // Scaled duration of the current frame (UnscaledDeltaTime x TimeScale).
    double DeltaTime() const { return m_deltaTime; }
    double UnscaledDeltaTime() const { return m_unscaledDeltaTime; }

    // Multiplies the flow of scaled time (0 pauses it). Negative values are refused.
    double TimeScale() const { return m_timeScale; }
    void SetTimeScale(double scale);

    // 1 during the first frame; 0 before any frame.
    int64_t FrameCount() const { return m_frameCount; }
    // Scaled seconds since the engine started, at the start of the current frame.
    double ScaledTime() const { return m_scaledTime; }
    // Real seconds since the engine started, at the start of the current frame.
    double RealtimeSinceStartup() const { return m_realtime; }

    // Frames per second a real-time run is paced to; 0 or less: not paced. Default 60.
    int TargetFrameRate() const { return m_targetFrameRate; }
    void SetTargetFrameRate(int framesPerSecond) { m_targetFrameRate = framesPerSecond; }

private:
    friend class Engine;
    void BeginFrame(double unscaledDelta, double realtime);

    double m_deltaTime = 0.0;
    double m_unscaledDeltaTime = 0.0;
    double m_timeScale = 1.0;
    int64_t m_frameCount = 0;
    double m_scaledTime = 0.0;
    double m_realtime = 0.0;
    int m_targetFrameRate = 60;
};

} // namespace orvel::platform
