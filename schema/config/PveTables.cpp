/*
 * Reads the PVE battle and token shop tables that the caller passes in and turns them into
 * settings, draws, prices and offers. Lookups return pointers into those tables, so a table must
 * outlive its results and stay unchanged while they are in use. An absent or malformed row gives
 * null, an empty optional, 0 or the player's own level instead of an exception. Draws go through
 * the caller's ITableRandom, whose Range leaves out its upper end. PveLevelSteps is the one piece
 * that holds state: an index of rows by level, built once.
 */
#include "schema/config/PveTables.h"

#include "platform/core/Log.h"
#include "schema/config/ActivityCommon.h"
#include "schema/config/TableDates.h"
#include "schema/config/TableText.h"

#include <algorithm>
#include <charconv>

namespace orvel::schema::config {

// ---- battle ----

const cfg::PveDataConfig* PveBattleConfig(const cfg::PveConfigs& table) {
    if (table.configs().empty()) {
        platform::log::Error("[PVE] PveConfigs has no row");
        return nullptr;
    }
    return &table.configs(0);
}

std::optional<RefreshCostTiers> ParsePayRefreshCost(std::string_view text) {
    const size_t semicolon = text.find(';');
    if (semicolon == std::string_view::npos) {
        return std::nullopt;
    }
    std::optional<std::vector<int32_t>> thresholds = ParseIntList(text.substr(0, semicolon), ',');
    std::optional<std::vector<int32_t>> costs = ParseIntList(text.substr(semicolon + 1), ',');
    // At least as many costs as thresholds means costs[i] exists for every threshold index i,
    // which PayRefreshPrice relies on. One extra cost is the price beyond the last threshold.
    if (!thresholds || !costs || costs->size() < thresholds->size()) {
        return std::nullopt;
    }
    return RefreshCostTiers{std::move(*thresholds), std::move(*costs)};
}

bool IsPveFreeRefreshAvailable(const cfg::PveDataConfig& config, int32_t usedRefreshesToday) {
    return usedRefreshesToday < config.freerefreshtimesperday();
}

// With 2 free refreshes and "0,3;10,20,30", 2 used gives paid 0 and price 10, 3 used gives paid 1
// and price 20, and 6 used gives paid 4 and price 30.
std::optional<int32_t> PayRefreshPrice(const cfg::PveDataConfig& config, int32_t usedRefreshesToday) {
    const std::optional<RefreshCostTiers> tiers = ParsePayRefreshCost(config.payrefreshcost());
    if (!tiers) {
        platform::log::Error("[PVE] PayRefreshCost \"{}\" is not <thresholds>;<costs>", config.payrefreshcost());
        return std::nullopt;
    }
    // Widened before subtracting so that extreme table values cannot overflow. The result is
    // negative while free refreshes remain, and the function still returns a price then, so
    // callers check IsPveFreeRefreshAvailable separately.
    const int64_t paid = static_cast<int64_t>(usedRefreshesToday) - config.freerefreshtimesperday();
    // The unsigned index is tested before it is decremented, so the body sees size - 1 down to 0
    // without wrapping. Going backwards finds the highest threshold passed, provided the text
    // lists them in ascending order.
    for (size_t i = tiers->thresholds.size(); i-- > 0;) {
        if (tiers->thresholds[i] < paid) {
            return i + 1 < tiers->costs.size() ? tiers->costs[i + 1] : tiers->costs[i];
        }
    }
    return tiers->costs[0];
}

PveLevelSteps::PveLevelSteps(const cfg::PveLevelConfigs& table) {
    for (const cfg::PveLevelConfig& row : table.configs()) {
        // Keeps pointers to the table's rows, not copies. Rows of one level stay in table order,
        // which the running total in DrawBaseSteps depends on.
        m_rows[row.id()].push_back(&row);
    }
}

int32_t PveLevelSteps::DrawBaseSteps(int32_t level, ITableRandom& random) const {
    const auto it = m_rows.find(level);
    if (it == m_rows.end()) {
        return level;
    }
    std::vector<int64_t> weights;
    weights.reserve(it->second.size());
    for (const cfg::PveLevelConfig* row : it->second) {
        weights.push_back(row->probability());
    }
    int64_t total = 0;
    for (int64_t weight : weights) {
        total += weight;
    }
    // Range takes 32-bit bounds, so the 64-bit total has to fit before it is cast below.
    if (total < 0 || total > INT32_MAX) {
        platform::log::Error("[PVE] PveLevelConfigs: the rows of level {} have a total weight of {}", level, total);
        return level;
    }
    // d from 0 to total - 1 (0 when every weight is 0); the first row whose running total is at least d.
    // A row of weight 0 is never chosen while another row has weight (with d = 0 a leading one would be).
    const int64_t d = total > 0 ? random.Range(0, static_cast<int32_t>(total)) : 0;
    size_t picked = 0;
    int64_t running = 0;
    for (size_t i = 0; i < weights.size(); ++i) {
        running += weights[i];
        // With weights 0, 3 and 2, d runs from 0 to 4: 0 to 3 pick the second row and 4 picks the
        // third. When all weights are 0, the first row is taken without a draw.
        if (running >= d && (weights[i] > 0 || total == 0)) {
            picked = i;
            break;
        }
    }
    const cfg::PveLevelConfig& row = *it->second[picked];
    if (row.range_size() < 2) {
        platform::log::Error("[PVE] PveLevelConfigs: a row of level {} has no [fewest, most] range", level);
        return level;
    }
    const int32_t low = row.range(0);
    const int32_t high = row.range(1);
    // The upper end is exclusive, hence high + 1: a range of 5 to 7 draws from 5, 6 and 7. An
    // equal or reversed pair gives its first value and uses up no draw.
    return high > low ? random.Range(low, high + 1) : low;
}

int32_t PveWeekdayKey(int64_t nowUnix) {
    // ISO weekdays run from 1 for Monday to 7 for Sunday; the remainder turns Sunday into 0 and
    // leaves the others as they are.
    return UtcIsoWeekday(nowUnix) % 7;
}

int32_t ChoosePveLevel(const cfg::PveLevels& table, int32_t weekdayKey, int32_t saveLevel, ITableRandom& random) {
    const auto today = table.levels().find(weekdayKey);
    if (today == table.levels().end()) {
        const auto fallback = table.levels().find(1);
        if (fallback == table.levels().end() || fallback->second.levels().empty()) {
            platform::log::Error("[PVE] PveLevels has neither day {} nor a level under day 1", weekdayKey);
            return saveLevel;
        }
        // This level is returned without comparing it to saveLevel, so it can lie above the
        // player's level. A day that exists but has no eligible level takes the other path below
        // and gives saveLevel.
        return fallback->second.levels(0);
    }
    std::vector<int32_t> eligible;
    for (int32_t level : today->second.levels()) {
        if (level <= saveLevel) {
            eligible.push_back(level);
        }
    }
    if (eligible.empty()) {
        return saveLevel;
    }
    // The list is not empty here, so the range holds at least one index. A level listed twice for
    // the day is twice as likely.
    return eligible[static_cast<size_t>(random.Range(0, static_cast<int32_t>(eligible.size())))];
}

const cfg::PveRankReward* PveRankRewardFor(const cfg::PveRankRewards& table, int32_t rank) {
    // The explicit reference return type makes the accessor hand out the row's own range; plain
    // auto would copy it for every row examined.
    return FirstRowCovering(
        table.rewards(), rank, [](const cfg::PveRankReward& row) -> const auto& { return row.rankrange(); });
}

const cfg::PveSuit* PveSuitRow(const cfg::PveSuits& table) {
    if (table.suits().empty()) {
        platform::log::Error("[PVE] PveSuits has no row");
        return nullptr;
    }
    return &table.suits(0);
}

int32_t PveSuitBonusSteps(const cfg::PveSuit& bonuses, std::span<const int32_t> suitThemes, int32_t suitRare,
                          int32_t dayThemeId) {
    int32_t steps = 0;
    // The theme bonus is added once even if the day's theme is listed twice. It adds to the rarity
    // bonus: a theme step of 2 and an A step of 3 give 5.
    if (std::find(suitThemes.begin(), suitThemes.end(), dayThemeId) != suitThemes.end()) {
        steps += bonuses.thememove();
    }
    switch (suitRare) {
    case 4:
        return steps + bonuses.ssuitmove();
    case 3:
        return steps + bonuses.asuitmove();
    case 2:
        return steps + bonuses.bsuitmove();
    case 1:
        return steps + bonuses.csuitmove();
    default:
        return steps;
    }
}

// ---- make-up token shop ----

std::vector<const cfg::PveShopType*> PveShopTabs(const cfg::PveShopTypes& table) {
    std::vector<const cfg::PveShopType*> tabs;
    for (const cfg::PveShopType& row : table.shoptypes()) {
        if (row.type() != 0) {
            tabs.push_back(&row);
        }
    }
    // The sort must be stable, or tabs with equal typeorder could lose their table order.
    std::stable_sort(tabs.begin(), tabs.end(),
                     [](const auto* a, const auto* b) { return a->typeorder() < b->typeorder(); });
    return tabs;
}

const cfg::PveShopSubType* PveShopSubTypeOf(const cfg::PveShopSubTypes& table, int32_t subtype) {
    for (const cfg::PveShopSubType& row : table.subtypes()) {
        if (row.subtype() == subtype) {
            return &row;
        }
    }
    return nullptr;
}

// Runs through the whole table so that a later duplicate replaces an earlier one. PveShopSubTypeOf
// stops at the first match, so the two differ as soon as an id is repeated.
const cfg::PveShopSubType* ContestShopSubTypeOf(const cfg::PveShopSubTypes& table, int32_t subtype) {
    const cfg::PveShopSubType* last = nullptr;
    for (const cfg::PveShopSubType& row : table.subtypes()) {
        if (row.subtype() == subtype) {
            last = &row;
        }
    }
    return last;
}

const cfg::PveShopType* ContestShopTab(const cfg::PveShopTypes& table, int32_t type) {
    const cfg::PveShopType* last = nullptr;
    for (const cfg::PveShopType& row : table.shoptypes()) {
        if (row.type() == type) {
            last = &row;
        }
    }
    return last;
}

std::vector<const cfg::PveShopItem*> PveShopGoods(const cfg::PveShopItems& table, int32_t shopId, int32_t subtype) {
    std::vector<const cfg::PveShopItem*> goods;
    for (const cfg::PveShopItem& row : table.shopitems()) {
        if (row.shop_id() == shopId && row.subtype() == subtype) {
            goods.push_back(&row);
        }
    }
    return goods;
}

int32_t PveShopCurrencyItem(const cfg::PveShopItems& table) {
    // The first test must come before the second, which reads row 0.
    if (table.shopitems().empty() || table.shopitems(0).goods_cost().empty()) {
        return 0;
    }
    return table.shopitems(0).goods_cost(0);
}

int32_t PveGoodsItemId(const cfg::PveShopItem& goods) {
    return goods.goods_info().empty() ? 0 : goods.goods_info(0);
}

int32_t PveGoodsPrice(const cfg::PveShopItem& goods) {
    // goods_cost holds the currency item first and the amount second, so [9, 120] means 120 of
    // item 9. A row with fewer than two values is priced 0.
    return goods.goods_cost_size() < 2 ? 0 : goods.goods_cost(1);
}

bool IsPveGoodsSoldOut(const cfg::PveShopItem& goods, int32_t purchaseCount, bool ownedMakeUpItem) {
    // A limit of 0 or less means no limit on purchases; such goods sell out only through
    // ownership.
    return ownedMakeUpItem || (goods.goods_limit() > 0 && purchaseCount >= goods.goods_limit());
}

const cfg::PveShopItem* PveGoodsRowOfItem(const cfg::PveShopItems& table, int32_t itemId) {
    for (const cfg::PveShopItem& row : table.shopitems()) {
        if (!row.goods_info().empty() && row.goods_info(0) == itemId) {
            return &row;
        }
    }
    return nullptr;
}

// Members 1, 2 and 3 with 1 owned, 2 priced at 80 and 3 without a goods row give 80. Amounts are
// summed without looking at their currency, and a member listed twice is counted twice. The owned
// callback must be set when there are members.
int64_t PveSuitRestPrice(const cfg::PveShopItems& table, std::span<const int32_t> memberItemIds,
                         const std::function<bool(int32_t itemId)>& owned) {
    int64_t price = 0;
    for (int32_t member : memberItemIds) {
        if (owned(member)) {
            continue;
        }
        if (const cfg::PveShopItem* row = PveGoodsRowOfItem(table, member)) {
            price += PveGoodsPrice(*row);
        }
    }
    return price;
}

bool ShouldOfferPveShopRecommendation(const cfg::PveShopOpen& table, int32_t shownVersion, int32_t saveLevel) {
    if (table.details().empty()) {
        return false;
    }
    const cfg::PveShopOpenDetail& detail = table.details(0);
    // The comparison is strict, so the offer stops once the caller has stored this id as the shown
    // version.
    return detail.id() > shownVersion && saveLevel >= detail.condition();
}

} // namespace orvel::schema::config
