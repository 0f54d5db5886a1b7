/*
 * Turns the text fields of a notice row into concrete delivery times. NoticeDeliveryTimes drives
 * the work: ParseNoticeTime reads the starting moment, ParseNoticeTimeSpan the gap between
 * repetitions, and the weekday, day of month and time kind then shift the start before the
 * repetitions are laid out. Parsers report bad text as an empty optional, and out_of_range from
 * the date arithmetic is caught here and turned into the same result.
 */
#include "schema/config/NoticeTable.h"

#include "schema/config/TableDates.h"
#include "schema/config/TableText.h"

#include "platform/core/Log.h"
#include "platform/core/Text.h"

#include <stdexcept>

namespace orvel::schema::config {

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Digits only (no sign, no blanks), as the parts of a time text are written.
std::optional<int64_t> Digits(std::string_view s, size_t maxDigits) {
    // The length limit also keeps the sum below from overflowing, as callers ask for at most 8
    // digits. Empty text fails, which rejects inputs such as "5::30".
    if (s.empty() || s.size() > maxDigits) {
        return std::nullopt;
    }
    int64_t value = 0;
    for (char c : s) {
        if (c < '0' || c > '9') {
            return std::nullopt;
        }
        value = value * 10 + (c - '0');
    }
    return value;
}

// "H:mm[:ss]" and an optional " AM" / " PM": seconds since midnight.
std::optional<int64_t> TimeOfDay(std::string_view text) {
    int ampm = 0; // 1 AM, 2 PM
    if (text.size() > 2) {
        const std::string_view tail = text.substr(text.size() - 2);
        if (tail == "AM" || tail == "am" || tail == "PM" || tail == "pm") {
            ampm = tail[0] == 'A' || tail[0] == 'a' ? 1 : 2;
            // Trimming again removes the blank before the suffix, so "9:30PM" and "9:30 PM" read
            // alike.
            text = platform::Trim(text.substr(0, text.size() - 2), " \t");
        }
    }
    const std::vector<std::string_view> parts = SplitKeepEmpty(text, ':');
    if (parts.size() < 2 || parts.size() > 3) {
        return std::nullopt;
    }
    const auto h = Digits(parts[0], 2);
    const auto m = Digits(parts[1], 2);
    const auto s = parts.size() == 3 ? Digits(parts[2], 2) : std::optional<int64_t>(0);
    if (!h || !m || !s || *m > 59 || *s > 59) {
        return std::nullopt;
    }
    int64_t hour = *h;
    if (ampm != 0) {
        if (hour < 1 || hour > 12) {
            return std::nullopt;
        }
        // The remainder turns 12 into 0 first: 12 AM is hour 0, 12 PM is hour 12 and 3 PM is hour
        // 15.
        hour = hour % 12 + (ampm == 2 ? 12 : 0);
    } else if (hour > 23) {
        return std::nullopt;
    }
    return hour * 3600 + *m * 60 + *s;
}

} // namespace

const cfg::NoticeConfig* FindNotice(const cfg::PBNoticeConfigs& table, int32_t id) {
    for (const cfg::NoticeConfig& row : table.notices()) {
        if (row.id() == id) {
            return &row;
        }
    }
    return nullptr;
}

bool NoticeHasOwnSchedule(const cfg::NoticeConfig& row) {
    return row.id() != kLivesFullNoticeId && !row.notify_time().empty();
}

std::optional<TimeSpan> ParseNoticeTimeSpan(std::string_view text) {
    text = platform::Trim(text, " \t");
    bool negative = false;
    if (!text.empty() && text.front() == '-') {
        negative = true;
        text.remove_prefix(1);
    }
    int64_t days = 0;
    const size_t colon = text.find(':');
    // Without a colon the text is a whole number of days, so "7" means seven days, not seven
    // seconds or hours.
    if (colon == std::string_view::npos) {
        const auto d = Digits(text, 8);
        // The largest count of whole days whose ticks still fit in a signed 64-bit number.
        if (!d || *d > 10'675'199) {
            return std::nullopt;
        }
        days = *d;
        const int64_t ticks = days * TimeSpan::TicksPerDay;
        return TimeSpan(negative ? -ticks : ticks);
    }
    // Only a dot before the first colon separates days, as in "1.02:03:04"; a later dot belongs to
    // the fraction of a second.
    const size_t dot = text.substr(0, colon).find('.');
    if (dot != std::string_view::npos) {
        const auto d = Digits(text.substr(0, dot), 8);
        // One day less than in the branch above, which leaves room for the time of day to be added
        // without overflow.
        if (!d || *d > 10'675'198) {
            return std::nullopt;
        }
        days = *d;
        text.remove_prefix(dot + 1);
    }
    std::string_view fraction;
    const size_t lastColon = text.rfind(':');
    // Searching from the last colon finds the dot that follows the seconds. A fraction needs all
    // three parts, so "1:30.5" is refused below.
    const size_t fractionDot = text.find('.', lastColon);
    if (fractionDot != std::string_view::npos) {
        fraction = text.substr(fractionDot + 1);
        text = text.substr(0, fractionDot);
    }
    const std::vector<std::string_view> parts = SplitKeepEmpty(text, ':');
    if (parts.size() < 2 || parts.size() > 3 || (parts.size() == 2 && !fraction.empty())) {
        return std::nullopt;
    }
    const auto h = Digits(parts[0], 2);
    const auto m = Digits(parts[1], 2);
    const auto s = parts.size() == 3 ? Digits(parts[2], 2) : std::optional<int64_t>(0);
    if (!h || !m || !s || *h > 23 || *m > 59 || *s > 59) {
        return std::nullopt;
    }
    int64_t fractionTicks = 0;
    if (!fraction.empty()) {
        const auto f = Digits(fraction, 7);
        if (!f) {
            return std::nullopt;
        }
        fractionTicks = *f;
        // Pads to seven digits, because a tick is a ten-millionth of a second: ".5" becomes
        // 5000000 ticks, half a second.
        for (size_t i = fraction.size(); i < 7; ++i) {
            fractionTicks *= 10;
        }
    }
    const int64_t ticks = days * TimeSpan::TicksPerDay + *h * TimeSpan::TicksPerHour + *m * TimeSpan::TicksPerMinute +
                          *s * TimeSpan::TicksPerSecond + fractionTicks;
    // The sign covers the whole span, so "-1.12:00:00" is minus 36 hours, not minus one day plus
    // twelve hours.
    return TimeSpan(negative ? -ticks : ticks);
}

std::optional<DateTime> ParseNoticeTime(std::string_view text, DateTime today) {
    text = platform::Trim(text, " \t");
    // A bare time is tried first and lands on today's date. A text with a date fails there, since
    // its first part is longer than two digits, and goes on to the date parser.
    if (const auto seconds = TimeOfDay(text)) {
        return DateTime(today.Date().Ticks() + *seconds * TimeSpan::TicksPerSecond);
    }
    const std::optional<int64_t> unix = ParseTableDateTime(text);
    if (!unix) {
        return std::nullopt;
    }
    try {
        return DateTime::SpecifyKind(DateTime::FromUnixSeconds(*unix), DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

std::optional<std::vector<DateTime>> NoticeDeliveryTimes(const cfg::NoticeConfig& row, DateTime nowLocal) {
    std::vector<DateTime> times;
    // An empty list means there is nothing to deliver, while an empty optional means the row is
    // faulty. The texts are not parsed in this case, so nothing is logged for them.
    if (row.repeated() <= 0) {
        return times;
    }
    const std::optional<DateTime> parsed = ParseNoticeTime(row.notify_time(), nowLocal);
    if (!parsed) {
        platform::log::Warning("[Notice] {}: notify_time \"{}\" is not a date or time", row.id(), row.notify_time());
        return std::nullopt;
    }
    // Stays zero when the row gives no interval, and then all repetitions share one moment.
    std::optional<TimeSpan> interval = TimeSpan::Zero();
    if (!row.time_interval().empty()) {
        interval = ParseNoticeTimeSpan(row.time_interval());
        if (!interval) {
            platform::log::Warning("[Notice] {}: time_interval \"{}\" is not a time span", row.id(),
                                   row.time_interval());
            return std::nullopt;
        }
    }
    try {
        DateTime base = *parsed;
        if (row.day_of_week() >= 0) {
            const int weekday = static_cast<int>(base.DayOfWeek());
            // Moves forward 0 to 6 days. From weekday 3 to weekday 1 it is (1 - 3 + 7) % 7 = 5
            // days; adding 7 keeps the remainder from going negative, and a matching weekday stays
            // put.
            base = base.AddDays(static_cast<double>((static_cast<int64_t>(row.day_of_week()) - weekday + 7) % 7));
        }
        if (row.day_of_month() > 0 && row.day_of_month() != base.Day()) {
            base = DateTime(base.Year(), base.Month(), row.day_of_month(), base.Hour(), base.Minute(), base.Second())
                       .AddMonths(1);
        }
        // Conversion to local time comes after the date shifts, so weekday and day of month are
        // judged in the row's own time kind.
        const DateTime local = row.date_time_kind() == 0 ? DateTime::SpecifyKind(base, DateTimeKind::Local)
                                                         : DateTime::SpecifyKind(base, DateTimeKind::Utc).ToLocalTime();
        times.reserve(static_cast<size_t>(row.repeated()));
        for (int32_t i = 0; i < row.repeated(); ++i) {
            int64_t offset = 0;
            // Repetition 0 has offset 0 and is the start itself. Each offset is multiplied from
            // the start, and an overflow is thrown so that it ends in the same handler as a date
            // outside the calendar.
            if (__builtin_mul_overflow(interval->Ticks(), static_cast<int64_t>(i), &offset)) {
                throw std::out_of_range("repetition past the calendar");
            }
            times.push_back(local.AddTicks(offset));
        }
    } catch (const std::out_of_range& e) {
        platform::log::Warning("[Notice] {}: no such date ({})", row.id(), e.what());
        // One impossible repetition discards the whole list, so a caller does not receive a
        // partial schedule.
        return std::nullopt;
    }
    return times;
}

std::optional<DateTime> ServerNoticeTime(int64_t stime) {
    try {
        // The kind is set to Unspecified, as in ParseNoticeTime, so the value itself does not say
        // which zone it belongs to.
        return DateTime::SpecifyKind(DateTime::FromUnixSeconds(stime), DateTimeKind::Unspecified);
    } catch (const std::out_of_range&) {
        return std::nullopt;
    }
}

} // namespace orvel::schema::config
