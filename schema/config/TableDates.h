#pragma once
// Date-time texts of the config rows, and the few calendar facts the table rules need, all in Unix seconds.
//
// Rows write date-times as the en-US culture reads them, without a zone, and the rules take them as UTC:
//   "2024-01-31 12:00:00"   "2024-01-31 12:00"   "2024-01-31"   "2024/1/31 12:00:00"   "2024-01-31T12:00:00"
//   "1/31/2024 12:00:00 PM" "1/31/2024 12:00"    "1/31/2024"
// Seconds fractions are dropped; a trailing "Z" (already UTC) is accepted, other zone suffixes are not.

#include <cstdint>
#include <optional>
#include <string_view>

namespace orvel::schema::config {

inline constexpr int64_t kSecondsPerDay = 86'400;
// 0001-01-01 00:00:00 UTC, the value an empty or unreadable date-time of some tables stands for.
inline constexpr int64_t kYearOneUnixSeconds = -62'135'596'800;

// Unix seconds of the text taken as UTC, or nothing for empty or unreadable text (no log line).
std::optional<int64_t> ParseTableDateTime(std::string_view text);

// The UTC calendar day (days since 1970-01-01) that holds the instant.
int64_t UtcDay(int64_t unixSeconds);
// ISO weekday of the UTC date: Monday 1 ... Sunday 7.
int UtcIsoWeekday(int64_t unixSeconds);
// Hour 0..23 of the UTC time of day.
int UtcHour(int64_t unixSeconds);

} // namespace orvel::schema::config
