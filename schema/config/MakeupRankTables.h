#pragma once
// The make-up ranking battle's settings row: rank id, free and paid opponent refreshes, shop page.

#include "PBKxMakeupRank.pb.h"

#include <cstdint>
#include <optional>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The row of an activity (its aID), or null: the activity then has no config.
const cfg::MakeupRankConfigsItem* MakeupRankConfigFor(const cfg::MakeupRankConfigs& table, int32_t activityId);

// The price of a paid refresh: PayRefreshCost entry 1; nothing (logged) when the list is shorter.
std::optional<int32_t> PaidRefreshPrice(const cfg::MakeupRankConfigsItem& row);

// Free refreshes used today: the saved count, or 0 when the last refresh was on an earlier UTC calendar date
// (whole dates compared, so a refresh a year ago to the day is an earlier date too).
int32_t RefreshesUsedToday(int32_t savedCount, int64_t lastRefreshUnix, int64_t nowUnix);

// Free refreshes left today, never below 0.
int32_t FreeRefreshesLeft(const cfg::MakeupRankConfigsItem& row, int32_t usedToday);

} // namespace orvel::schema::config
