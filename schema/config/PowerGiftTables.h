#pragma once
// The lunch and dinner power gift: the "hour:minute" and "item:count" texts, the table's validity, the
// window test and the preference marks.

#include "schema/config/TableText.h"

#include "PBPowerGift.pb.h"

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// Both values start at 0; with a ":" the parts before and after the first one are read as decimal
// integers, a part that does not read staying 0. No ":" gives (0, 0).
std::pair<int32_t, int32_t> ParsePowerGiftPair(std::string_view text);

struct PowerGiftWindow {
    int startHour = 0;
    int startMinute = 0;
    int endHour = 0;
    int endMinute = 0;
    ItemCount gift;
};
struct PowerGiftSchedule {
    PowerGiftWindow lunch;
    PowerGiftWindow dinner;
};
// The two windows, or nothing when the feature is off: not exactly two rows, an hour of 0 among the four
// times, a window whose start and end share their hour, or a time outside 0..23 / 0..59.
std::optional<PowerGiftSchedule> ParsePowerGifts(const cfg::PBPowerGifts& table);

// Seconds since local midnight of the window's start and end.
int64_t WindowStartSeconds(const PowerGiftWindow& window);
int64_t WindowEndSeconds(const PowerGiftWindow& window);
// Open strictly between start and end, `localSecondsOfDay` being the local clock's time of day.
bool PowerGiftWindowOpen(const PowerGiftWindow& window, int64_t localSecondsOfDay);

// A preference mark (local time as ticks of 100 ns since 0001-01-01, decimal text) counts for today's
// window when it lies strictly between the window's start and end ticks; a mark that does not read as an
// integer counts as set.
bool PowerGiftMarkInWindow(std::string_view mark, int64_t windowStartTicks, int64_t windowEndTicks);

} // namespace orvel::schema::config
