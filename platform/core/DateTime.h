#pragma once
// A calendar date and time of day in ticks of 100 ns since 0001-01-01 00:00:00 (proleptic Gregorian), with a
// kind, following the C# type the game's rules are written in:
// - comparisons and differences look at ticks only, never at the kind;
// - ToUniversalTime / ToLocalTime shift by the machine's UTC offset at that instant (from localtime_r, so
//   the TZ environment variable applies); an Unspecified value counts as local for ToUniversalTime and as
//   UTC for ToLocalTime;
// - Unix seconds = seconds since 0001-01-01 of the UTC value - 62,135,596,800.
// Values outside 0001-01-01 .. 9999-12-31 23:59:59.9999999 cannot exist: constructors and arithmetic throw
// std::out_of_range for them.
//
// There is no "now" here on purpose: the current time comes from a Clock, so tests control it.

#include "platform/core/TimeSpan.h"

#include <compare>
#include <cstdint>
#include <string>
#include <string_view>

namespace orvel::platform {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };
enum class DayOfWeek : uint8_t {
    Sunday = 0,
    Monday = 1,
    Tuesday = 2,
    Wednesday = 3,
    Thursday = 4,
    Friday = 5,
    Saturday = 6
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999
    static constexpr int64_t UnixEpochTicks = 621'355'968'000'000'000;
    static constexpr int64_t UnixEpochSeconds = 62'135'596'800;

    // --- construction ---
    constexpr DateTime() = default; // 0001-01-01 00:00:00, Unspecified
    explicit DateTime(int64_t ticks, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second,
             DateTimeKind kind = DateTimeKind::Unspecified);
    DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind);

    static constexpr DateTime MinValue() { return DateTime(); }
    static DateTime MaxValue() { return DateTime(MaxTicks); }
    static DateTime SpecifyKind(DateTime value, DateTimeKind kind) { return DateTime(value.m_ticks, kind); }

    // A UTC value; throws std::out_of_range outside the representable years.
    static DateTime FromUnixSeconds(int64_t unixSeconds);
    // Local values are converted to UTC first; Utc and Unspecified values are taken as they stand.
    int64_t ToUnixSeconds() const;

    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    // --- parts ---
    constexpr int64_t Ticks() const { return m_ticks; }
    constexpr DateTimeKind Kind() const { return m_kind; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerSecond % 60); }
    int Millisecond() const { return static_cast<int>(m_ticks / TimeSpan::TicksPerMillisecond % 1000); }
    enum DayOfWeek DayOfWeek() const;
    int DayOfYear() const; // 1..366
    DateTime Date() const; // midnight of the same day, same kind
    TimeSpan TimeOfDay() const { return TimeSpan(m_ticks % TimeSpan::TicksPerDay); }

    // --- arithmetic (keeps the kind) ---
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddTicks(int64_t ticks) const;
    // The fractional forms round to the nearest millisecond, as C# does.
    DateTime AddMilliseconds(double milliseconds) const;
    DateTime AddSeconds(double seconds) const;
    DateTime AddMinutes(double minutes) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Day clamped to the target month's length (Jan 31 + 1 month = Feb 28 or 29).
    DateTime AddMonths(int months) const;
    DateTime AddYears(int years) const { return AddMonths(years * 12); }

    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const;
    TimeSpan operator-(DateTime other) const { return TimeSpan(m_ticks - other.m_ticks); }
    DateTime& operator+=(TimeSpan span) { return *this = *this + span; }
    DateTime& operator-=(TimeSpan span) { return *this = *this - span; }
    bool operator==(const DateTime& other) const { return m_ticks == other.m_ticks; }
    std::strong_ordering operator<=>(const DateTime& other) const { return m_ticks <=> other.m_ticks; }

    // --- conversions (results clamp to MinValue / MaxValue, as C#) ---
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;

    // --- text ---
    // Custom format with the invariant (English) names: "yyyy" "yy" "y", "MMMM" "MMM" "MM" "M", "dddd" "ddd"
    // "dd" "d", "HH" "H", "hh" "h" (12-hour), "mm" "m", "ss" "s", "f".."fffffff", "tt" "t" (AM/PM);
    // '\'' or '"' quote literal text, '\\' escapes one character, other characters are copied.
    std::string ToString(std::string_view format) const;
    // "yyyy-MM-dd HH:mm:ss".
    std::string ToString() const { return ToString("yyyy-MM-dd HH:mm:ss"); }

private:
    int64_t m_ticks = 0;
    DateTimeKind m_kind = DateTimeKind::Unspecified;
};

} // namespace orvel::platform
