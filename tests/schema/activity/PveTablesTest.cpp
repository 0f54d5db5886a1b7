// PVE battle and shop tables, and the ranked PVP tables.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/PveTables.h"
#include "schema/config/RankPvpTables.h"
#include "schema/config/ShopTables.h"
#include "schema/config/TableDates.h"

#include <gtest/gtest.h>

#include <set>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::config;

// The cost text holds thresholds, a semicolon, then prices. The default of 3 free refreshes is the
// offset the price cases add back, so changing it shifts every expected price.
cfg::PveDataConfig RefreshConfig(std::string_view cost, int32_t free = 3) {
    cfg::PveDataConfig config;
    config.set_payrefreshcost(std::string(cost));
    config.set_freerefreshtimesperday(free);
    return config;
}

// ---- battle ----

TEST(PveBattle, RefreshPricesByTier) {
    struct Case {
        const char* cost;
        int32_t paid; // refreshes beyond the free ones
        int32_t price;
    };
    // Thresholds are inclusive upper bounds on the paid count. With "2,5;20,40,60", 0 to 2 paid
    // cost 20, 3 to 5 cost 40, and from 6 on the extra price 60 holds. With as many prices as
    // thresholds, the last price simply stays, so 4 paid in "1,2,3;10,20,30" still cost 30.
    const Case cases[] = {
        {"2,5;20,40,60", 0, 20},   {"2,5;20,40,60", 2, 20},   {"2,5;20,40,60", 3, 40},   {"2,5;20,40,60", 5, 40},
        {"2,5;20,40,60", 6, 60},   {"2,5;20,40,60", 40, 60},  {"1,2,3;10,20,30", 1, 10}, {"1,2,3;10,20,30", 2, 20},
        {"1,2,3;10,20,30", 3, 30}, {"1,2,3;10,20,30", 4, 30},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.cost << " p=" << c.paid);
        const auto config = RefreshConfig(c.cost);
        // The function takes the day's whole count of refreshes, free ones included. A paid count
        // of 3 is therefore passed as 6 and must cost 40.
        EXPECT_EQ(PayRefreshPrice(config, c.paid + 3), c.price);
    }
    // The second argument counts refreshes already used: after 2 of 3 one is left, after 3 none.
    EXPECT_TRUE(IsPveFreeRefreshAvailable(RefreshConfig("1;1"), 2));
    EXPECT_FALSE(IsPveFreeRefreshAvailable(RefreshConfig("1;1"), 3));
}

TEST(PveBattle, MalformedRefreshCostsOfferNoPaidRefresh) {
    platform::log::Capture capture;
    // Among these are a text without a semicolon, one with fewer prices than thresholds and one
    // whose threshold is no number. A count of 9 lies past the 3 free refreshes, so a missing
    // price can only come from the text.
    for (const char* cost : {"20,40", "2,5;20", "a;1", "", "1,2;"}) {
        EXPECT_EQ(PayRefreshPrice(RefreshConfig(cost), 9), std::nullopt) << cost;
    }
    // A lower bound, one log line for each of the five texts, so that a text may log more than
    // once.
    EXPECT_GE(capture.Count("PayRefreshCost"), 5u);
}

// The base moves of `level` for each row draw d from 0 to count - 1 (each range one value wide).
std::vector<int32_t> DrawnForEachD(const cfg::PveLevelConfigs& table, int32_t level, int32_t count) {
    const PveLevelSteps steps(table);
    std::vector<int32_t> drawn;
    for (int32_t d = 0; d < count; ++d) {
        // A fresh script for each d keeps the draws independent. One value is enough because the
        // row draw uses it up, and a range such as 7 to 7 leaves only one possible step count.
        ScriptedRandom random({d});
        drawn.push_back(steps.DrawBaseSteps(level, random));
    }
    return drawn;
}

TEST(PveBattle, BaseStepsDrawARowByRunningTotalThenAStepCount) {
    // Level 10's two rows are split by a row of level 11, whose weight of 9 must not enter the
    // total: 3 + 1 = 4.
    const auto table = Table<cfg::PveLevelConfigs>(R"(
        configs { id: 10 range: 20 range: 25 probability: 3 }
        configs { id: 11 range: 5 range: 6 probability: 9 }
        configs { id: 10 range: 30 range: 30 probability: 1 })");
    const PveLevelSteps steps(table);
    // The script is read in call order: 2 picks the row (the first running total, 3, covers it),
    // then 25 is the step count within 20 to 25.
    ScriptedRandom first({2, 25});
    EXPECT_EQ(steps.DrawBaseSteps(10, first), 25);
    // Each recorded pair is a lower bound and an excluded upper bound, so (0, 4) can yield 0 to 3.
    EXPECT_EQ(first.Ranges()[0], std::make_pair(0, 4));   // total weight of level 10's rows
    EXPECT_EQ(first.Ranges()[1], std::make_pair(20, 26)); // both ends of the range possible
    // Nothing is scripted for the step count here. The expected 20 is the low end of the first
    // row's range, and the other row could only have given 30.
    ScriptedRandom second({3});
    EXPECT_EQ(steps.DrawBaseSteps(10, second), 20) << "a running total of 3 is at least 3";

    // Rows A(2), B(2): draws 0 to 3 give A, A, A, B.
    const auto even = Table<cfg::PveLevelConfigs>(R"(
        configs { id: 5 range: 7 range: 7 probability: 2 } configs { id: 5 range: 9 range: 9 probability: 2 })");
    // The running totals are 2 and 4. A draw of 2 still meets A's total, and a draw of 3 is
    // covered only by B's.
    EXPECT_EQ(DrawnForEachD(even, 5, 4), (std::vector<int32_t>{7, 7, 7, 9}));
    ScriptedRandom none;
    // A level without rows is answered before anything is drawn, so the empty script stays
    // untouched.
    EXPECT_EQ(steps.DrawBaseSteps(99, none), 99); // no row: the level number itself
    EXPECT_TRUE(none.Ranges().empty());
}

TEST(PveBattle, RowsOfWeightZeroAreNeverDrawnWhileAnotherRowHasWeight) {
    // Weights 0, 2, 0, 2 (moves 1, 7, 3, 9): draws 0 to 3 give 7, 7, 7, 9, never the weightless rows.
    const auto table = Table<cfg::PveLevelConfigs>(R"(
        configs { id: 5 range: 1 range: 1 probability: 0 } configs { id: 5 range: 7 range: 7 probability: 2 }
        configs { id: 5 range: 3 range: 3 probability: 0 } configs { id: 5 range: 9 range: 9 probability: 2 })");
    // The running totals are 0, 2, 2, 4. Comparing totals alone would let a draw of 0 match the
    // first row's total of 0 and return 1, so weightless rows have to be passed over.
    EXPECT_EQ(DrawnForEachD(table, 5, 4), (std::vector<int32_t>{7, 7, 7, 9}));
}

TEST(PveBattle, WeightlessRowsTakeTheFirstAndRangelessRowsFallBackToTheLevelNumber) {
    platform::log::Capture capture;
    const auto table = Table<cfg::PveLevelConfigs>(R"(
        configs { id: 1 range: 20 range: 25 probability: 0 } configs { id: 1 range: 40 range: 45 probability: 0 }
        configs { id: 2 range: 20 probability: 5 })");
    const PveLevelSteps steps(table);
    // With a total weight of 0 there is no range to draw a row from. The single scripted value
    // must therefore reach the step count of the first row, 20 to 25; a row draw would have used
    // it up.
    ScriptedRandom random({22});
    EXPECT_EQ(steps.DrawBaseSteps(1, random), 22) << "no weight: d is 0 and the first row is taken";
    EXPECT_EQ(random.Ranges().size(), 1u) << "nothing drawn for the row";
    // Level 2's row has weight but only one range value, so the answer is the level number 2, and
    // the log tells of it.
    EXPECT_EQ(steps.DrawBaseSteps(2, random), 2);
    EXPECT_TRUE(capture.Contains("no [fewest, most] range"));
}

TEST(PveBattle, WeekdayKeysFollowTheUtcDate) {
    // This time and the next are one second apart, which pins the change of key to midnight UTC,
    // from 0 for Sunday to 1 for Monday.
    EXPECT_EQ(PveWeekdayKey(*ParseTableDateTime("2026-05-03 23:59:59")), 0); // a Sunday
    EXPECT_EQ(PveWeekdayKey(*ParseTableDateTime("2026-05-04 00:00:00")), 1);
    EXPECT_EQ(PveWeekdayKey(*ParseTableDateTime("2026-05-09 12:00:00")), 6);
    // This is 3600 seconds before the epoch. Division that truncates toward zero would put it on
    // day 0, a Thursday (4); only rounding down gives the day before, a Wednesday (3).
    EXPECT_EQ(PveWeekdayKey(*ParseTableDateTime("1969-12-31 23:00:00")), 3); // before 1970 too
}

TEST(PveBattle, DailyLevelChoice) {
    const auto levels = Table<cfg::PveLevels>(R"(
        levels { key: 1 value { levels: 40 levels: 41 } }
        levels { key: 2 value { levels: 30 levels: 90 levels: 35 } })");
    // The draw is an index into the levels that remain after filtering, in stored order: 30 is
    // index 0 and 35 is index 1, although 90 stands between them in the table.
    ScriptedRandom random({1});
    EXPECT_EQ(ChoosePveLevel(levels, 2, 50, random), 35); // among 30 and 35, not 90
    EXPECT_EQ(random.Ranges()[0], std::make_pair(0, 2));
    EXPECT_EQ(ChoosePveLevel(levels, 2, 20, random), 20); // below every level: the player's own
    EXPECT_EQ(ChoosePveLevel(levels, 5, 50, random), 40); // no key for the day: first level of day 1

    platform::log::Capture capture;
    // Day 1 is the fallback for a day without a key. With that missing as well, the player's own
    // level 50 is returned and the gap is logged.
    const auto noMonday = Table<cfg::PveLevels>(R"(levels { key: 2 value { levels: 30 } })");
    EXPECT_EQ(ChoosePveLevel(noMonday, 4, 50, random), 50);
    EXPECT_TRUE(capture.Contains("neither day 4"));
}

TEST(PveBattle, RankRewardsTakeTheFirstCoveringRow) {
    const auto rewards = Table<cfg::PveRankRewards>(R"(
        rewards { rankRange: 1 reward: 901 } rewards { rankRange: 2 reward: 902 } rewards { rankRange: 3 reward: 903 }
        rewards { rankRange: 4 rankRange: 10 reward: 904 } rewards { rankRange: 4 reward: 999 })");
    // Both the row for 4 to 10 and the later single 4 cover this rank, and table order decides.
    // One rankRange value covers just that rank, while two are inclusive ends, so 10 still earns
    // 904.
    EXPECT_EQ(PveRankRewardFor(rewards, 4)->reward(), 904);
    EXPECT_EQ(PveRankRewardFor(rewards, 10)->reward(), 904);
    // A rank that no row covers gives null, so callers have to check before reading the reward.
    EXPECT_EQ(PveRankRewardFor(rewards, 11), nullptr);
    EXPECT_EQ(PveRankRewardFor(rewards, 0), nullptr);
}

TEST(PveBattle, SuitStepsByThemeAndRarity) {
    const auto suits =
        Table<cfg::PveSuits>(R"(suits { ThemeMove: 2 SSuitMove: 4 ASuitMove: 3 BSuitMove: 2 CSuitMove: 1 })");
    const cfg::PveSuit* bonuses = PveSuitRow(suits);
    ASSERT_NE(bonuses, nullptr);
    const std::vector<int32_t> themes = {5, 6};
    // The third argument is the rarity and the fourth the theme. Rarity 4 earns the S steps (4)
    // and theme 6 is in the list (2), which makes 6.
    EXPECT_EQ(PveSuitBonusSteps(*bonuses, themes, 4, 6), 6);
    // Rarity 1 earns the single C step; theme 7 is not in the list and adds nothing.
    EXPECT_EQ(PveSuitBonusSteps(*bonuses, themes, 1, 7), 1);
    EXPECT_EQ(PveSuitBonusSteps(*bonuses, themes, 5, 5), 2); // another rarity earns no rarity steps
    platform::log::Capture capture;
    // An empty table gives null, not a default row, here and for the battle config.
    EXPECT_EQ(PveSuitRow(cfg::PveSuits()), nullptr);
    EXPECT_EQ(PveBattleConfig(cfg::PveConfigs()), nullptr);
}

TEST(PveBattle, MakeUpMoneyOffersSortByListName) {
    const auto table = Table<cfg::PBMakeupTokenPurchase>(R"(
        purchase_items { listName: 3 tokenNum: 300 } purchase_items { listName: 1 tokenNum: 100 }
        purchase_items { listName: 2 tokenNum: 200 })");
    const auto offers = AllTokenOffers(table.purchase_items());
    ASSERT_EQ(offers.size(), 3u);
    // The rows are stored as 3, 1, 2, so an unsorted result would start with 300.
    EXPECT_EQ(offers[0]->tokennum(), 100);
    EXPECT_EQ(offers[2]->tokennum(), 300);
}

// ---- shop ----

TEST(PveShop, TabsLeaveOutTypeZeroAndSortByOrder) {
    // Types 3 and 4 share typeOrder 2 and must come out as 3, then 4. The type 0 rows would sort
    // to the front by their order of 0 if they were not left out.
    const auto types = Table<cfg::PveShopTypes>(R"(
        shopTypes { type: 0 typeOrder: 0 typeName: "contest" } shopTypes { type: 3 typeOrder: 2 }
        shopTypes { type: 1 typeOrder: 1 subType: 7 subType: 8 } shopTypes { type: 4 typeOrder: 2 }
        shopTypes { type: 0 typeName: "contest2" })");
    const auto tabs = PveShopTabs(types);
    ASSERT_EQ(tabs.size(), 3u);
    EXPECT_EQ(tabs[0]->type(), kPveShopSuitTab);
    EXPECT_EQ(tabs[1]->type(), 3);
    EXPECT_EQ(tabs[2]->type(), 4);
    // Two rows have type 0, and the contest lookup takes the last one.
    EXPECT_EQ(ContestShopTab(types, 0)->typename_(), "contest2");

    const auto subTypes = Table<cfg::PveShopSubTypes>(R"(
        subTypes { subtype: 7 subtypeName: "first" } subTypes { subtype: 7 subtypeName: "last" })");
    // The two lookups treat a duplicate subtype differently: the regular shop takes the first row
    // and the contest shop the last. Merging them into one helper would change one of the shops.
    EXPECT_EQ(PveShopSubTypeOf(subTypes, 7)->subtypename(), "first");
    EXPECT_EQ(ContestShopSubTypeOf(subTypes, 7)->subtypename(), "last");
    EXPECT_EQ(PveShopSubTypeOf(subTypes, 8), nullptr);
}

TEST(PveShop, GoodsSoldOutAndSuitPrices) {
    // goods_info and goods_cost are pairs: an item with its count, and a currency item with the
    // price. The four rows cost 30, 50, 99 and 80 of item 56.
    const auto items = Table<cfg::PveShopItems>(R"(
        shopItems { shop_id: 1 subtype: 7 goods_info: 3001 goods_info: 1 goods_cost: 56 goods_cost: 30 id: 1 goods_limit: 2 }
        shopItems { shop_id: 2 subtype: 7 goods_info: 3002 goods_info: 1 goods_cost: 56 goods_cost: 50 id: 2 }
        shopItems { shop_id: 1 subtype: 8 goods_info: 3002 goods_info: 1 goods_cost: 56 goods_cost: 99 id: 3 }
        shopItems { shop_id: 1 subtype: 7 goods_info: 9001 goods_info: 1 goods_cost: 56 goods_cost: 80 id: 4 })");
    EXPECT_EQ(PveShopCurrencyItem(items), 56);
    // Rows 1 and 4 match. Row 2 is in another shop and row 3 has another subtype, so both
    // arguments must filter.
    EXPECT_EQ(PveShopGoods(items, 1, 7).size(), 2u);
    const cfg::PveShopItem& limited = items.shopitems(0);
    // The limit is 2 and is reached, not passed: one bought leaves one on sale, two bought sell it
    // out.
    EXPECT_FALSE(IsPveGoodsSoldOut(limited, 1, false));
    EXPECT_TRUE(IsPveGoodsSoldOut(limited, 2, false));
    // An unset goods_limit reads as 0 and means unlimited, so it must not be compared with the
    // count bought.
    EXPECT_FALSE(IsPveGoodsSoldOut(items.shopitems(1), 1000, false)); // no limit
    EXPECT_TRUE(IsPveGoodsSoldOut(items.shopitems(1), 0, true));      // an owned make-up item

    // Members are priced by the first goods row of the whole table, whatever its shop; a member without a
    // row adds nothing.
    EXPECT_EQ(PveGoodsRowOfItem(items, 3002)->id(), 2);
    const std::vector<int32_t> members = {3001, 3002, 3003};
    // 3001 costs 30, 3002 costs 50 by row 2 and not 99 by row 3, and 3003 has no row: 80 in all.
    // Owning 3001 leaves 50.
    EXPECT_EQ(PveSuitRestPrice(items, members, [](int32_t) { return false; }), 80);
    EXPECT_EQ(PveSuitRestPrice(items, members, [](int32_t id) { return id == 3001; }), 50);
    // A row without a cost pair is priced 0, so the price must not be read before the pair's
    // length is checked.
    EXPECT_EQ(PveGoodsPrice(cfg::PveShopItem()), 0);
}

TEST(PveShop, RecommendationIsOfferedOncePerVersionFromItsLevel) {
    const auto open = Table<cfg::PveShopOpen>(R"(Details { ID: 4 RecommendID: 9001 Condition: 20 })");
    // The second argument is the version offered last. It equals the table's ID 4 here, so even
    // level 99 gets no offer; with 3, the offer opens exactly at the Condition level, 20.
    EXPECT_FALSE(ShouldOfferPveShopRecommendation(open, 4, 99));
    EXPECT_FALSE(ShouldOfferPveShopRecommendation(open, 3, 19));
    EXPECT_TRUE(ShouldOfferPveShopRecommendation(open, 3, 20));
    EXPECT_FALSE(ShouldOfferPveShopRecommendation(cfg::PveShopOpen(), 0, 99));
}

// ---- ranked PVP ----

class RankPvp : public testing::Test {
protected:
    // MinStar is the star count at which a tier begins and MaxStar the number of stars it holds,
    // so the tiers span 1 to 3, 4 to 7 and 8 to 12 stars.
    cfg::PBRankPVPRank ranks = Table<cfg::PBRankPVPRank>(R"(
        configs { Frame: "f1" MaxStar: 3 MinStar: 1 LevelName: "bronze" }
        configs { Frame: "f2" MaxStar: 4 MinStar: 4 LevelName: "silver" }
        configs { Frame: "f3" MaxStar: 5 MinStar: 8 LevelName: "gold" })");
};

TEST_F(RankPvp, TiersOfStarCounts) {
    struct Case {
        int32_t stars;
        int index;
        int32_t lit;
        bool beyondTop;
        int32_t number;
    };
    // Lit stars are counted from the tier's MinStar: 4 - 4 + 1 = 1 and 12 - 8 + 1 = 5, a full top
    // tier. At 13 the count within the top tier is 6, one more than it holds, so one star is lit
    // again and 6 becomes the number. No stars at all still belong to row 0, with none lit.
    const Case cases[] = {
        {0, 0, 0, false, 0}, {3, 0, 3, false, 0}, {4, 1, 1, false, 0}, {12, 2, 5, false, 0}, {13, 2, 1, true, 6},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stars);
        const RankPvpTier tier = RankPvpTierOf(ranks, c.stars);
        EXPECT_EQ(tier.index, c.index);
        EXPECT_EQ(tier.litStars, c.lit);
        EXPECT_EQ(tier.beyondTop, c.beyondTop);
        EXPECT_EQ(tier.topNumber, c.number);
    }
    // An empty table gives index -1, which must be checked before it is used to reach a row.
    EXPECT_EQ(RankPvpTierOf(cfg::PBRankPVPRank(), 5).index, -1);
}

TEST_F(RankPvp, RankRiseTopTierAndFrames) {
    // 4 and 8 are the MinStar values of rows 1 and 2, the counts at which a player enters those
    // tiers.
    EXPECT_EQ(RankPvpRankRiseRow(ranks, 4), 1);
    EXPECT_EQ(RankPvpRankRiseRow(ranks, 8), 2);
    EXPECT_EQ(RankPvpRankRiseRow(ranks, 1), -1); // the first row never opens the rank-rise panel
    // 7 is the last star of the tier below; the top tier starts at its own MinStar, 8.
    EXPECT_FALSE(IsRankPvpTopTier(ranks, 7));
    EXPECT_TRUE(IsRankPvpTopTier(ranks, 8));
    // A count inside a tier earns that tier's frame, and one beyond the top keeps the last frame.
    // Zero stars earn none, although the tier lookup puts them in row 0.
    EXPECT_EQ(*RankPvpAvatarFrame(ranks, 5), "f2");
    EXPECT_EQ(*RankPvpAvatarFrame(ranks, 20), "f3");
    EXPECT_EQ(RankPvpAvatarFrame(ranks, 0), nullptr);
}

TEST_F(RankPvp, SeasonStartsFreeTimesAndPrizes) {
    const auto open = Table<cfg::PBRankPVPOpenTime>(R"(
        configs { key: 1 value { BeginTime: 500 } } configs { key: 2 value { BeginTime: 300 } }
        configs { key: 3 value { BeginTime: 900 } })");
    // 300 is also later than 100, but 500 comes first in the table. The comparison is strict: at
    // 500 that season no longer counts as next, 300 is past, and 900 remains.
    EXPECT_EQ(NextRankPvpSeasonStart(open, 100), 500); // stored order, not the earliest
    EXPECT_EQ(NextRankPvpSeasonStart(open, 500), 900);
    EXPECT_EQ(NextRankPvpSeasonStart(open, 900), std::nullopt);

    // 5 is the fallback when the table has no entry with key 1.
    EXPECT_EQ(RankPvpFreeTimes(cfg::PBRankPVPBasicInfo()), 5);
    const auto info = Table<cfg::PBRankPVPBasicInfo>(R"(configs { key: 2 value { FreeTimes: 9 } })");
    EXPECT_EQ(RankPvpFreeTimes(info), 5); // only key 1 is read
    const auto one = Table<cfg::PBRankPVPBasicInfo>(R"(configs { key: 1 value { FreeTimes: 7 } })");
    EXPECT_EQ(RankPvpFreeTimes(one), 7);

    const auto prizes = Table<cfg::PBRankPVPRewards>(R"(
        configs { rankRange: 1 rankRange: 3 reward: 1 } configs { rankRange: 2 reward: 2 } configs { reward: 3 }
        configs { rankRange: 4 rankRange: 10 reward: 4 })");
    // The rows for 1 to 3 and for 2 alone both cover rank 2, and the first wins. The row without a
    // rankRange covers nothing, or rank 11 below would earn its prize.
    EXPECT_EQ(RankPvpPrize(prizes, 2)->reward(), 1);
    EXPECT_EQ(RankPvpPrize(prizes, 10)->reward(), 4);
    EXPECT_EQ(RankPvpPrize(prizes, 11), nullptr);
}

TEST_F(RankPvp, BattleLevelAndMovesComeFromOnePool) {
    // The key is the level to play and Steps the inclusive range of moves. Key 150 stands between
    // the two eligible keys, so an index into the whole table would pick the wrong level.
    const auto easy = Table<cfg::PBRankPVPEasyLevel>(R"(
        levels { key: 50 value { Steps: 20 Steps: 25 } } levels { key: 150 value { Steps: 1 Steps: 2 } }
        levels { key: 100 value { Steps: 30 Steps: 30 } })");
    const auto hard = Table<cfg::PBRankPVPHardLevel>(R"(
        levels { key: 60 value { Steps: 10 Steps: 12 } } levels { key: 70 value { Steps: 9 } })");

    // The level's index is drawn first, then the moves from that level's own Steps.
    ScriptedRandom random({0, 25});
    RankPvpBattle battle = DrawRankPvpBattle(easy, hard, ranks, 3, 120, random);
    EXPECT_EQ(battle.level, 50);
    EXPECT_EQ(battle.moves, 25);
    EXPECT_EQ(random.Ranges()[0], std::make_pair(0, 2));   // keys 50 and 100 only, in stored order
    EXPECT_EQ(random.Ranges()[1], std::make_pair(20, 26)); // 20 and 25 both possible

    // Index 1 among the eligible keys 50 and 100 is 100, the third stored entry.
    ScriptedRandom second({1});
    battle = DrawRankPvpBattle(easy, hard, ranks, 3, 120, second);
    EXPECT_EQ(battle.level, 100);
    EXPECT_EQ(battle.moves, 30);

    // 8 stars reach the top tier. Index 0 of the hard pool is level 60, and 11 lies within its 10
    // to 12 moves.
    ScriptedRandom top({0, 11});
    battle = DrawRankPvpBattle(easy, hard, ranks, 8, 120, top); // the top tier plays the hard pool
    EXPECT_EQ(battle.level, 60);
    EXPECT_EQ(battle.moves, 11);

    ScriptedRandom oneStep({1});
    battle = DrawRankPvpBattle(easy, hard, ranks, 8, 120, oneStep);
    EXPECT_EQ(battle.level, 70);
    EXPECT_EQ(battle.moves, 70); // a range of one value: the level number

    // Player level 10 is below every key, so level and moves both fall back to 10 with nothing
    // scripted.
    ScriptedRandom low;
    battle = DrawRankPvpBattle(easy, hard, ranks, 0, 10, low);
    EXPECT_EQ(battle.level, 10); // no eligible key: the player's own level
    EXPECT_EQ(battle.moves, 10);
}

} // namespace
} // namespace orvel::test
