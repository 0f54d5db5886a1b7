#pragma once
// A signed duration in ticks of 100 ns, with the semantics of the C# type the game's rules are written in:
// the From* factories round to whole milliseconds, the components (Days, Hours, ...) truncate toward zero and
// carry the sign of the span, and the Total* values are fractional.
//
//   TimeSpan left = end - now;
//   if (left.TotalSeconds() < 1) ...
//   label = left.ToString("hh:mm:ss");

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform {

class TimeSpan {
public:
    static constexpr int64_t TicksPerMillisecond = 10'000;
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 600'000'000;
    static constexpr int64_t TicksPerHour = 36'000'000'000;
    static constexpr int64_t TicksPerDay = 864'000'000'000;

    // --- construction ---
    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(int64_t ticks) : m_ticks(ticks) {}
    // Throw std::overflow_error when the total does not fit.
    TimeSpan(int hours, int minutes, int seconds);
    TimeSpan(int days, int hours, int minutes, int seconds, int milliseconds = 0);

    static constexpr TimeSpan FromTicks(int64_t ticks) { return TimeSpan(ticks); }
    // Rounded to the nearest millisecond (halves away from zero). Throw std::overflow_error when out of range
    // and std::invalid_argument for NaN.
    static TimeSpan FromDays(double days);
    static TimeSpan FromHours(double hours);
    static TimeSpan FromMinutes(double minutes);
    static TimeSpan FromSeconds(double seconds);
    static TimeSpan FromMilliseconds(double milliseconds);

    static constexpr TimeSpan Zero() { return TimeSpan(0); }
    static constexpr TimeSpan MaxValue() { return TimeSpan(INT64_MAX); }
    static constexpr TimeSpan MinValue() { return TimeSpan(INT64_MIN); }

    // --- components (truncated toward zero, sign of the span) ---
    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr int Days() const { return static_cast<int>(m_ticks / TicksPerDay); }
    constexpr int Hours() const { return static_cast<int>((m_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((m_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((m_ticks / TicksPerSecond) % 60); }
    constexpr int Milliseconds() const { return static_cast<int>((m_ticks / TicksPerMillisecond) % 1000); }

    // --- totals (fractional) ---
    constexpr double TotalDays() const { return static_cast<double>(m_ticks) / TicksPerDay; }
    constexpr double TotalHours() const { return static_cast<double>(m_ticks) / TicksPerHour; }
    constexpr double TotalMinutes() const { return static_cast<double>(m_ticks) / TicksPerMinute; }
    constexpr double TotalSeconds() const { return static_cast<double>(m_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const { return static_cast<double>(m_ticks) / TicksPerMillisecond; }

    // --- arithmetic (overflow throws std::overflow_error) ---
    TimeSpan Duration() const;
    TimeSpan operator-() const;
    TimeSpan operator+(TimeSpan other) const;
    TimeSpan operator-(TimeSpan other) const;
    TimeSpan& operator+=(TimeSpan other) { return *this = *this + other; }
    TimeSpan& operator-=(TimeSpan other) { return *this = *this - other; }
    constexpr auto operator<=>(const TimeSpan&) const = default;

    // --- text ---
    // "[-][d.]hh:mm:ss[.fffffff]", as the C# default form.
    std::string ToString() const;
    // Custom form of absolute components: "d".."dddddddd" days, "h"/"hh" hours, "m"/"mm" minutes,
    // "s"/"ss" seconds, "f".."fffffff" fractions; '\'' or '"' quote literal text, '\\' escapes one character,
    // any other character is copied. The sign is not written (C# writes it only for a "-" literal).
    std::string ToString(std::string_view format) const;

private:
    int64_t m_ticks = 0;
};

} // namespace orvel::platform
