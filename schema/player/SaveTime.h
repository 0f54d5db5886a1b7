#pragma once
// The times of the save record and the clock values the record rules take.
//
// Every rule takes "now" as a platform DateTime from the clock its caller names (device, server or game
// clock). Timestamp fields are UTC; a Local DateTime is converted before it is stored. Day tests compare whole
// calendar dates (year, month and day together), never a day-of-month or day-of-year number alone, so a
// visit exactly one month or one year later still counts as another day.

#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

#include <google/protobuf/timestamp.pb.h>

#include <cstdint>

namespace orvel::schema::player {

using platform::DateTime;
using platform::TimeSpan;

inline constexpr int64_t kSecondsPerDay = 86'400;
inline constexpr int64_t kSecondsPerHour = 3'600;

// The instant as a UTC Timestamp (100-ns precision kept).
google::protobuf::Timestamp ToTimestamp(DateTime time);
// The stored instant as a UTC DateTime; values beyond the years 1 to 9999 clamp to the nearest end.
DateTime FromTimestamp(const google::protobuf::Timestamp& time);
// The same through Unix seconds; clamped the same way.
DateTime FromUnixSeconds(int64_t unixSeconds);
int64_t ToUnixSeconds(DateTime time);

// t moved by a number of seconds, clamped to the years 1 to 9999 (durations come from config rows).
DateTime AddSecondsClamped(DateTime t, int64_t seconds);

// The value in UTC (Local values are converted, Utc and Unspecified ones taken as they stand).
DateTime AsUtc(DateTime time);
// The value in local time (Utc values are converted, Local and Unspecified ones taken as they stand).
DateTime AsLocal(DateTime time);

// The two instants fall on the same UTC calendar date.
bool IsSameUtcDate(DateTime a, DateTime b);

// 05:00:00 UTC of the date after `now`'s UTC date: the daily reset of the battle refreshes.
DateTime Next0500UtcAfterToday(DateTime now);
// 05:00:00 UTC of today when the UTC hour is below 5, else of tomorrow.
DateTime Next0500Utc(DateTime now);

} // namespace orvel::schema::player
