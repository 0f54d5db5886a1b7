/*
 * Looks up an activity's ranking row and derives from it the paid refresh price and the free
 * refreshes left, with RefreshesUsedToday supplying the count that FreeRefreshesLeft subtracts.
 */
#include "schema/config/MakeupRankTables.h"

#include "schema/config/TableDates.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::schema::config {

const cfg::MakeupRankConfigsItem* MakeupRankConfigFor(const cfg::MakeupRankConfigs& table, int32_t activityId) {
    const auto it = table.configs().find(activityId);
    return it == table.configs().end() ? nullptr : &it->second;
}

std::optional<int32_t> PaidRefreshPrice(const cfg::MakeupRankConfigsItem& row) {
    if (row.payrefreshcost_size() < 2) {
        platform::log::Warning("[Config] MakeupRankConfigs {}: PayRefreshCost holds {} values, the price is entry 1",
                               row.id(), row.payrefreshcost_size());
        return std::nullopt;
    }
    return row.payrefreshcost(1);
}

int32_t RefreshesUsedToday(int32_t savedCount, int64_t lastRefreshUnix, int64_t nowUnix) {
    // Only a later day clears the count: a refresh at 23:59 UTC no longer counts two minutes
    // later, while a saved time ahead of now keeps it.
    return UtcDay(lastRefreshUnix) < UtcDay(nowUnix) ? 0 : savedCount;
}

int32_t FreeRefreshesLeft(const cfg::MakeupRankConfigsItem& row, int32_t usedToday) {
    return std::max(0, row.freerefreshtimesperday() - usedToday);
}

} // namespace orvel::schema::config
