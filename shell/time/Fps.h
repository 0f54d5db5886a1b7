#pragma once
// The frame counter: the frame rate over the last whole second of unscaled time, which the analytics event
// "newbie" reports (cut to a whole number) as "fps".
//
//   Fps::OnUpdate(time.UnscaledDeltaTime());   // every frame, from the start-up object's frame callback
//   int fps = static_cast<int>(Fps::FPS());
//
// A window closes on the first frame at which its time reaches one second; FPS is then frames / seconds of
// that window (0 until the first window closes). Main thread only.

#include <cstdint>

namespace orvel::shell {

class Fps {
public:
    static void OnUpdate(double unscaledDeltaTime);
    static float FPS() { return m_FPS; }
    // Back to the state of a fresh process (tests).
    static void Reset();

private:
    static inline int32_t m_FrameCount = 0;
    static inline float m_Time = 0.0f;
    static inline float m_FPS = 0.0f;
};

} // namespace orvel::shell
