#pragma once
// The notice table: the texts of the local notifications and the schedule of the rows that fall by
// themselves.

#include "PBNotice.pb.h"
#include "platform/core/DateTime.h"
#include "platform/core/TimeSpan.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The lives-full reminder: only its title and text are read.
inline constexpr int32_t kLivesFullNoticeId = 999;

// The first row with that id, or null.
const cfg::NoticeConfig* FindNotice(const cfg::PBNoticeConfigs& table, int32_t id);

// Whether a row is scheduled on its own: every row but 999 whose notify_time is not empty.
bool NoticeHasOwnSchedule(const cfg::NoticeConfig& row);

// A time-span text as the rows write it: "[-]d", "[-][d.]hh:mm[:ss[.fffffff]]"; blanks around it allowed.
std::optional<platform::TimeSpan> ParseNoticeTimeSpan(std::string_view text);

// The base time of notify_time, a date and time text of the config rows, or a time of day alone
// ("H:mm[:ss]", with an optional AM/PM) meaning that time on `today`'s date. Unspecified kind.
std::optional<platform::DateTime> ParseNoticeTime(std::string_view text, platform::DateTime today);

// The local delivery times of a row on its own schedule, `repeated` of them (none for 0 or less):
//   base = notify_time (a time of day alone is today, `nowLocal`'s date);
//   day_of_week 0..6: forward to that weekday, a base already on it stays;
//   day_of_month above 0 and not the base's day: that day of the base's month, then one month later;
//   the result taken as local time (date_time_kind 0) or as UTC and converted to local time;
//   delivery i = result + i * time_interval (empty: no spacing).
// Nothing, with one log line naming the row, when a text does not parse or the month lacks the day.
std::optional<std::vector<platform::DateTime>> NoticeDeliveryTimes(const cfg::NoticeConfig& row,
                                                                   platform::DateTime nowLocal);

// The delivery time of a server notice: 1970-01-01 00:00 plus `stime` seconds, a time without a zone.
// Nothing for a time outside the calendar.
std::optional<platform::DateTime> ServerNoticeTime(int64_t stime);

} // namespace orvel::schema::config
