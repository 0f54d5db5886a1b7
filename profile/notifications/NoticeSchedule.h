#pragma once
// The delivery times of a notice-table row: its first time ("7/1/2026 20:00:00", or a time of day "20:00"
// meaning today), moved to its weekday or to its day of a later month, taken as local or UTC time, then one
// per repetition at its interval ("[d.]hh:mm[:ss]").
//
//   NoticeDeliveryTimes(row, localNow);   // device-local times, `repeated` of them; nothing when it does not read
//
// A day of the month that the first time's month lacks, or a text that does not read, gives nothing.

#include "platform/core/DateTime.h"

#include "PBNotice.pb.h"

#include <optional>
#include <string_view>
#include <vector>

namespace orvel::profile::notifications {

// A time of day ("20:00", "8:30:15") at that time of `today`'s date, else an en-US date and time; nothing
// for unreadable text.
std::optional<platform::DateTime> ParseNoticeTime(std::string_view text, platform::DateTime today);
// "[d.]hh:mm[:ss]"; empty text is zero; nothing for unreadable text.
std::optional<platform::TimeSpan> ParseNoticeInterval(std::string_view text);

std::optional<std::vector<platform::DateTime>>
NoticeDeliveryTimes(const ::Orvel::Match3::Config::NoticeConfig& row, platform::DateTime localNow);

} // namespace orvel::profile::notifications
