/*
 * Turns the text and number columns of a notice row into a list of delivery times.
 * NoticeDeliveryTimes parses the first time and the interval, then applies weekday, day of the
 * month and time kind in that order, each step working on the date the one before left. Unreadable
 * text gives nothing, while a row without repetitions gives an empty list.
 */
#include "profile/notifications/NoticeSchedule.h"

#include "schema/config/TableDates.h"

#include <charconv>

namespace orvel::profile::notifications {

namespace {

using platform::DateTime;
using platform::DateTimeKind;
using platform::TimeSpan;

// Whole numbers separated by `separator`: "20:00:05" -> {20, 0, 5}; nothing when a part is not a number.
std::optional<std::vector<int>> Numbers(std::string_view text, char separator) {
    std::vector<int> parts;
    while (true) {
        const size_t end = text.find(separator);
        const std::string_view part = text.substr(0, end);
        int value = 0;
        const auto [at, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        // from_chars stops at the first character it can't use and accepts a minus sign, so "5x"
        // is caught by the end check and "-5" by the sign check.
        if (part.empty() || error != std::errc() || at != part.data() + part.size() || value < 0) {
            return std::nullopt;
        }
        parts.push_back(value);
        if (end == std::string_view::npos) {
            return parts;
        }
        text.remove_prefix(end + 1);
    }
}

} // namespace

std::optional<DateTime> ParseNoticeTime(std::string_view text, DateTime today) {
    // A full date also contains colons, but its first part, such as "7/1/2026 20", is no number,
    // so it falls through to the date parser. "25:00" does split into numbers and is refused
    // without that second try.
    if (const auto parts = Numbers(text, ':'); parts && (parts->size() == 2 || parts->size() == 3)) {
        const int hour = (*parts)[0];
        const int minute = (*parts)[1];
        const int second = parts->size() == 3 ? (*parts)[2] : 0;
        if (hour > 23 || minute > 59 || second > 59) {
            return std::nullopt;
        }
        return DateTime(today.Year(), today.Month(), today.Day(), hour, minute, second);
    }
    const std::optional<int64_t> unix = schema::config::ParseTableDateTime(text);
    if (!unix) {
        return std::nullopt;
    }
    return DateTime((*unix + DateTime::UnixEpochSeconds) * TimeSpan::TicksPerSecond);
}

std::optional<TimeSpan> ParseNoticeInterval(std::string_view text) {
    if (text.empty()) {
        return TimeSpan{};
    }
    int days = 0;
    // Only a dot before the first colon separates days: "1.12:30" is one day, 12 hours and 30
    // minutes.
    if (const size_t dot = text.find('.'); dot != std::string_view::npos && dot < text.find(':')) {
        const auto day = Numbers(text.substr(0, dot), ':');
        if (!day || day->size() != 1) {
            return std::nullopt;
        }
        days = (*day)[0];
        text.remove_prefix(dot + 1);
    }
    // Hours end at 23, so "36:00" is refused and has to be written "1.12:00".
    const auto parts = Numbers(text, ':');
    if (!parts || parts->size() < 2 || parts->size() > 3 || (*parts)[0] > 23 || (*parts)[1] > 59 ||
        (parts->size() == 3 && (*parts)[2] > 59)) {
        return std::nullopt;
    }
    return TimeSpan(days, (*parts)[0], (*parts)[1], parts->size() == 3 ? (*parts)[2] : 0);
}

std::optional<std::vector<DateTime>> NoticeDeliveryTimes(const ::Orvel::Match3::Config::NoticeConfig& row,
                                                         DateTime localNow) {
    std::optional<DateTime> first = ParseNoticeTime(row.notify_time(), localNow);
    const std::optional<TimeSpan> interval = ParseNoticeInterval(row.time_interval());
    if (!first || !interval) {
        return std::nullopt;
    }
    DateTime t = *first;
    // Zero is a valid weekday; a negative value means the row names none.
    if (row.day_of_week() >= 0) {
        // The remainder of a negative number is negative in C++, hence the added 7. From day 3 to
        // day 1: -2, then 5, so five days ahead; the same day gives 0.
        const int shift = ((row.day_of_week() - static_cast<int>(t.DayOfWeek())) % 7 + 7) % 7;
        t = t.AddDays(shift);
    }
    if (row.day_of_month() > 0 && t.Day() != row.day_of_month()) {
        if (row.day_of_month() > DateTime::DaysInMonth(t.Year(), t.Month())) {
            return std::nullopt;
        }
        t = DateTime(t.Year(), t.Month(), row.day_of_month(), t.Hour(), t.Minute(), t.Second()).AddMonths(1);
    }
    // Converted last, so the weekday and day of the month are those of the row's own time zone.
    t = row.date_time_kind() == 0 ? DateTime::SpecifyKind(t, DateTimeKind::Local)
                                  : DateTime::SpecifyKind(t, DateTimeKind::Utc).ToLocalTime();
    std::vector<DateTime> times;
    for (int32_t i = 0; i < row.repeated(); ++i) {
        // The first time is t itself. An interval of "1.12:00" puts the next ones 36 and 72 hours
        // later.
        times.push_back(t.AddHours(interval->TotalHours() * i));
    }
    return times;
}

} // namespace orvel::profile::notifications
