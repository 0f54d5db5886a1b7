/*
 * Counts frames and sums their unscaled time in static fields, and recomputes the rate once the
 * sum reaches one second.
 */
#include "shell/time/Fps.h"

namespace orvel::shell {

void Fps::OnUpdate(double unscaledDeltaTime) {
    ++m_FrameCount;
    m_Time += static_cast<float>(unscaledDeltaTime);
    if (m_Time >= 1.0f) {
        m_FPS = static_cast<float>(m_FrameCount) / m_Time;
        m_FrameCount = 0;
        m_Time = 0.0f;
    }
}

void Fps::Reset() {
    m_FrameCount = 0;
    m_Time = 0.0f;
    m_FPS = 0.0f;
}

} // namespace orvel::shell
