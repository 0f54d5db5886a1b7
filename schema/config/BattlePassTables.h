#pragma once
// The battle pass tables read for one season: the current season, its tiers, levels, shop, daily gift and
// tokens per won level, the tier bought by a purchase, and the level walk.

#include "schema/config/TableText.h"

#include "PBBattlepass.pb.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace orvel::schema::config {

namespace cfg = ::Orvel::Match3::Config;

inline constexpr int kHighPassLevelFloor = 10;

// The current season of a list of battle-pass activity rows (any message with `id()` and an en-US
// `end_time()` text taken as UTC): the first row whose end has not passed, or nothing. An empty end time is
// no bound; a row whose end time does not read is skipped.
template <class Rows> std::optional<int32_t> CurrentSeasonId(const Rows& rows, int64_t nowUnixSeconds);

enum class BattlePassTier { Base = 1, Normal = 2, High = 3 };

struct BattlePassLevel {
    int32_t level = 0;
    int32_t collectNum = 0;
    std::vector<ItemCount> freeReward;
    std::vector<ItemCount> paidReward;
    const cfg::ActivityBattlePassStage* row = nullptr;
};

struct BattlePassGoods {
    const cfg::BattlePassShopItem* row = nullptr;
    std::vector<ItemCount> goods;
};

// What the pass builds of one season, pointing into the tables (which must outlive it). The parse runs in the order
// tiers, daily gift, levels, shop, level grant and stops at the first fault: the parts after it stay unbuilt (`error`
// names the fault).
struct BattlePassSeason {
    int32_t seasonId = 0;
    const cfg::BattlePassConfig* tiers[4] = {nullptr, nullptr, nullptr, nullptr}; // by battlepass_type
    int32_t tokenItem = 0;                                                        // the base tier's season_shop_money
    bool tiersBuilt = false;
    // The last daily-gift row of the season; (0, 0) without one.
    ItemCount dailyGift;
    bool dailyGiftBuilt = false;
    std::vector<BattlePassLevel> levels; // levels 0 .. N-1
    bool levelsBuilt = false;
    std::vector<BattlePassGoods> shop; // by `sort` (ties keep table order)
    bool shopBuilt = false;
    const cfg::BattlePassBarrier* barrier = nullptr; // the first row
    bool barrierBuilt = false;
    std::string error;

    bool Complete() const { return barrierBuilt; }
};

BattlePassSeason BuildBattlePassSeason(int32_t seasonId, const cfg::PBBattlePassConfigs& configs,
                                       const cfg::PBActivityBattlePassDailyGift& dailyGifts,
                                       const cfg::PBActivityBattlePassStage& stages,
                                       const cfg::PBBattlePassShopItems& shop, const cfg::PBBattlePassBarrier& barrier);

// The first row with the season's id, or null (no pass object for that season).
const cfg::BattlePassUIConfig* FindBattlePassUi(const cfg::PBBattlePassResConfig& res, int32_t seasonId);

// The tier a store purchase of pay id `payId` buys in season `seasonId`: among the rows with a non-zero
// pay id (the first of a repeated row id only; the repeat is logged), the first with that pay id and season.
const cfg::BattlePassConfig* FindPurchasedTier(const cfg::PBBattlePassConfigs& configs, int32_t seasonId,
                                               int32_t payId);

// Tokens (item 26) a won level grants in a level mode (0 Normal, 1 Hard, 2 SuperHard, 4 Infinity); none
// for Endless (3) or any other mode; doubled while the double-reward buff runs.
int32_t BarrierTokens(const cfg::BattlePassBarrier& barrier, int levelMode, bool doubleBuff);
// The count the pass panels show for a mode: Endless shows the Normal count.
int32_t BarrierTokensShown(const cfg::BattlePassBarrier& barrier, int levelMode);

struct LevelWalk {
    int32_t level = 0;      // the new current level
    int32_t tokensLeft = 0; // tokens after the levels bought
    int32_t tokensSpent = 0;
};
// Raises a high-pass owner below level 10 to 10, then buys levels above the current one in order while the
// tokens cover each level's collect_num; the walk stops at the first level the tokens do not cover.
LevelWalk WalkLevels(const std::vector<BattlePassLevel>& levels, int32_t currentLevel, int32_t tokens,
                     bool ownsHighPass);

// The daily gift can be claimed when the day of the month of the last claim (0 = none) differs from today's
// local day of the month.
bool CanClaimDailyGift(int32_t lastClaimDayOfMonth, int todayLocalDayOfMonth);

// Token offers of the season, by listName.
std::vector<const cfg::PurchaseItem*> BattlePassTokenOffers(const cfg::PBBattlePassTokenPurchase& table,
                                                            int32_t seasonId);

} // namespace orvel::schema::config

#include "schema/config/TableDates.h"

template <class Rows>
std::optional<int32_t> orvel::schema::config::CurrentSeasonId(const Rows& rows, int64_t nowUnixSeconds) {
    for (const auto& row : rows) {
        if (row.end_time().empty()) {
            return row.id();
        }
        const auto end = ParseTableDateTime(row.end_time());
        if (end && *end >= nowUnixSeconds) {
            return row.id();
        }
    }
    return std::nullopt;
}
