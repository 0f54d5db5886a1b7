#pragma once
// Outfit contest tables: seasons, the season's shop by tab and sub-tab, vote rewards and settlement rewards.

#include "PBKxMakeupContest.pb.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// The season row of the server's season id, or null.
const cfg::MakeupContestConfigItem* FindContestSeason(const cfg::MakeupContestConfig& table, int32_t seasonId);

// The next season: the first in stored order whose start is later than `nowUnix` (server time), or null.
const cfg::MakeupContestConfigItem* NextContestSeason(const cfg::MakeupContestConfig& table, int64_t nowUnix);

// The season window: both limits exclusive.
bool ContestSeasonRunning(const cfg::MakeupContestConfigItem& season, int64_t nowUnix);

// The season's offers (shop_id = the season's ShopID) by `type`, then `subtype`; tabs and sub-tabs in the order
// their keys first appear in the table, offers in table order.
struct ContestShopSubTab {
    int32_t subtype = 0;
    std::vector<const cfg::MakeupContestShopItem*> offers;
};
struct ContestShopTab {
    int32_t type = 0;
    std::vector<ContestShopSubTab> subTabs;
};
std::vector<ContestShopTab> ContestShopTabs(const cfg::MakeupContestShop& shop, int32_t shopId);

// Offers as a list shows them: by ascending `sort`, ties in the given order.
std::vector<const cfg::MakeupContestShopItem*>
SortedContestOffers(std::vector<const cfg::MakeupContestShopItem*> offers);

// The [item id, count] of goods_info and the [currency, price] of goods_cost; nothing (logged) for a list
// shorter than two.
std::optional<ItemCount> ContestOfferGoods(const cfg::MakeupContestShopItem& offer);
std::optional<ItemCount> ContestOfferCost(const cfg::MakeupContestShopItem& offer);

// A vote reward can be claimed once the counted votes reach perReward (always when perReward is 0 or less).
bool CanClaimVoteReward(const cfg::MakeupContestConfigItem& season, int32_t voteTimes);

// The vote reward of a claim, a weighted draw: r uniform in [0, sum of the weights), the first index whose
// running total of weights exceeds r; index 0 when no index is chosen (no weights, or weights that sum to 0
// or less, drawing nothing then). A missing count is 1. Nothing, logged, when the season lists no reward.
std::optional<ItemCount> DrawVoteReward(const cfg::MakeupContestConfigItem& season, ITableRandom& random);

// The settlement reward of a rank and percent (neither table is filtered by season): for a rank of 1 or more
// the first rank row of that Rank; else the first percent row whose band [Rank[0], Rank[1]] holds the
// percent (one value: that percent alone); else the last percent row. Only the first item of the row is
// paid, a missing count as 1; nothing when the chosen row has no item or both tables give no row.
std::optional<ItemCount> ContestSettlementReward(const cfg::MakeupContestReward& ranks,
                                                 const cfg::MakeupContestPercentReward& percents, int32_t rank,
                                                 int32_t percent);

} // namespace orvel::schema::config
