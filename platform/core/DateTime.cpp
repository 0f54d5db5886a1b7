/*
 * Converts between a single tick count and calendar fields, and builds date arithmetic, time zone
 * shifts and text on that. DateToTicks and TimeToTicks check the fields and turn them into ticks,
 * while SplitDate goes the other way for the getters, AddMonths and ToString. The fractional Add
 * methods funnel into AddMilliseconds and then AddTicks, which checks the range. Zone conversions
 * clamp at the ends of the range instead of throwing.
 */
#include "platform/core/DateTime.h"

#include "platform/core/detail/CustomFormat.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <ctime>
#include <stdexcept>

namespace orvel::platform {
namespace {

// Leap days are included: 400 years hold 97 of them (400 * 365 + 97), a century that doesn't end
// in a leap year 24, and a four-year group one.
constexpr int DaysPer400Years = 146'097;
constexpr int DaysPer100Years = 36'524;
constexpr int DaysPer4Years = 1'461;
// Days before each month, with the year's total as a 13th entry, so days[month] - days[month - 1]
// is the month's length for December too (365 - 334 = 31).
constexpr int DaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int DaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};

constexpr const char* MonthNames[12] = {"January", "February", "March",     "April",   "May",      "June",
                                        "July",    "August",   "September", "October", "November", "December"};
constexpr const char* DayNames[7] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};

int64_t DateToTicks(int year, int month, int day) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) {
        throw std::out_of_range(fmt::format("DateTime: year {} month {} out of range", year, month));
    }
    const int* days = DateTime::IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    if (day < 1 || day > days[month] - days[month - 1]) {
        throw std::out_of_range(fmt::format("DateTime: day {} out of range for {}-{}", day, year, month));
    }
    const int64_t y = year - 1;
    // Whole days since 0001-01-01, with the leap days of the completed years only. For 2000-03-01,
    // y is 1999: 729,635 + 499 - 19 + 4 = 730,119, plus 60 days before March gives 730,179.
    const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
    return n * TimeSpan::TicksPerDay;
}

int64_t TimeToTicks(int hour, int minute, int second) {
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) {
        throw std::out_of_range(fmt::format("DateTime: time {}:{}:{} out of range", hour, minute, second));
    }
    return (hour * 3600LL + minute * 60LL + second) * TimeSpan::TicksPerSecond;
}

struct DateParts {
    int year;
    int month;
    int day;
    int dayOfYear; // 0-based
};

// Inverse of DateToTicks: peels off 400-, 100-, 4- and 1-year blocks, then finds the month. For
// 2000-12-31 the day number is 730,484: y400 = 4 leaves 146,096, y100 comes out as 4 and is cut to
// 3, y4 = 24 leaves 1,460, and y1 is cut from 4 to 3. That leaves day 365 of a leap year, hence
// December 31.
DateParts SplitDate(int64_t ticks) {
    int n = static_cast<int>(ticks / TimeSpan::TicksPerDay);
    const int y400 = n / DaysPer400Years;
    n -= y400 * DaysPer400Years;
    int y100 = n / DaysPer100Years;
    if (y100 == 4) {
        y100 = 3; // the last day of a 400-year cycle
    }
    n -= y100 * DaysPer100Years;
    const int y4 = n / DaysPer4Years;
    n -= y4 * DaysPer4Years;
    int y1 = n / 365;
    if (y1 == 4) {
        y1 = 3; // the last day of a leap year
    }
    n -= y1 * 365;
    // y1 == 3 is the fourth year of its group. With y4 == 24 that year closes a century, which is
    // leap only when it also closes the 400 years: 2000 is, 1900 (y100 == 2) isn't.
    const bool leap = y1 == 3 && (y4 != 24 || y100 == 3);
    const int* days = leap ? DaysToMonth366 : DaysToMonth365;
    int month = 1;
    while (n >= days[month]) {
        ++month;
    }
    return {y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1, month, n - days[month - 1] + 1, n};
}

// The machine's UTC offset, in seconds, at the instant `unixSeconds`.
int64_t LocalOffsetSeconds(int64_t unixSeconds) {
    const time_t t = static_cast<time_t>(unixSeconds);
    std::tm tm{};
    // When the conversion fails, the offset falls back to 0, so local time then equals UTC.
    if (localtime_r(&t, &tm) == nullptr) {
        return 0;
    }
    return tm.tm_gmtoff;
}

// The DateTime constructor throws outside the range, so a shift near either end must pass through
// here first.
int64_t ClampTicks(int64_t ticks) {
    return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks);
}

// Rounds toward negative infinity, where plain division rounds toward zero: -7 by 2 gives -3, and
// the correction makes it -4.
int64_t FloorDiv(int64_t a, int64_t b) {
    return a / b - ((a % b != 0) && ((a < 0) != (b < 0)) ? 1 : 0);
}

} // namespace

DateTime::DateTime(int64_t ticks, DateTimeKind kind) : m_ticks(ticks), m_kind(kind) {
    if (ticks < 0 || ticks > MaxTicks) {
        throw std::out_of_range(fmt::format("DateTime: ticks {} out of range", ticks));
    }
}

DateTime::DateTime(int year, int month, int day, DateTimeKind kind)
    : m_ticks(DateToTicks(year, month, day)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind)
    : m_ticks(DateToTicks(year, month, day) + TimeToTicks(hour, minute, second)), m_kind(kind) {}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, int millisecond, DateTimeKind kind)
    : DateTime(year, month, day, hour, minute, second, kind) {
    if (millisecond < 0 || millisecond > 999) {
        throw std::out_of_range(fmt::format("DateTime: millisecond {} out of range", millisecond));
    }
    // Needs no second range check: even 9999-12-31 23:59:59 plus 999 ms stays below MaxTicks.
    m_ticks += millisecond * TimeSpan::TicksPerMillisecond;
}

DateTime DateTime::FromUnixSeconds(int64_t unixSeconds) {
    constexpr int64_t maxUnix = MaxTicks / TimeSpan::TicksPerSecond - UnixEpochSeconds;
    // Checked before the epoch is added and the sum scaled to ticks, since either step could
    // overflow on an extreme input.
    if (unixSeconds < -UnixEpochSeconds || unixSeconds > maxUnix) {
        throw std::out_of_range(fmt::format("DateTime: Unix seconds {} out of range", unixSeconds));
    }
    return DateTime((unixSeconds + UnixEpochSeconds) * TimeSpan::TicksPerSecond, DateTimeKind::Utc);
}

int64_t DateTime::ToUnixSeconds() const {
    const int64_t ticks = m_kind == DateTimeKind::Local ? ToUniversalTime().m_ticks : m_ticks;
    // Dividing before subtracting rounds down on both sides of 1970, because ticks are never
    // negative: half a second before the epoch gives -1, not 0.
    return ticks / TimeSpan::TicksPerSecond - UnixEpochSeconds;
}

bool DateTime::IsLeapYear(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int DateTime::DaysInMonth(int year, int month) {
    if (month < 1 || month > 12) {
        throw std::out_of_range(fmt::format("DateTime: month {} out of range", month));
    }
    const int* days = IsLeapYear(year) ? DaysToMonth366 : DaysToMonth365;
    return days[month] - days[month - 1];
}

int DateTime::Year() const {
    return SplitDate(m_ticks).year;
}
int DateTime::Month() const {
    return SplitDate(m_ticks).month;
}
int DateTime::Day() const {
    return SplitDate(m_ticks).day;
}
int DateTime::DayOfYear() const {
    return SplitDate(m_ticks).dayOfYear + 1;
}

// Day 0 must map to 1, since Sunday is 0, hence the + 1. The enum keyword is needed because the
// method's name hides the type's.
enum DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<enum DayOfWeek>((m_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::Date() const {
    return DateTime(m_ticks - m_ticks % TimeSpan::TicksPerDay, m_kind);
}

DateTime DateTime::AddTicks(int64_t ticks) const {
    int64_t result = 0;
    // The argument can be any 64-bit value, so the sum itself may overflow before it can be
    // compared with the limits.
    if (__builtin_add_overflow(m_ticks, ticks, &result) || result < 0 || result > MaxTicks) {
        throw std::out_of_range("DateTime: the result is out of range");
    }
    return DateTime(result, m_kind);
}

DateTime DateTime::operator-(TimeSpan span) const {
    // INT64_MIN has no positive counterpart, so negating it would overflow.
    if (span.Ticks() == INT64_MIN) {
        throw std::out_of_range("DateTime: the result is out of range");
    }
    return AddTicks(-span.Ticks());
}

DateTime DateTime::AddMilliseconds(double milliseconds) const {
    // NaN fails both limit comparisons below and would reach the integer cast, so it is caught
    // here.
    if (std::isnan(milliseconds)) {
        throw std::out_of_range("DateTime: NaN");
    }
    // The cast further down truncates, so adding a half away from zero rounds to nearest: 1.5
    // becomes 2, -1.5 becomes -2 and 1.4 becomes 1.
    const double millis = milliseconds + (milliseconds >= 0 ? 0.5 : -0.5);
    // A coarse bound that keeps the cast and the multiplication within int64_t; AddTicks makes the
    // exact check against the current value.
    constexpr double limit = static_cast<double>(MaxTicks / TimeSpan::TicksPerMillisecond) + 1;
    if (millis <= -limit || millis >= limit) {
        throw std::out_of_range("DateTime: the result is out of range");
    }
    return AddTicks(static_cast<int64_t>(millis) * TimeSpan::TicksPerMillisecond);
}

DateTime DateTime::AddSeconds(double seconds) const {
    // Anything finer than a millisecond is lost here: 0.0004 s is 0.4 ms and adds nothing.
    return AddMilliseconds(seconds * 1000.0);
}
DateTime DateTime::AddMinutes(double minutes) const {
    return AddMilliseconds(minutes * 60'000.0);
}
DateTime DateTime::AddHours(double hours) const {
    return AddMilliseconds(hours * 3'600'000.0);
}
DateTime DateTime::AddDays(double days) const {
    return AddMilliseconds(days * 86'400'000.0);
}

DateTime DateTime::AddMonths(int months) const {
    // 120,000 months are 10,000 years, more than the whole range, so no valid result is refused
    // and the int sums below can't overflow.
    if (months < -120'000 || months > 120'000) {
        throw std::out_of_range("DateTime: months out of range");
    }
    const DateParts parts = SplitDate(m_ticks);
    // Months counted from January of the current year, 0-based; negative when the result falls in
    // an earlier year.
    const int i = parts.month - 1 + months;
    int year = parts.year;
    int month = 0;
    if (i >= 0) {
        month = i % 12 + 1;
        year += i / 12;
    } else {
        // Division truncates toward zero, so negative counts need their own formulas. January
        // minus one month has i = -1, giving month 12 and year - 1; i = -12 gives month 1 and year
        // - 1; i = -13 gives month 12 and year - 2.
        month = 12 + (i + 1) % 12;
        year += (i - 11) / 12;
    }
    if (year < 1 || year > 9999) {
        throw std::out_of_range("DateTime: the result is out of range");
    }
    const int day = std::min(parts.day, DaysInMonth(year, month));
    return DateTime(DateToTicks(year, month, day) + m_ticks % TimeSpan::TicksPerDay, m_kind);
}

DateTime DateTime::ToUniversalTime() const {
    if (m_kind == DateTimeKind::Utc) {
        return *this;
    }
    // The offset belongs to the UTC instant, which is what we are looking for: guess with the offset at the
    // local reading, then correct once with the offset at the guess (right except inside a DST gap or fold).
    const int64_t localSeconds = FloorDiv(m_ticks, TimeSpan::TicksPerSecond) - UnixEpochSeconds;
    const int64_t guess = localSeconds - LocalOffsetSeconds(localSeconds);
    const int64_t offset = LocalOffsetSeconds(guess);
    // The offset is taken from the full tick value, not from localSeconds, so the fraction of a
    // second survives.
    return DateTime(ClampTicks(m_ticks - offset * TimeSpan::TicksPerSecond), DateTimeKind::Utc);
}

DateTime DateTime::ToLocalTime() const {
    if (m_kind == DateTimeKind::Local) {
        return *this;
    }
    // One lookup is enough here, because the ticks are already read as a UTC instant.
    const int64_t offset = LocalOffsetSeconds(FloorDiv(m_ticks, TimeSpan::TicksPerSecond) - UnixEpochSeconds);
    return DateTime(ClampTicks(m_ticks + offset * TimeSpan::TicksPerSecond), DateTimeKind::Local);
}

std::string DateTime::ToString(std::string_view format) const {
    const DateParts date = SplitDate(m_ticks);
    const int hour = Hour();
    // The callback gets a format letter and its repeat count n, appends the field and returns
    // true, or returns false for a letter it doesn't handle.
    return detail::FormatCustom(format, [&](std::string& out, char c, size_t n) {
        switch (c) {
        case 'y':
            if (n <= 2) {
                // n is the minimum width, padded with zeros: 2005 gives "5" for "y" and "05" for
                // "yy".
                out += fmt::format("{:0{}}", date.year % 100, n);
            } else {
                out += fmt::format("{:0{}}", date.year, n);
            }
            return true;
        case 'M':
            if (n <= 2) {
                out += fmt::format("{:0{}}", date.month, n);
            } else {
                const std::string_view name = MonthNames[date.month - 1];
                // Three letters give the abbreviation, four or more the full name.
                out += n == 3 ? name.substr(0, 3) : name;
            }
            return true;
        case 'd':
            if (n <= 2) {
                out += fmt::format("{:0{}}", date.day, n);
            } else {
                const std::string_view name = DayNames[static_cast<int>(DayOfWeek())];
                out += n == 3 ? name.substr(0, 3) : name;
            }
            return true;
        case 'H':
            detail::AppendShortField(out, hour, n);
            return true;
        case 'h':
            // On the 12-hour clock, hours 0 and 12 both show as 12, and 13 shows as 1.
            detail::AppendShortField(out, hour % 12 == 0 ? 12 : hour % 12, n);
            return true;
        case 'm':
            detail::AppendShortField(out, Minute(), n);
            return true;
        case 's':
            detail::AppendShortField(out, Second(), n);
            return true;
        case 'f':
            // Passes the ticks within the current second, a value below 10,000,000, which is why
            // seven digits hold the full precision.
            detail::AppendFraction(out, static_cast<uint64_t>(m_ticks % TimeSpan::TicksPerSecond), n);
            return true;
        case 't':
            out += n == 1 ? (hour < 12 ? "A" : "P") : (hour < 12 ? "AM" : "PM");
            return true;
        default:
            return false;
        }
    });
}

} // namespace orvel::platform
