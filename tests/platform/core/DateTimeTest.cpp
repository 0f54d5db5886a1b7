/*
 * Pins down the arithmetic, conversions and text of DateTime and TimeSpan, and the clocks that
 * hand those values out. Times are counted in ticks of 100 nanoseconds, from the start of year 1
 * for a DateTime. Most tests run tables of fixed inputs and expected results, chosen at the edges:
 * leap years, the epoch, both ends of the range. Tests that depend on a time zone set one
 * themselves, and those that read the machine's clock allow a few seconds of slack.
 */
#include "platform/core/DateTime.h"
#include "platform/core/Clock.h"
#include "platform/core/TimeSpan.h"
#include "support/ScopedTimeZone.h"

#include <gtest/gtest.h>

#include <fmt/format.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace orvel::platform {
namespace {

using test::ScopedTimeZone;

TEST(DateTime, CalendarPartsAndUnixSeconds) {
    struct Case {
        int year, month, day, hour, minute, second;
        int64_t ticks;
        int64_t unixSeconds;
        DayOfWeek dayOfWeek;
        int dayOfYear;
    };
    // Ticks and Unix seconds in a row are tied together: ticks / 10,000,000 - 62,135,596,800 gives
    // the seconds. For 1970 that is 62,135,596,800 - 62,135,596,800 = 0, and the row before it is
    // one second less, -1. The 2038 row is one past what a signed 32-bit count can hold.
    const Case cases[] = {
        {1, 1, 1, 0, 0, 0, 0, -62'135'596'800, DayOfWeek::Monday, 1},
        {1969, 12, 31, 23, 59, 59, 621'355'967'990'000'000, -1, DayOfWeek::Wednesday, 365},
        {1970, 1, 1, 0, 0, 0, 621'355'968'000'000'000, 0, DayOfWeek::Thursday, 1},
        {1900, 3, 1, 0, 0, 0, 599'317'056'000'000'000, -2'203'891'200, DayOfWeek::Thursday, 60}, // 1900: no leap
        {2000, 2, 29, 12, 0, 0, 630'874'224'000'000'000, 951'825'600, DayOfWeek::Tuesday, 60},   // 2000: leap
        {2024, 12, 31, 23, 59, 59, 638'712'863'990'000'000, 1'735'689'599, DayOfWeek::Tuesday, 366},
        {2038, 1, 19, 3, 14, 8, 642'830'804'480'000'000, 2'147'483'648, DayOfWeek::Tuesday, 19},
        {9999, 12, 31, 23, 59, 59, 3'155'378'975'990'000'000, 253'402'300'799, DayOfWeek::Friday, 365},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(fmt::format("{}-{}-{} {}:{}:{}", c.year, c.month, c.day, c.hour, c.minute, c.second));
        const DateTime value(c.year, c.month, c.day, c.hour, c.minute, c.second, DateTimeKind::Utc);
        EXPECT_EQ(value.Ticks(), c.ticks);
        EXPECT_EQ(value.ToUnixSeconds(), c.unixSeconds);
        EXPECT_EQ(DateTime::FromUnixSeconds(c.unixSeconds).Ticks(), c.ticks);
        EXPECT_EQ(DateTime::FromUnixSeconds(c.unixSeconds).Kind(), DateTimeKind::Utc);
        // Made from ticks alone, so the parts below are worked out again from the number and not
        // remembered from the constructor.
        const DateTime back(c.ticks);
        EXPECT_EQ(back.Year(), c.year);
        EXPECT_EQ(back.Month(), c.month);
        EXPECT_EQ(back.Day(), c.day);
        EXPECT_EQ(back.Hour(), c.hour);
        EXPECT_EQ(back.Minute(), c.minute);
        EXPECT_EQ(back.Second(), c.second);
        EXPECT_EQ(back.DayOfWeek(), c.dayOfWeek);
        // Day 60 falls on different dates: in 1900 it is 1 March (31 + 28 + 1), in 2000 it is 29
        // February (31 + 29).
        EXPECT_EQ(back.DayOfYear(), c.dayOfYear);
    }
}

TEST(DateTime, UnixSecondsOfAFractionalMomentBeforeNineteenSeventyRoundDown) {
    // Half a second before the epoch is second -1, as whole UTC seconds minus the epoch give.
    const DateTime value(DateTime::UnixEpochTicks - 5'000'000, DateTimeKind::Utc);
    // 5,000,000 ticks are half a second. Dividing with truncation toward zero would give 0, the
    // same second as the epoch itself.
    EXPECT_EQ(value.ToUnixSeconds(), -1);
}

TEST(DateTime, LeapYearsAndMonthLengths) {
    struct Case {
        int year;
        bool leap;
        int february;
    };
    // Years divisible by 100 are leap years only when 400 divides them too, hence 1600 and 2000
    // but not 1700, 1900 or 2100.
    for (const Case& c : {Case{1600, true, 29}, Case{1700, false, 28}, Case{1900, false, 28}, Case{2000, true, 29},
                          Case{2023, false, 28}, Case{2024, true, 29}, Case{2100, false, 28}}) {
        EXPECT_EQ(DateTime::IsLeapYear(c.year), c.leap) << c.year;
        EXPECT_EQ(DateTime::DaysInMonth(c.year, 2), c.february) << c.year;
    }
    EXPECT_THROW(DateTime(2023, 2, 29), std::out_of_range);
    EXPECT_NO_THROW(DateTime(2024, 2, 29));
    EXPECT_THROW(DateTime(0, 1, 1), std::out_of_range);
    EXPECT_THROW(DateTime(2024, 13, 1), std::out_of_range);
    // Hour 24 is refused and not carried over into the next day.
    EXPECT_THROW(DateTime(2024, 1, 1, 24, 0, 0), std::out_of_range);
    EXPECT_THROW(DateTime(-1), std::out_of_range);
    // MaxTicks itself is the last value allowed, and one more throws, as does one below zero.
    EXPECT_THROW(DateTime(DateTime::MaxTicks + 1), std::out_of_range);
}

TEST(DateTime, ArithmeticKeepsKindAndClampsMonths) {
    // The 31st is chosen because shorter months have no such day. One month on gives 29 February
    // 2024, thirteen give 28 February 2025 and two back give 30 November 2023, each keeping 10:30.
    const DateTime start(2024, 1, 31, 10, 30, 0, DateTimeKind::Local);
    EXPECT_EQ(start.AddMonths(1), DateTime(2024, 2, 29, 10, 30, 0));
    EXPECT_EQ(start.AddMonths(13), DateTime(2025, 2, 28, 10, 30, 0));
    EXPECT_EQ(start.AddMonths(-2), DateTime(2023, 11, 30, 10, 30, 0));
    EXPECT_EQ(DateTime(2024, 2, 29).AddYears(1), DateTime(2025, 2, 28));
    EXPECT_EQ(start.AddMonths(1).Kind(), DateTimeKind::Local);
    // A day and a half is 36 hours: 31 January 10:30 becomes 1 February 22:30.
    EXPECT_EQ(start.AddDays(1.5), DateTime(2024, 2, 1, 22, 30, 0));
    EXPECT_EQ(start.AddSeconds(-90), DateTime(2024, 1, 31, 10, 28, 30));
    // Fractions round to the millisecond: 0.0004 s is nothing, 0.0005 s is one millisecond.
    EXPECT_EQ(start.AddSeconds(0.0004).Ticks(), start.Ticks());
    EXPECT_EQ(start.AddSeconds(0.0005).Ticks(), start.Ticks() + TimeSpan::TicksPerMillisecond);
    EXPECT_EQ(start + TimeSpan::FromHours(14), DateTime(2024, 2, 1, 0, 30, 0));
    EXPECT_EQ((DateTime(2024, 3, 1) - DateTime(2024, 2, 1)).TotalDays(), 29.0);
    EXPECT_EQ(start.Date(), DateTime(2024, 1, 31));
    EXPECT_EQ(start.TimeOfDay(), TimeSpan(10, 30, 0));
    EXPECT_THROW(DateTime::MaxValue().AddTicks(1), std::out_of_range);
    EXPECT_THROW(DateTime::MinValue().AddSeconds(-1), std::out_of_range);
    // Clamping applies to the day alone. A month past December 9999 has no valid year, so this
    // throws.
    EXPECT_THROW(DateTime(9999, 12, 1).AddMonths(1), std::out_of_range);
}

TEST(DateTime, ComparisonsIgnoreKind) {
    const DateTime utc(2024, 5, 1, 0, 0, 0, DateTimeKind::Utc);
    const DateTime local(2024, 5, 1, 0, 0, 0, DateTimeKind::Local);
    // Equality looks at ticks alone, so a test that cares about the kind has to compare Kind()
    // separately, as others here do.
    EXPECT_EQ(utc, local);
    EXPECT_LT(utc, utc.AddTicks(1));
    EXPECT_GT(utc, DateTime(2024, 4, 30));
}

TEST(DateTime, LocalConversionsFollowTheZoneAtThatInstant) {
    // A POSIX zone rule: five hours behind UTC, with summer time from the second Sunday of March
    // to the first Sunday of November. It is set before any conversion runs, so the results do not
    // depend on the machine's own zone.
    ScopedTimeZone zone("EST5EDT,M3.2.0,M11.1.0"); // New York rules
    struct Case {
        DateTime utc;
        DateTime local;
    };
    const Case cases[] = {
        {DateTime(2024, 1, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 1, 15, 7, 0, 0)},   // winter, -5
        {DateTime(2024, 7, 15, 12, 0, 0, DateTimeKind::Utc), DateTime(2024, 7, 15, 8, 0, 0)},   // summer, -4
        {DateTime(1969, 12, 31, 3, 0, 0, DateTimeKind::Utc), DateTime(1969, 12, 30, 22, 0, 0)}, // before 1970
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.utc.ToString());
        const DateTime local = c.utc.ToLocalTime();
        EXPECT_EQ(local.Kind(), DateTimeKind::Local);
        EXPECT_EQ(local.ToString(), c.local.ToString());
        // The way back must undo the offset that applied at that instant: 5 hours for the January
        // row, 4 for the July one.
        const DateTime back = local.ToUniversalTime();
        EXPECT_EQ(back.Kind(), DateTimeKind::Utc);
        EXPECT_EQ(back.ToString(), c.utc.ToString());
        // Unix seconds of a local value are those of the instant.
        EXPECT_EQ(local.ToUnixSeconds(), c.utc.ToUnixSeconds());
    }
    // Unspecified counts as local one way and as UTC the other, as C# does.
    EXPECT_EQ(DateTime(2024, 1, 15, 7, 0, 0).ToUniversalTime().Hour(), 12);
    EXPECT_EQ(DateTime(2024, 1, 15, 12, 0, 0).ToLocalTime().Hour(), 7);
    // Conversions never leave the representable range.
    EXPECT_EQ(DateTime::MinValue().ToLocalTime().Ticks(), 0);
    EXPECT_EQ(DateTime::SpecifyKind(DateTime::MaxValue(), DateTimeKind::Local).ToUniversalTime().Ticks(),
              DateTime::MaxTicks);
}

TEST(DateTime, CustomFormats) {
    const DateTime value(2024, 3, 7, 15, 4, 5, 123, DateTimeKind::Utc);
    struct Case {
        const char* format;
        const char* expected;
    };
    // Text in quotes or after a backslash is copied as it stands, so the H after 'at' is the hour
    // and the escaped h is a letter. Six f's write 123 ms as 123000.
    for (const Case& c : {
             Case{"yyyy-MM-dd HH:mm:ss", "2024-03-07 15:04:05"},
             Case{"M/d/yyyy HH:mm:ss", "3/7/2024 15:04:05"},
             Case{"MM/dd/yyyy hh:mm:ss tt", "03/07/2024 03:04:05 PM"},
             Case{"yyMMddHHmmssffffff", "240307150405123000"},
             Case{"ddd, d MMM yyyy", "Thu, 7 Mar 2024"},
             Case{"dddd MMMM", "Thursday March"},
             Case{"'at' H\\h", "at 15h"},
         }) {
        EXPECT_EQ(value.ToString(c.format), c.expected) << c.format;
    }
    // On the 12-hour clock hour 0 is written as 12, and a single t gives just the first letter of
    // AM.
    EXPECT_EQ(DateTime(2024, 1, 1, 0, 5, 0).ToString("h:mm t"), "12:05 A");
    // Year 5 shows the padding: four digits, two digits, then none.
    EXPECT_EQ(DateTime(5, 1, 1).ToString("yyyy yy y"), "0005 05 5");
}

// Factories round to whole milliseconds, with halves going away from zero. 1.0005 s is 1000.5 ms,
// which becomes 1001 ms or 10,010,000 ticks, and the negative value mirrors it.
TEST(TimeSpan, FactoriesRoundToMillisecondsAndComponentsTruncate) {
    EXPECT_EQ(TimeSpan::FromSeconds(1.0004).Ticks(), 10'000'000);
    EXPECT_EQ(TimeSpan::FromSeconds(1.0005).Ticks(), 10'010'000);
    EXPECT_EQ(TimeSpan::FromSeconds(-1.0005).Ticks(), -10'010'000);
    EXPECT_EQ(TimeSpan::FromDays(1.5), TimeSpan(1, 12, 0, 0));
    EXPECT_EQ(TimeSpan::FromMinutes(90), TimeSpan(1, 30, 0));
    EXPECT_EQ(TimeSpan::FromMilliseconds(0.4).Ticks(), 0);
    // A value too large for the tick count and one that is not a number fail with different
    // exception types, so callers can tell them apart.
    EXPECT_THROW(TimeSpan::FromDays(1e20), std::overflow_error);
    EXPECT_THROW(TimeSpan::FromSeconds(std::nan("")), std::invalid_argument);

    const TimeSpan span(-1, -2, -3, -4, -5); // all parts negative
    EXPECT_EQ(span.Days(), -1);
    EXPECT_EQ(span.Hours(), -2);
    EXPECT_EQ(span.Minutes(), -3);
    EXPECT_EQ(span.Seconds(), -4);
    EXPECT_EQ(span.Milliseconds(), -5);
    EXPECT_DOUBLE_EQ(TimeSpan(0, 1, 30, 0).TotalHours(), 1.5);
    EXPECT_DOUBLE_EQ(TimeSpan(-15'000'000).TotalSeconds(), -1.5);
    // -1.5 s has a seconds part of -1. Rounding down would give -2.
    EXPECT_EQ(TimeSpan(-15'000'000).Seconds(), -1); // toward zero
    EXPECT_EQ(TimeSpan(-5).Duration(), TimeSpan(5));
    EXPECT_THROW(TimeSpan::MaxValue() + TimeSpan(1), std::overflow_error);
    // The smallest 64-bit value has no positive counterpart, so negating it must throw.
    EXPECT_THROW(-TimeSpan::MinValue(), std::overflow_error);
}

TEST(TimeSpan, Text) {
    EXPECT_EQ(TimeSpan(0).ToString(), "00:00:00");
    // The fraction is written with seven digits, one per tick place, so 5 ms reads 0050000. The
    // first check shows that it is left out when it is zero.
    EXPECT_EQ(TimeSpan(1, 2, 3, 4, 5).ToString(), "1.02:03:04.0050000");
    EXPECT_EQ(TimeSpan(-1, -2, -3).ToString(), "-01:02:03");
    // The magnitude of this value does not fit a signed 64-bit count, so the text cannot be made
    // by negating it first.
    EXPECT_EQ(TimeSpan::MinValue().ToString(), "-10675199.02:48:05.4775808");
    EXPECT_EQ(TimeSpan(0, 5, 7, 9).ToString("hh:mm:ss"), "05:07:09");
    // Unlike the default text, h, m and s used singly are not padded, and ff keeps two digits of
    // the 250 ms.
    EXPECT_EQ(TimeSpan(2, 5, 7, 9, 250).ToString("d\\.h\\:m\\:s\\.ff"), "2.5:7:9.25");
    // Components are taken as magnitudes.
    EXPECT_EQ(TimeSpan(0, -5, -7, -9).ToString("hh:mm:ss"), "05:07:09");
}

TEST(Clock, ManualClockMovesOnlyWhenTold) {
    // Takes a wall time and a separate count of real seconds, here starting at 100. Advancing by
    // 2.5 s moves both, to 08:00:02.5 and 102.5.
    ManualClock clock(DateTime(2024, 6, 1, 8, 0, 0, DateTimeKind::Utc), 100.0);
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 6, 1, 8, 0, 0));
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    clock.Advance(TimeSpan::FromSeconds(2.5));
    EXPECT_EQ(clock.UtcNow(), DateTime(2024, 6, 1, 8, 0, 2, 500, DateTimeKind::Utc));
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 102.5);
    clock.SleepFor(0.5);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 103.0);
    // A device clock change moves the wall clock only.
    clock.SetUtcNow(DateTime(2020, 1, 1));
    EXPECT_EQ(clock.UtcNow().Year(), 2020);
    // The time given above carries no UTC kind, yet the clock still reports UTC.
    EXPECT_EQ(clock.UtcNow().Kind(), DateTimeKind::Utc);
    EXPECT_DOUBLE_EQ(clock.RealSeconds(), 103.0);
}

TEST(Clock, RealClockReadsTheMachineMovedByTheRunClock) {
    RealClock clock;
    // The expected time includes the run clock's offset, so the test also holds when the run is
    // shifted. The 5 seconds of tolerance below cover the time between the two readings.
    const std::time_t now = std::time(nullptr) + RunClockOffsetSeconds();
    EXPECT_NEAR(static_cast<double>(clock.UtcNow().ToUnixSeconds()), static_cast<double>(now), 5.0);
    EXPECT_NEAR(static_cast<double>(RunClockUnixSeconds()), static_cast<double>(now), 5.0);
    const double a = clock.RealSeconds();
    // Real seconds may stand still between two calls but must not go back.
    EXPECT_GE(clock.RealSeconds(), a);
}

TEST(Clock, TheRunClockSettingReadsOffsetsAndInstants) {
    constexpr int64_t kWall = 1'798'761'600; // 2027-01-01 00:00:00 UTC
    struct Case {
        std::string_view setting;
        std::optional<int64_t> offset;
    };
    // A signed number is the offset itself, and a date is turned into its distance from kWall. 5
    // January 08:00 is 4 days and 8 hours on, or 374,400 seconds. A zone offset is taken out
    // first: 05:30 at +05:30 is midnight UTC, so the result is 0.
    const Case cases[] = {
        {"", 0},
        {"+86400", 86400},
        {"-3600", -3600},
        {"+0", 0},
        {"2027-01-01T00:00:00Z", 0},
        {"2027-01-05T08:00:00Z", 4 * 86400 + 8 * 3600},
        {"2026-12-31T23:59:59Z", -1},
        {"2028-02-29T12:00:00Z", (365 + 31 + 28) * int64_t{86400} + 12 * 3600},
        {"2027-01-01 05:30:00+05:30", 0},
        {"2026-12-31T19:00:00-05:00", 0},
        {"2027-02-29T00:00:00Z", std::nullopt},
        {"2027-01-01T24:00:00Z", std::nullopt},
        {"2027-01-01T00:00:00", std::nullopt},
        {"2027-01-01T00:00:00+5:30", std::nullopt},
        {"tomorrow", std::nullopt},
        {"+", std::nullopt},
        {"+5x", std::nullopt},
        {"86400", std::nullopt},
    };
    for (const Case& c : cases) {
        // nullopt means the setting was refused, which differs from an offset of 0 as given by the
        // empty setting. A number without a sign, a date without a zone and a day that does not
        // exist are all refused.
        EXPECT_EQ(ParseRunClockSetting(c.setting, kWall), c.offset) << c.setting;
    }
}

} // namespace
} // namespace orvel::platform
