/*
 * Finds contest seasons, groups a season's shop offers into tabs, and works out vote and
 * settlement rewards. Seasons and offers are returned as pointers into the tables, while goods,
 * costs and rewards come back as item and count values. ContestShopTabs leaves the offers in table
 * order; sorting a list for display is a separate step through SortedContestOffers.
 */
#include "schema/config/ContestTables.h"

#include "schema/OrderedMap.h"

#include "platform/core/Log.h"

#include <algorithm>

namespace orvel::schema::config {

namespace {

std::optional<ItemCount> PairOf(const google::protobuf::RepeatedField<int32_t>& pair, int32_t offerId,
                                const char* field) {
    if (pair.size() < 2) {
        platform::log::Warning("[Config] MakeupContestShop {}: {} holds {} values, 2 expected", offerId, field,
                               pair.size());
        return std::nullopt;
    }
    return ItemCount{pair[0], pair[1]};
}

// Serves both the rank rows and the percent rows, which share the field names used here.
template <class Row> std::optional<ItemCount> FirstPaid(const Row& row) {
    if (row.reward().empty()) {
        return std::nullopt;
    }
    return ItemCount{row.reward(0), row.rewardnum().empty() ? 1 : row.rewardnum(0)};
}

} // namespace

const cfg::MakeupContestConfigItem* FindContestSeason(const cfg::MakeupContestConfig& table, int32_t seasonId) {
    return OrderedMapView(table.items()).Find(seasonId);
}

const cfg::MakeupContestConfigItem* NextContestSeason(const cfg::MakeupContestConfig& table, int64_t nowUnix) {
    for (const auto& entry : table.items()) {
        // Stored order decides, not the nearest start: at now = 100, starts stored as 300 and 200
        // give the row with 300.
        if (entry.value().timelowerlimit() > nowUnix) {
            return &entry.value();
        }
    }
    return nullptr;
}

bool ContestSeasonRunning(const cfg::MakeupContestConfigItem& season, int64_t nowUnix) {
    // At the exact second of its start a season is not yet running, and NextContestSeason no
    // longer returns it either.
    return season.timelowerlimit() < nowUnix && nowUnix < season.timehigherlimit();
}

std::vector<ContestShopTab> ContestShopTabs(const cfg::MakeupContestShop& shop, int32_t shopId) {
    std::vector<ContestShopTab> tabs;
    for (const cfg::MakeupContestShopItem& offer : shop.items()) {
        if (offer.shop_id() != shopId) {
            continue;
        }
        auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const auto& t) { return t.type == offer.type(); });
        if (tab == tabs.end()) {
            // The insert can move the vector's storage, so the iterator must come from its return
            // value; the old one may be invalid.
            tab = tabs.insert(tabs.end(), ContestShopTab{offer.type(), {}});
        }
        auto sub = std::find_if(tab->subTabs.begin(), tab->subTabs.end(),
                                [&](const auto& s) { return s.subtype == offer.subtype(); });
        if (sub == tab->subTabs.end()) {
            sub = tab->subTabs.insert(tab->subTabs.end(), ContestShopSubTab{offer.subtype(), {}});
        }
        sub->offers.push_back(&offer);
    }
    return tabs;
}

std::vector<const cfg::MakeupContestShopItem*>
SortedContestOffers(std::vector<const cfg::MakeupContestShopItem*> offers) {
    // The list was passed by value, so the caller's order stays as it was unless the list was
    // moved in.
    std::stable_sort(offers.begin(), offers.end(), [](const auto* a, const auto* b) { return a->sort() < b->sort(); });
    return offers;
}

std::optional<ItemCount> ContestOfferGoods(const cfg::MakeupContestShopItem& offer) {
    return PairOf(offer.goods_info(), offer.id(), "goods_info");
}

std::optional<ItemCount> ContestOfferCost(const cfg::MakeupContestShopItem& offer) {
    return PairOf(offer.goods_cost(), offer.id(), "goods_cost");
}

bool CanClaimVoteReward(const cfg::MakeupContestConfigItem& season, int32_t voteTimes) {
    return voteTimes >= season.perreward();
}

std::optional<ItemCount> DrawVoteReward(const cfg::MakeupContestConfigItem& season, ITableRandom& random) {
    if (season.votereward().empty()) {
        platform::log::Warning("[Config] MakeupContestConfig {}: no vote reward to draw", season.id());
        return std::nullopt;
    }
    std::vector<int64_t> weights(season.voterewardnumweight().begin(), season.voterewardnumweight().end());
    // Weights without a matching reward are cut off, so the drawn index always has a reward.
    // Weights 10, 20 and 30 for two rewards leave a sum of 30. Rewards beyond the last weight
    // can't be drawn.
    weights.resize(std::min<size_t>(weights.size(), static_cast<size_t>(season.votereward_size())));
    size_t index = 0;
    const int64_t total = TotalWeight(weights);
    // The random source takes 32-bit bounds, so a larger sum skips the draw and keeps index 0.
    // With weights 10 and 20, r from 0 to 9 picks index 0 and r from 10 to 29 picks index 1.
    if (total > 0 && total <= INT32_MAX) {
        index = PickCumulative(weights, random.Range(0, static_cast<int32_t>(total))).value_or(0);
    } else if (total > INT32_MAX) {
        platform::log::Warning("[Config] MakeupContestConfig {}: vote reward weights sum past int32", season.id());
    }
    const int32_t count =
        static_cast<int>(index) < season.voterewardnum_size() ? season.voterewardnum(static_cast<int>(index)) : 1;
    return ItemCount{season.votereward(static_cast<int>(index)), count};
}

std::optional<ItemCount> ContestSettlementReward(const cfg::MakeupContestReward& ranks,
                                                 const cfg::MakeupContestPercentReward& percents, int32_t rank,
                                                 int32_t percent) {
    if (rank >= 1) {
        for (const cfg::MakeupContestRewardItem& row : ranks.items()) {
            if (row.rank() == rank) {
                // A matching rank row settles the result even when it lists no item; the percent
                // table is read only when no rank row matches.
                return FirstPaid(row);
            }
        }
    }
    for (const cfg::MakeupContestPercentRewardItem& row : percents.items()) {
        if (RankRangeCovers(row.rank(), percent)) {
            return FirstPaid(row);
        }
    }
    // The fallback below needs a last row, and reading one from an empty table would be undefined.
    if (percents.items().empty()) {
        return std::nullopt;
    }
    return FirstPaid(*percents.items().rbegin());
}

} // namespace orvel::schema::config
