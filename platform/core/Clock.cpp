#include "platform/core/Clock.h"

#include "platform/core/Check.h"

#include <cmath>
#include <thread>

namespace orvel::platform {

RealClock::RealClock() : m_origin(std::chrono::steady_clock::now()) {}

DateTime RealClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100;
    return DateTime(ticks + DateTime::UnixEpochTicks, DateTimeKind::Utc);
}

double RealClock::RealSeconds() const {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - m_origin).count();
}

void RealClock::SleepFor(double seconds) {
    if (seconds > 0) {
        std::this_thread::sleep_for(std::chrono::duration<double>(seconds));
    }
}

ManualClock::ManualClock() : ManualClock(DateTime(2024, 1, 1, 0, 0, 0, DateTimeKind::Utc)) {}

ManualClock::ManualClock(DateTime utcNow, double realSeconds)
    : m_utcNow(DateTime::SpecifyKind(utcNow, DateTimeKind::Utc)), m_realSeconds(realSeconds) {}

void ManualClock::SleepFor(double seconds) {
    if (seconds > 0) {
        AdvanceSeconds(seconds);
    }
}

void ManualClock::Advance(TimeSpan span) {
    ORVEL_CHECK(span.Ticks() >= 0, "a clock cannot go back ({} ticks)", span.Ticks());
    m_utcNow = m_utcNow + span;
    m_realSeconds += span.TotalSeconds();
}

void ManualClock::AdvanceSeconds(double seconds) {
    ORVEL_CHECK(seconds >= 0, "a clock cannot go back ({} s)", seconds);
    // The real clock takes the exact value, so that sums of sleeps stay exact; the wall clock its ticks.
    m_utcNow = m_utcNow + TimeSpan(std::llround(seconds * TimeSpan::TicksPerSecond));
    m_realSeconds += seconds;
}

} // namespace orvel::platform
