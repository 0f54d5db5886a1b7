/*
 * Moves the frame's time values forward and validates the scale applied to them.
 */
#include "platform/core/Time.h"

#include "platform/core/Check.h"

#include <cmath>

namespace orvel::platform {

void Time::SetTimeScale(double scale) {
    ORVEL_CHECK(scale >= 0 && std::isfinite(scale), "time scale {} refused", scale);
    m_timeScale = scale;
}

void Time::BeginFrame(double unscaledDelta, double realtime) {
    ++m_frameCount;
    m_unscaledDeltaTime = unscaledDelta;
    // The scale is applied as a frame begins, so changing it affects later frames only: at 0.5, a
    // 0.02 s frame adds 0.01.
    m_deltaTime = unscaledDelta * m_timeScale;
    m_scaledTime += m_deltaTime;
    m_realtime = realtime;
}

} // namespace orvel::platform
