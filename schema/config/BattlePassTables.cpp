/*
 * Assembles one season of the battle pass from its separate tables and answers questions about
 * tiers, token grants and level progress. BuildBattlePassSeason filters each table by season id
 * and sets a built flag after each part, so a fault leaves the earlier parts usable and the later
 * flags false. The resulting level list feeds WalkLevels, which turns a token balance into a new
 * level. Results hold pointers into the config tables, so those tables must stay alive and
 * unchanged while the results are in use.
 */
#include "schema/config/BattlePassTables.h"

#include "platform/core/Log.h"
#include "platform/core/Saturated.h"
#include "schema/config/ShopTables.h"

#include <fmt/format.h>

#include <algorithm>
#include <set>
#include <unordered_set>

namespace orvel::schema::config {

BattlePassSeason BuildBattlePassSeason(int32_t seasonId, const cfg::PBBattlePassConfigs& configs,
                                       const cfg::PBActivityBattlePassDailyGift& dailyGifts,
                                       const cfg::PBActivityBattlePassStage& stages,
                                       const cfg::PBBattlePassShopItems& shop,
                                       const cfg::PBBattlePassBarrier& barrier) {
    BattlePassSeason season;
    season.seasonId = seasonId;

    for (const auto& row : configs.configs()) {
        if (row.season_id() != seasonId) {
            continue;
        }
        const int type = row.battlepass_type();
        // The type indexes the four-slot tiers array, so anything outside 1 to 3 must be dropped
        // before the lookup; slot 0 stays null.
        if (type < 1 || type > 3) {
            continue;
        }
        if (season.tiers[type] != nullptr) {
            season.error = fmt::format("season {} has two tiers of type {}", seasonId, type);
            return season;
        }
        season.tiers[type] = &row;
    }
    // A season without a base tier is not a fault: the token item just stays 0.
    if (season.tiers[1] != nullptr) {
        season.tokenItem = season.tiers[1]->season_shop_money();
    }
    season.tiersBuilt = true;

    for (const auto& row : dailyGifts.dailygift()) {
        if (row.id() == seasonId) {
            // There is no break, so a later row of the same season overwrites an earlier one.
            season.dailyGift = {row.dailyitem(), row.itemnum()};
        }
    }
    season.dailyGiftBuilt = true;

    std::vector<const cfg::ActivityBattlePassStage*> byLevel;
    std::set<int32_t> distinctLevels;
    for (const auto& row : stages.rewards()) {
        if (row.id() == seasonId) {
            byLevel.push_back(&row);
            distinctLevels.insert(row.bplevel());
        }
    }
    // Levels must run from 0 without gaps, and the number of distinct levels sets how far to look.
    // Rows for 0, 1 and 3 make three distinct levels, so the search for level 2 fails and reports
    // the gap. When a level is repeated, its first row in the table is used.
    for (int32_t level = 0; level < static_cast<int32_t>(distinctLevels.size()); ++level) {
        const auto it = std::find_if(byLevel.begin(), byLevel.end(),
                                     [level](const cfg::ActivityBattlePassStage* r) { return r->bplevel() == level; });
        if (it == byLevel.end()) {
            season.error = fmt::format("season {} has no pass level {}", seasonId, level);
            return season;
        }
        const cfg::ActivityBattlePassStage& row = **it;
        std::string reason;
        auto freeReward = TryParseItemList(row.reward_free(), row.rewardfree_num(), &reason);
        if (!freeReward) {
            season.error = fmt::format("season {} level {} free reward: {}", seasonId, level, reason);
            return season;
        }
        auto paidReward = TryParseItemList(row.reward_pur(), row.rewardpur_num(), &reason);
        if (!paidReward) {
            season.error = fmt::format("season {} level {} paid reward: {}", seasonId, level, reason);
            return season;
        }
        // Pushing in ascending order makes the vector index equal the level number, which
        // WalkLevels relies on. If a later level fails, those already pushed remain, so check
        // levelsBuilt before using the list.
        season.levels.push_back({level, row.collect_num(), std::move(*freeReward), std::move(*paidReward), &row});
    }
    season.levelsBuilt = true;

    std::vector<const cfg::BattlePassShopItem*> offers;
    for (const auto& row : shop.items()) {
        if (row.id() == seasonId) {
            offers.push_back(&row);
        }
    }
    // The sort has to be stable so that offers with equal sort values keep their table order.
    std::stable_sort(
        offers.begin(), offers.end(),
        [](const cfg::BattlePassShopItem* a, const cfg::BattlePassShopItem* b) { return a->sort() < b->sort(); });
    for (const cfg::BattlePassShopItem* row : offers) {
        std::string reason;
        auto goods = TryParseItemList(row->goodsinfo(), row->goodsnum(), &reason);
        if (!goods) {
            season.error = fmt::format("season {} shop offer {}: {}", seasonId, row->goodsid(), reason);
            return season;
        }
        season.shop.push_back({row, std::move(*goods)});
    }
    season.shopBuilt = true;

    if (barrier.rewards().empty()) {
        season.error = "PBBattlePassBarrier has no row";
        return season;
    }
    season.barrier = &barrier.rewards(0);
    // This is the last part to be built, which is why Complete() can test this flag alone.
    season.barrierBuilt = true;
    return season;
}

const cfg::BattlePassUIConfig* FindBattlePassUi(const cfg::PBBattlePassResConfig& res, int32_t seasonId) {
    for (const auto& row : res.config()) {
        if (row.id() == seasonId) {
            return &row;
        }
    }
    return nullptr;
}

const cfg::BattlePassConfig* FindPurchasedTier(const cfg::PBBattlePassConfigs& configs, int32_t seasonId,
                                               int32_t payId) {
    std::unordered_set<int32_t> indexed;
    const cfg::BattlePassConfig* found = nullptr;
    for (const auto& row : configs.configs()) {
        // Rows without a pay id are skipped before their id is recorded, so they never make a
        // later row with the same id count as a repeat.
        if (row.pay_id() == 0) {
            continue;
        }
        if (!indexed.insert(row.id()).second) {
            platform::log::Error("Battlepass config 有重复的pay id配置: {}", row.id());
            continue;
        }
        // The loop carries on after a match so that repeated ids further down are still logged;
        // the null test keeps the first match.
        if (found == nullptr && row.pay_id() == payId && row.season_id() == seasonId) {
            found = &row;
        }
    }
    return found;
}

int32_t BarrierTokens(const cfg::BattlePassBarrier& barrier, int levelMode, bool doubleBuff) {
    int32_t tokens = 0;
    switch (levelMode) {
    case 0:
        tokens = barrier.normal_level();
        break;
    case 1:
        tokens = barrier.hard_level();
        break;
    case 2:
        tokens = barrier.super_hard_level();
        break;
    case 4:
        tokens = barrier.infinity_level();
        break;
    default:
        // Returning here leaves the buff out of it: modes without a grant, Endless included, give
        // 0 either way.
        return 0;
    }
    return doubleBuff ? platform::MultiplySaturated(tokens, 2) : tokens;
}

int32_t BarrierTokensShown(const cfg::BattlePassBarrier& barrier, int levelMode) {
    // Only the displayed count maps Endless to Normal, and it is never doubled; BarrierTokens
    // itself still grants nothing for mode 3.
    return BarrierTokens(barrier, levelMode == 3 ? 0 : levelMode, false);
}

LevelWalk WalkLevels(const std::vector<BattlePassLevel>& levels, int32_t currentLevel, int32_t tokens,
                     bool ownsHighPass) {
    LevelWalk walk{currentLevel, tokens, 0};
    if (ownsHighPass && walk.level < kHighPassLevelFloor) {
        // The raise to the floor costs no tokens; the loop then charges from the level after it.
        walk.level = kHighPassLevelFloor;
    }
    // The first test keeps a negative current level from indexing the vector, and the second stops
    // at the last level. From level 10 with 25 tokens, 13 levels and a cost of 10 each, the walk
    // buys 11 and 12 and ends with 5 left and 20 spent.
    while (walk.level + 1 >= 1 && walk.level + 1 < static_cast<int32_t>(levels.size())) {
        const int32_t cost = levels[walk.level + 1].collectNum;
        if (walk.tokensLeft < cost) {
            break;
        }
        walk.tokensLeft -= cost;
        walk.tokensSpent += cost;
        ++walk.level;
    }
    return walk;
}

bool CanClaimDailyGift(int32_t lastClaimDayOfMonth, int todayLocalDayOfMonth) {
    return lastClaimDayOfMonth != todayLocalDayOfMonth;
}

std::vector<const cfg::PurchaseItem*> BattlePassTokenOffers(const cfg::PBBattlePassTokenPurchase& table,
                                                            int32_t seasonId) {
    return TokenOffers(table.purchase_items(), seasonId);
}

} // namespace orvel::schema::config
