/*
 * Gives the program its time, real or simulated, and shifts the real wall clock by a per-run
 * offset. ReadRunClockOffset fetches the text of ORVEL_CLOCK, ParseRunClockSetting turns it into
 * seconds, and RunClockOffsetSeconds keeps the result for the life of the process. RealClock adds
 * it to UtcNow but not to RealSeconds, so measured durations are untouched. ManualClock ignores it
 * and moves both of its times together, except through SetUtcNow.
 */
#include "platform/core/Clock.h"
#include "platform/core/CompilerWarnings.h"

#include "platform/core/Check.h"
#include "platform/core/Log.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>

namespace orvel::platform {

namespace {

int64_t WallUnixSeconds() {
    return std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch())
        .count();
}

// Reads `count` digits at `at` into `value`.
bool ReadDigits(std::string_view text, size_t at, size_t count, int& value) {
    if (at + count > text.size()) {
        return false;
    }
    const auto [end, error] = std::from_chars(text.data() + at, text.data() + at + count, value);
    // from_chars stops at the first character it cannot use, so "5:" read as two digits ends one
    // short and is refused.
    return error == std::errc() && end == text.data() + at + count;
}

// "YYYY-MM-DDTHH:MM:SS" followed by "Z" or "+HH:MM" / "-HH:MM", in Unix seconds.
std::optional<int64_t> ParseInstant(std::string_view text) {
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    // 20 is the 19 characters of date and time plus at least one of zone; testing it first makes
    // the fixed indexes valid.
    if (text.size() < 20 || text[4] != '-' || text[7] != '-' || (text[10] != 'T' && text[10] != ' ') ||
        text[13] != ':' || text[16] != ':' || !ReadDigits(text, 0, 4, year) || !ReadDigits(text, 5, 2, month) ||
        !ReadDigits(text, 8, 2, day) || !ReadDigits(text, 11, 2, hour) || !ReadDigits(text, 14, 2, minute) ||
        !ReadDigits(text, 17, 2, second)) {
        return std::nullopt;
    }
    int64_t zoneSeconds = 0;
    const std::string_view zone = text.substr(19);
    if (zone != "Z") {
        int zoneHours = 0, zoneMinutes = 0;
        if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' ||
            !ReadDigits(zone, 1, 2, zoneHours) || !ReadDigits(zone, 4, 2, zoneMinutes) || zoneHours > 14 ||
            zoneMinutes > 59) {
            return std::nullopt;
        }
        // +05:30 gives 5 * 3600 + 30 * 60 = 19800. It is subtracted at the end, since 12:00 at
        // +05:30 is 06:30 UTC.
        zoneSeconds = (zone[0] == '+' ? 1 : -1) * (int64_t{zoneHours} * 3600 + zoneMinutes * 60);
    }
    if (year < 1 || month < 1 || month > 12 || day < 1 || day > DateTime::DaysInMonth(year, month) || hour > 23 ||
        minute > 59 || second > 59) {
        return std::nullopt;
    }
    const DateTime at(year, month, day, hour, minute, second, DateTimeKind::Utc);
    return at.Ticks() / TimeSpan::TicksPerSecond - DateTime::UnixEpochSeconds - zoneSeconds;
}

int64_t ReadRunClockOffset() {
    const char* value = std::getenv("ORVEL_CLOCK");
    if (value == nullptr || *value == '\0') {
        return 0;
    }
    const std::string_view setting(value);
    const std::optional<int64_t> offset = ParseRunClockSetting(setting, WallUnixSeconds());
    if (!offset) {
        log::Error("[Clock] ORVEL_CLOCK \"{}\" is neither +S, -S nor an instant like 2027-03-05T07:59:59Z: the wall "
                   "clock is used",
                   setting.substr(0, 64));
        return 0;
    }
    // An instant is pinned as an offset: if the wall clock reads 1000 and the instant is 1060, the
    // variable becomes "+60". The plus is added because ParseRunClockSetting takes a number only
    // with a sign. A setting already in that form needs no rewriting.
    if (setting.front() != '+' && setting.front() != '-') {
        // Programs this one starts read the same clock, not their own start.
        ORVEL_GCC12_STRING_COPY_BEGIN
        const std::string pinned = (*offset < 0 ? "" : "+") + std::to_string(*offset);
        ORVEL_WARNINGS_END
        ::setenv("ORVEL_CLOCK", pinned.c_str(), 1);
    }
    if (*offset != 0) {
        log::Info("[Clock] the run's clock is {} s {} the wall clock", *offset < 0 ? -*offset : *offset,
                  *offset < 0 ? "behind" : "ahead of");
    }
    return *offset;
}

} // namespace

std::optional<int64_t> ParseRunClockSetting(std::string_view setting, int64_t wallUnixSeconds) {
    if (setting.empty()) {
        return 0;
    }
    if (setting.front() == '+' || setting.front() == '-') {
        int64_t seconds = 0;
        // from_chars refuses a leading plus, so parsing starts after the sign, which is applied
        // below. The whole text must be used up: "+90" gives 90, "+90s" gives nullopt.
        const auto [end, error] = std::from_chars(setting.data() + 1, setting.data() + setting.size(), seconds);
        if (error != std::errc() || end != setting.data() + setting.size() || setting.size() == 1) {
            return std::nullopt;
        }
        return setting.front() == '-' ? -seconds : seconds;
    }
    const std::optional<int64_t> instant = ParseInstant(setting);
    if (!instant) {
        return std::nullopt;
    }
    return *instant - wallUnixSeconds;
}

int64_t RunClockOffsetSeconds() {
    // Initialised on the first call, once even with several threads. Later changes to ORVEL_CLOCK
    // have no effect on this process's offset.
    static const int64_t offset = ReadRunClockOffset();
    return offset;
}

int64_t RunClockUnixSeconds() {
    return WallUnixSeconds() + RunClockOffsetSeconds();
}

RealClock::RealClock() : m_origin(std::chrono::steady_clock::now()) {}

DateTime RealClock::UtcNow() const {
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    // A tick is 100 ns: 1.5 s is 1500000000 ns, or 15000000 ticks. UnixEpochTicks then moves the
    // count from 1970 to DateTime's own origin.
    const int64_t ticks = std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count() / 100 +
                          RunClockOffsetSeconds() * TimeSpan::TicksPerSecond;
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
    // Zero or less is dropped here so that it stays a no-op; AdvanceSeconds would log a negative
    // value as an error.
    if (seconds > 0) {
        AdvanceSeconds(seconds);
    }
}

void ManualClock::Advance(TimeSpan span) {
    // A refused span returns before either clock moves, so the two stay in step.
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
