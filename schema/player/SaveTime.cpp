/*
 * Converts between platform DateTime, protobuf Timestamp and Unix seconds for the save record, and
 * works out the 05:00 UTC reset times. Outgoing values pass through AsUtc first and incoming ones
 * through ClampedUtc, so an extreme stored number becomes an end of the DateTime range instead of
 * overflowing. No state is kept and no clock is read here: the caller passes the current time in.
 */
#include "schema/player/SaveTime.h"

#include <algorithm>

namespace orvel::schema::player {

namespace {

constexpr int64_t kNanosPerTick = 100;
constexpr int64_t kTicksPerSecond = TimeSpan::TicksPerSecond;

DateTime ClampedUtc(int64_t seconds, int64_t ticksInSecond) {
    // Seconds first, so that a stored value far out of range cannot overflow the tick arithmetic.
    constexpr int64_t minSeconds = -DateTime::UnixEpochSeconds;
    constexpr int64_t maxSeconds = DateTime::MaxTicks / kTicksPerSecond - DateTime::UnixEpochSeconds;
    if (seconds < minSeconds) {
        return DateTime(0, platform::DateTimeKind::Utc);
    }
    if (seconds > maxSeconds) {
        return DateTime(DateTime::MaxTicks, platform::DateTimeKind::Utc);
    }
    const int64_t ticks = (seconds + DateTime::UnixEpochSeconds) * kTicksPerSecond + ticksInSecond;
    return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::MaxTicks), platform::DateTimeKind::Utc);
}

} // namespace

google::protobuf::Timestamp ToTimestamp(DateTime time) {
    const int64_t ticks = AsUtc(time).Ticks() - DateTime::UnixEpochTicks;
    // Division truncates toward zero: one tick before 1970 gives seconds 0 and rest -1, which the
    // borrow below turns into seconds -1 and nanos 999,999,900.
    int64_t seconds = ticks / kTicksPerSecond;
    int64_t rest = ticks % kTicksPerSecond;
    if (rest < 0) { // Timestamp nanos are never negative: borrow from the seconds
        rest += kTicksPerSecond;
        --seconds;
    }
    google::protobuf::Timestamp out;
    out.set_seconds(seconds);
    out.set_nanos(static_cast<int32_t>(rest * kNanosPerTick));
    return out;
}

DateTime FromTimestamp(const google::protobuf::Timestamp& time) {
    // Nanos outside one second are clamped, not carried into the seconds, and what is below 100 ns
    // is dropped: 150 gives 1 tick.
    const int64_t nanos = std::clamp<int64_t>(time.nanos(), 0, 999'999'999);
    return ClampedUtc(time.seconds(), nanos / kNanosPerTick);
}

DateTime FromUnixSeconds(int64_t unixSeconds) {
    return ClampedUtc(unixSeconds, 0);
}

int64_t ToUnixSeconds(DateTime time) {
    return AsUtc(time).ToUnixSeconds();
}

DateTime AddSecondsClamped(DateTime t, int64_t seconds) {
    constexpr int64_t maxSeconds = DateTime::MaxTicks / kTicksPerSecond;
    // One second more than the whole range is enough to push any t past either end, so the last
    // clamp gives the same result while the product stays within int64.
    const int64_t clampedSeconds = std::clamp<int64_t>(seconds, -maxSeconds - 1, maxSeconds + 1);
    const int64_t ticks = std::clamp<int64_t>(t.Ticks() + clampedSeconds * kTicksPerSecond, 0, DateTime::MaxTicks);
    return DateTime(ticks, t.Kind());
}

DateTime AsUtc(DateTime time) {
    return time.Kind() == platform::DateTimeKind::Local ? time.ToUniversalTime()
                                                        : DateTime::SpecifyKind(time, platform::DateTimeKind::Utc);
}

DateTime AsLocal(DateTime time) {
    return time.Kind() == platform::DateTimeKind::Utc ? time.ToLocalTime()
                                                      : DateTime::SpecifyKind(time, platform::DateTimeKind::Local);
}

bool IsSameUtcDate(DateTime a, DateTime b) {
    return AsUtc(a).Date() == AsUtc(b).Date();
}

DateTime Next0500UtcAfterToday(DateTime now) {
    // At 03:00 UTC on the 10th this gives 05:00 on the 11th, 26 hours on, where Next0500Utc gives
    // 05:00 on the 10th.
    return AsUtc(now).Date() + TimeSpan(1, 5, 0, 0);
}

DateTime Next0500Utc(DateTime now) {
    const DateTime utc = AsUtc(now);
    return utc.Hour() >= 5 ? Next0500UtcAfterToday(utc) : utc.Date() + TimeSpan(5, 0, 0);
}

} // namespace orvel::schema::player
