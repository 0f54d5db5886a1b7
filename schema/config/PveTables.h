#pragma once
// Weekly PVE make-up battle: battle settings, refresh prices, level and step draws, rank rewards, suit step
// bonuses, make-up money offers and the make-up token shop.

#include "PBKxPve.pb.h"
#include "schema/config/TableRandom.h"

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

// ---- battle ----

// Row 0 is the battle's configuration; null for an empty table (logged).
const cfg::PveDataConfig* PveBattleConfig(const cfg::PveConfigs& table);

// `PayRefreshCost`: "<t0>,<t1>...;<c0>,<c1>..." with at least as many costs as thresholds.
struct RefreshCostTiers {
    std::vector<int32_t> thresholds;
    std::vector<int32_t> costs;
};
std::optional<RefreshCostTiers> ParsePayRefreshCost(std::string_view text);

// A free refresh is possible while the refreshes used today are below the free ones.
bool IsPveFreeRefreshAvailable(const cfg::PveDataConfig& config, int32_t usedRefreshesToday);
// The diamonds of the next paid refresh. With p the refreshes beyond the free ones, the last threshold
// below p selects the cost after it (the last cost when there is none after it), and c0 when no threshold is
// below p. Nothing for a text that breaks the format (logged): the paid refresh is not offered.
std::optional<int32_t> PayRefreshPrice(const cfg::PveDataConfig& config, int32_t usedRefreshesToday);

// Base steps of a battle level: d drawn from 0 to the total `probability` of the level's rows minus 1 (0 when
// the total is 0), the first row whose running total is at least d, then a whole number drawn evenly from
// its `range`, both ends included. A level without rows (or with a negative total weight, or a chosen row
// whose range has fewer than two values, both logged) plays its own number as the step count.
class PveLevelSteps {
public:
    explicit PveLevelSteps(const cfg::PveLevelConfigs& table);
    int32_t DrawBaseSteps(int32_t level, ITableRandom& random) const;

private:
    std::unordered_map<int32_t, std::vector<const cfg::PveLevelConfig*>> m_rows;
};

// The key of today's levels: the weekday of the current UTC date (0 Sunday ... 6 Saturday).
int32_t PveWeekdayKey(int64_t nowUnix);
// Today's battle level: drawn evenly among today's levels not above the player's level, else the player's
// level. Without today's key, the first level under key 1; without key 1 either (logged), the player's level.
int32_t ChoosePveLevel(const cfg::PveLevels& table, int32_t weekdayKey, int32_t saveLevel, ITableRandom& random);

// The reward of a final rank: the first row whose band covers it; null when none does.
const cfg::PveRankReward* PveRankRewardFor(const cfg::PveRankRewards& table, int32_t rank);

// Row 0 of the suit bonuses; null for an empty table (logged).
const cfg::PveSuit* PveSuitRow(const cfg::PveSuits& table);
// The steps a suit earns: `ThemeMove` when its themes hold the day's theme, plus the step of its rarity
// (4 S, 3 A, 2 B, 1 C; any other rarity nothing).
int32_t PveSuitBonusSteps(const cfg::PveSuit& bonuses, std::span<const int32_t> suitThemes, int32_t suitRare,
                          int32_t dayThemeId);

// The make-up money offers of the token purchase view are AllTokenOffers (ShopTables.h) of
// `PBMakeupTokenPurchase.purchase_items`.

// ---- make-up token shop ----

inline constexpr int32_t kPveShopSuitTab = 1;

// The tabs of the PVE shop: rows of a type other than 0, ascending `typeOrder` (ties in table order).
std::vector<const cfg::PveShopType*> PveShopTabs(const cfg::PveShopTypes& table);
// A sub-type id resolved to its first row (the PVE shop) or its last row (the make-up contest shop).
const cfg::PveShopSubType* PveShopSubTypeOf(const cfg::PveShopSubTypes& table, int32_t subtype);
const cfg::PveShopSubType* ContestShopSubTypeOf(const cfg::PveShopSubTypes& table, int32_t subtype);
// The make-up contest shop's tab of a goods group: the last row of that type.
const cfg::PveShopType* ContestShopTab(const cfg::PveShopTypes& table, int32_t type);

// The goods of one shop under one sub tab, in table order.
std::vector<const cfg::PveShopItem*> PveShopGoods(const cfg::PveShopItems& table, int32_t shopId, int32_t subtype);
// The currency the shop counter shows: the currency of the table's first row (0 for an empty table).
int32_t PveShopCurrencyItem(const cfg::PveShopItems& table);
// The item sold (element 0 of `goods_info`) and its price (element 1 of `goods_cost`); 0 when missing.
int32_t PveGoodsItemId(const cfg::PveShopItem& goods);
int32_t PveGoodsPrice(const cfg::PveShopItem& goods);
// Sold out once its purchase count reaches a positive limit, or, for a make-up item, once owned.
bool IsPveGoodsSoldOut(const cfg::PveShopItem& goods, int32_t purchaseCount, bool ownedMakeUpItem);
// The first goods row of the whole table selling the item, whatever its shop.
const cfg::PveShopItem* PveGoodsRowOfItem(const cfg::PveShopItems& table, int32_t itemId);
// A suit card's price: the goods prices of the members not owned (a member without a goods row adds nothing).
int64_t PveSuitRestPrice(const cfg::PveShopItems& table, std::span<const int32_t> memberItemIds,
                         const std::function<bool(int32_t itemId)>& owned);
// The shop recommendation (row 0) is offered once per new `ID`, from its `Condition` level on.
bool ShouldOfferPveShopRecommendation(const cfg::PveShopOpen& table, int32_t shownVersion, int32_t saveLevel);

} // namespace orvel::schema::config
