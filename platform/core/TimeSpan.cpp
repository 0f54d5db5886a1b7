/*
 * Builds, combines and prints spans held as one signed count of ticks. The factories taking
 * doubles share Interval, which rounds to milliseconds before scaling to ticks, while the integer
 * constructors and the arithmetic are exact and throw instead of wrapping. Both text forms split
 * the absolute value by unsigned division, so no field carries a sign of its own.
 */
#include "platform/core/TimeSpan.h"

#include "platform/core/detail/CustomFormat.h"

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <stdexcept>

namespace orvel::platform {
namespace {

TimeSpan Interval(double value, double millisecondsPerUnit) {
    // NaN compares false with everything, so it would slip through the range check below.
    if (std::isnan(value)) {
        throw std::invalid_argument("TimeSpan: NaN");
    }
    // Adds a half away from zero and leaves the cut to the cast: 1.5 becomes 2.0 and gives 2, -1.5
    // becomes -2.0 and gives -2, 1.4 becomes 1.9 and gives 1.
    const double millis = value * millisecondsPerUnit + (value >= 0 ? 0.5 : -0.5);
    constexpr double limit = static_cast<double>(INT64_MAX / TimeSpan::TicksPerMillisecond);
    // Checked while still a double, because casting an out-of-range double to int64_t is
    // undefined. Infinities are caught here too.
    if (millis > limit || millis < -limit) {
        throw std::overflow_error("TimeSpan: value too large or too small");
    }
    return TimeSpan(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

int64_t CheckedAdd(int64_t a, int64_t b) {
    int64_t result = 0;
    // The builtin reports overflow as its return value; a plain signed + would be undefined there.
    if (__builtin_add_overflow(a, b, &result)) {
        throw std::overflow_error("TimeSpan: overflow");
    }
    return result;
}

} // namespace

TimeSpan::TimeSpan(int hours, int minutes, int seconds) : TimeSpan(0, hours, minutes, seconds, 0) {}

TimeSpan::TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds) {
    // Whole milliseconds in 128 bits so that any int inputs are checked, not wrapped.
    const __int128 totalMs =
        (static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 + minutes * 60LL + seconds) * 1000 +
        milliseconds;
    // Only the total is checked, so a part may be negative or exceed its unit: 90 minutes make
    // 5,400,000 ms, or 54,000,000,000 ticks, and 1 day with -24 hours makes zero.
    const __int128 ticks = totalMs * TicksPerMillisecond;
    if (ticks > INT64_MAX || ticks < INT64_MIN) {
        throw std::overflow_error("TimeSpan: value too large or too small");
    }
    m_ticks = static_cast<int64_t>(ticks);
}

TimeSpan TimeSpan::FromDays(double days) {
    return Interval(days, 86'400'000.0);
}
TimeSpan TimeSpan::FromHours(double hours) {
    return Interval(hours, 3'600'000.0);
}
TimeSpan TimeSpan::FromMinutes(double minutes) {
    return Interval(minutes, 60'000.0);
}
TimeSpan TimeSpan::FromSeconds(double seconds) {
    return Interval(seconds, 1000.0);
}
TimeSpan TimeSpan::FromMilliseconds(double milliseconds) {
    return Interval(milliseconds, 1.0);
}

TimeSpan TimeSpan::Duration() const {
    // The magnitude of INT64_MIN is one more than INT64_MAX, so negating it would overflow.
    if (m_ticks == INT64_MIN) {
        throw std::overflow_error("TimeSpan: the duration of MinValue does not fit");
    }
    return TimeSpan(m_ticks < 0 ? -m_ticks : m_ticks);
}

TimeSpan TimeSpan::operator-() const {
    if (m_ticks == INT64_MIN) {
        throw std::overflow_error("TimeSpan: the negation of MinValue does not fit");
    }
    return TimeSpan(-m_ticks);
}

TimeSpan TimeSpan::operator+(TimeSpan other) const {
    return TimeSpan(CheckedAdd(m_ticks, other.m_ticks));
}

TimeSpan TimeSpan::operator-(TimeSpan other) const {
    int64_t result = 0;
    // Not written as adding the negation, which would throw for MinValue even where the difference
    // fits: -1 tick minus MinValue is exactly MaxValue.
    if (__builtin_sub_overflow(m_ticks, other.m_ticks, &result)) {
        throw std::overflow_error("TimeSpan: overflow");
    }
    return TimeSpan(result);
}

std::string TimeSpan::ToString() const {
    // Magnitudes in unsigned arithmetic so that MinValue prints too.
    const uint64_t abs = m_ticks < 0 ? 0 - static_cast<uint64_t>(m_ticks) : static_cast<uint64_t>(m_ticks);
    const uint64_t days = abs / TicksPerDay;
    const uint64_t rest = abs % TicksPerDay;
    std::string out = m_ticks < 0 ? "-" : "";
    if (days != 0) {
        out += fmt::format("{}.", days);
    }
    // `rest` is under a day, so the hours need no % 24.
    out +=
        fmt::format("{:02}:{:02}:{:02}", rest / TicksPerHour, rest / TicksPerMinute % 60, rest / TicksPerSecond % 60);
    if (const uint64_t fraction = rest % TicksPerSecond; fraction != 0) {
        // Padded to seven digits, since the fraction counts ticks: 5 ms is 50,000 ticks and prints
        // as .0050000.
        out += fmt::format(".{:07}", fraction);
    }
    return out;
}

std::string TimeSpan::ToString(std::string_view format) const {
    const uint64_t abs = m_ticks < 0 ? 0 - static_cast<uint64_t>(m_ticks) : static_cast<uint64_t>(m_ticks);
    // The callback writes the field for letter `c`, repeated `n` times, and returns false for a
    // letter it does not know.
    return detail::FormatCustom(format, [&](std::string& out, char c, size_t n) {
        switch (c) {
        case 'd':
            // `n` is a minimum width: 5 days with "ddd" give 005, and 12 days with "d" still give
            // 12.
            out += fmt::format("{:0{}}", abs / TicksPerDay, n);
            return true;
        case 'h':
            // Whole days are taken out even if the format has no "d": a span of 30 hours hands 6
            // to this field.
            detail::AppendShortField(out, static_cast<int64_t>(abs / TicksPerHour % 24), n);
            return true;
        case 'm':
            detail::AppendShortField(out, static_cast<int64_t>(abs / TicksPerMinute % 60), n);
            return true;
        case 's':
            detail::AppendShortField(out, static_cast<int64_t>(abs / TicksPerSecond % 60), n);
            return true;
        case 'f':
            detail::AppendFraction(out, abs % TicksPerSecond, n);
            return true;
        default:
            return false;
        }
    });
}

} // namespace orvel::platform
