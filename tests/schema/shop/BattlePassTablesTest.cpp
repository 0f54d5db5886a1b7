// One battle-pass season: its tiers, the parse that stops at a fault, purchases, tokens and the level walk.

#include "schema/config/BattlePassTables.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace orvel::schema::config {
namespace {

// CurrentSeasonId needs no more than id() and end_time() from a row here, so dates can be written
// as literals without a config table.
struct ActivityRow {
    int32_t row_id;
    std::string end;
    int32_t id() const { return row_id; }
    const std::string& end_time() const { return end; }
};

TEST(BattlePassSeason, CurrentSeasonIsTheFirstNotEnded) {
    // Row 4 ends before row 3 but stands after it, which lets the checks below tell table order
    // from nearest end.
    const std::vector<ActivityRow> rows = {
        {1, "2026-01-31 23:59:59"}, {2, "garbage"}, {3, "2026-03-31 23:59:59"}, {4, "2026-02-28 23:59:59"}};
    EXPECT_EQ(CurrentSeasonId(rows, *ParseTableDateTime("2026-01-15 00:00:00")), 1);
    EXPECT_EQ(CurrentSeasonId(rows, *ParseTableDateTime("2026-01-31 23:59:59")), 1) << "the end second still counts";
    // Row 1 has ended, row 2 has an end that does not parse and is passed over, and row 3 wins
    // because it stands before row 4, although row 4 ends sooner.
    EXPECT_EQ(CurrentSeasonId(rows, *ParseTableDateTime("2026-02-01 00:00:00")), 3);
    // The unparsable row 2 is no fallback either: once rows 1, 3 and 4 have ended there is no
    // current season.
    EXPECT_EQ(CurrentSeasonId(rows, *ParseTableDateTime("2026-04-01 00:00:00")), std::nullopt);
    EXPECT_EQ(CurrentSeasonId(std::vector<ActivityRow>{{7, ""}}, 0), 7) << "an empty end is no bound";
}

// A small valid set of the five tables. A test changes its own instance through the helpers or the
// public tables and then calls Build, so one edit yields exactly one deviation from a good season.
struct Tables {
    cfg::PBBattlePassConfigs configs;
    cfg::PBActivityBattlePassDailyGift daily;
    cfg::PBActivityBattlePassStage stages;
    cfg::PBBattlePassShopItems shop;
    cfg::PBBattlePassBarrier barrier;

    // Season 1 is complete: tier types 1 to 3, levels 0 to 3, a gift and two goods. Season 2 has
    // one tier and one level, so a build that mixed seasons would show.
    Tables() {
        AddTier(1, 1, 1, 0)->set_season_shop_money(26);
        AddTier(2, 1, 2, 50001);
        AddTier(3, 1, 3, 50002);
        AddTier(4, 2, 1, 0);
        // Levels must be numbered without gaps. Level n costs n * 100, so the costs are 0, 100,
        // 200 and 300.
        for (int level = 0; level < 4; ++level) {
            AddLevel(1, level, level * 100, "11", "10");
        }
        AddLevel(2, 0, 0, "11", "10");
        auto* gift = daily.add_dailygift();
        gift->set_id(1);
        gift->set_dailyitem(26);
        gift->set_itemnum(5);
        // The first goods row has the higher sort value, so table order and sorted order differ.
        AddShop(1, 1, "5;6", "1;2", 3);
        AddShop(1, 2, "11", "100", 1);
        auto* row = barrier.add_rewards();
        row->set_normal_level(10);
        row->set_hard_level(20);
        row->set_super_hard_level(30);
        row->set_infinity_level(15);
        barrier.add_rewards()->set_normal_level(999);
    }
    // The returned row belongs to the configs table; the caller may use it to set further fields,
    // as the constructor does for the token item.
    cfg::BattlePassConfig* AddTier(int32_t id, int32_t season, int32_t type, int32_t payId) {
        auto* tier = configs.add_configs();
        tier->set_id(id);
        tier->set_season_id(season);
        tier->set_battlepass_type(type);
        tier->set_pay_id(payId);
        return tier;
    }
    // The free and the paid side get the same lists. Ids and counts pair up by position: "11" with
    // "10" becomes {11, 10}.
    cfg::ActivityBattlePassStage* AddLevel(int32_t season, int32_t level, int32_t cost, const char* ids,
                                           const char* nums) {
        auto* row = stages.add_rewards();
        row->set_id(season);
        row->set_bplevel(level);
        row->set_collect_num(cost);
        row->set_reward_free(ids);
        row->set_rewardfree_num(nums);
        row->set_reward_pur(ids);
        row->set_rewardpur_num(nums);
        return row;
    }
    cfg::BattlePassShopItem* AddShop(int32_t season, int32_t goodsId, const char* ids, const char* nums, int32_t sort) {
        auto* row = shop.add_items();
        row->set_id(season);
        row->set_goodsid(goodsId);
        row->set_goodsinfo(ids);
        row->set_goodsnum(nums);
        row->set_sort(sort);
        return row;
    }
    // Reads the tables as they are at the call, so edits have to come first.
    BattlePassSeason Build(int32_t season = 1) const {
        return BuildBattlePassSeason(season, configs, daily, stages, shop, barrier);
    }
};

TEST(BattlePassSeason, BuildsEveryPartOfTheSeason) {
    const Tables t;
    const auto season = t.Build();
    ASSERT_TRUE(season.Complete()) << season.error;
    EXPECT_EQ(season.tokenItem, 26);
    // Tiers are looked up by battlepass type, not by row id or position: type 3 is the tier with
    // pay id 50002.
    EXPECT_EQ(season.tiers[3]->pay_id(), 50002);
    EXPECT_EQ(season.dailyGift, (ItemCount{26, 5}));
    // Stops the test here on a wrong size, because the next checks index into the list.
    ASSERT_EQ(season.levels.size(), 4u);
    EXPECT_EQ(season.levels[3].collectNum, 300);
    EXPECT_EQ(season.levels[1].freeReward, (std::vector<ItemCount>{{11, 10}}));
    ASSERT_EQ(season.shop.size(), 2u);
    EXPECT_EQ(season.shop[0].row->goodsid(), 2) << "by sort";
    EXPECT_EQ(season.shop[1].goods, (std::vector<ItemCount>{{5, 1}, {6, 2}}));
    EXPECT_EQ(season.barrier->normal_level(), 10) << "only the first barrier row counts";
}

// Parts are built in the order tiers, daily gift, levels, shop, barrier. A fault sets the error
// and leaves its own part and those after it unbuilt, while earlier parts keep their flag.
TEST(BattlePassSeason, TheParseStopsAtTheFirstFault) {
    struct Case {
        const char* name;
        std::function<void(Tables&)> spoil;
        bool daily, levels, shop, barrier;
    };
    // The cases follow the build order. With "5;" the second goods id is empty, so the shop fails
    // after the daily gift and the levels were built, giving true, true, false, false.
    const Case cases[] = {
        {"two tiers of one type", [](Tables& t) { t.AddTier(9, 1, 2, 50003); }, false, false, false, false},
        {"a gap in the levels", [](Tables& t) { t.stages.mutable_rewards(2)->set_bplevel(7); }, true, false, false,
         false},
        {"a short count list", [](Tables& t) { t.stages.mutable_rewards(1)->set_rewardpur_num(""); }, true, false,
         false, false},
        {"an empty goods entry", [](Tables& t) { t.shop.mutable_items(0)->set_goodsinfo("5;"); }, true, true, false,
         false},
        {"no barrier row", [](Tables& t) { t.barrier.clear_rewards(); }, true, true, true, false},
    };
    for (const Case& c : cases) {
        // Fresh tables for each case, so that one fault cannot carry over into the next.
        Tables t;
        c.spoil(t);
        const auto season = t.Build();
        EXPECT_FALSE(season.error.empty()) << c.name;
        EXPECT_EQ(season.dailyGiftBuilt, c.daily) << c.name;
        EXPECT_EQ(season.levelsBuilt, c.levels) << c.name;
        EXPECT_EQ(season.shopBuilt, c.shop) << c.name;
        EXPECT_EQ(season.barrierBuilt, c.barrier) << c.name;
    }
}

// The two tables settle repeats in opposite ways: the first row wins for a level, the last for a
// daily gift.
TEST(BattlePassSeason, RepeatedLevelsAndDailyGifts) {
    Tables t;
    t.AddLevel(1, 2, 999, "12", "1"); // a second level 2: the first counts
    auto* later = t.daily.add_dailygift();
    later->set_id(1);
    later->set_dailyitem(11);
    later->set_itemnum(50);
    const auto season = t.Build();
    ASSERT_TRUE(season.Complete()) << season.error;
    EXPECT_EQ(season.levels.size(), 4u);
    EXPECT_EQ(season.levels[2].collectNum, 200);
    EXPECT_EQ(season.dailyGift, (ItemCount{11, 50})) << "the last daily-gift row counts";
    EXPECT_EQ(t.Build(3).dailyGift, (ItemCount{})) << "a season without a row gets no gift";
}

TEST(BattlePassSeason, PurchasedTierSkipsZeroPayIdsAndRepeatedRowIds) {
    Tables t;
    // Row id 2 is already taken by the season 1 tier, so this row cannot be found by its pay id
    // 50009 below.
    t.AddTier(2, 2, 2, 50009); // repeats row id 2: stays out of the index
    t.AddTier(5, 2, 3, 50002);
    // Has to exist before the lookups, since they log the repeated id.
    platform::log::Capture capture;
    // Pay id 50002 is used in both seasons; the season argument decides between tier 3 and tier 5.
    EXPECT_EQ(FindPurchasedTier(t.configs, 1, 50002)->id(), 3);
    EXPECT_EQ(FindPurchasedTier(t.configs, 2, 50002)->id(), 5);
    EXPECT_EQ(FindPurchasedTier(t.configs, 2, 50009), nullptr);
    EXPECT_TRUE(capture.Contains("Battlepass config 有重复的pay id配置: 2"));
    // Tier 1 of season 1 does have pay id 0, so a plain comparison would return it.
    EXPECT_EQ(FindPurchasedTier(t.configs, 1, 0), nullptr);
}

TEST(BattlePassTokens, PerLevelModeWithTheDoubleBuff) {
    const Tables t;
    const auto& barrier = t.barrier.rewards(0);
    EXPECT_EQ(BarrierTokens(barrier, 0, false), 10);
    // Kind 2 is the super hard count, 30, doubled by the buff to 60.
    EXPECT_EQ(BarrierTokens(barrier, 2, true), 60);
    EXPECT_EQ(BarrierTokens(barrier, 4, false), 15);
    EXPECT_EQ(BarrierTokens(barrier, 3, false), 0) << "endless levels grant nothing";
    EXPECT_EQ(BarrierTokens(barrier, 7, true), 0);
    cfg::BattlePassBarrier hostile = barrier;
    hostile.set_normal_level(INT32_MAX);
    hostile.set_hard_level(INT32_MIN);
    EXPECT_EQ(BarrierTokens(hostile, 0, true), INT32_MAX) << "doubling stops at the ends of the range";
    EXPECT_EQ(BarrierTokens(hostile, 1, true), INT32_MIN);
    EXPECT_EQ(BarrierTokensShown(barrier, 3), 10) << "but the panels show the normal count";
}

TEST(BattlePassLevels, WalkBuysLevelsInOrderWhileTokensLast) {
    const Tables t;
    const auto season = t.Build();
    // Costs: level 1 100, level 2 200, level 3 300.
    EXPECT_EQ(WalkLevels(season.levels, 0, 250, false).level, 1);
    // Level 1 takes 100 of the 250 tokens; the 150 left do not cover the 200 for level 2.
    EXPECT_EQ(WalkLevels(season.levels, 0, 250, false).tokensLeft, 150);
    const auto all = WalkLevels(season.levels, 0, 700, false);
    EXPECT_EQ(all.level, 3);
    EXPECT_EQ(all.tokensSpent, 600);
    EXPECT_EQ(WalkLevels(season.levels, 3, 1000, false).level, 3) << "no level above the last";

    std::vector<BattlePassLevel> falling = season.levels;
    falling[1].collectNum = 500;
    falling[2].collectNum = 50;
    // Level 2 would cost just 50 of the 100 tokens, but level 1 costs 500 and cannot be skipped.
    EXPECT_EQ(WalkLevels(falling, 0, 100, false).level, 0) << "the walk stops at the first level not covered";

    std::vector<BattlePassLevel> many(15);
    for (int i = 0; i < 15; ++i) {
        many[i].level = i;
        many[i].collectNum = 10;
    }
    // The walk is lifted from level 2 to 10, then 25 tokens buy levels 11 and 12 at 10 each.
    // Without the lift it would end at 4.
    EXPECT_EQ(WalkLevels(many, 2, 25, true).level, 12) << "a high-pass owner starts from level 10";
    EXPECT_TRUE(CanClaimDailyGift(0, 5));
    EXPECT_FALSE(CanClaimDailyGift(5, 5));
}

} // namespace
} // namespace orvel::schema::config
