// Outfit contest and make-up ranking battle table rules.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/ContestTables.h"
#include "schema/config/MakeupRankTables.h"

#include <gtest/gtest.h>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace sc = schema::config;
using platform::log::Capture;
using sc::ItemCount;

// Checks the contest and ranking battle rules on tables written as protobuf text and turned into
// messages by Table. Season, shop, vote reward, settlement and refresh rules are each called with
// literal inputs, and Capture records the log lines expected for incomplete rows. Draws go through
// ScriptedRandom, which supplies the chosen numbers and records the requested ranges, so both the
// reward and the way it was drawn can be verified. These seasons are deliberately listed out of id
// order, because lookups depend on stored order.
const char* const kSeasons = R"(
    items { key: 3 value { ID: 3 TimeLowerLimit: 3000 TimeHigherLimit: 4000 } }
    items { key: 1 value { ID: 1 TimeLowerLimit: 1000 TimeHigherLimit: 2000 } }
    items { key: 2 value { ID: 2 TimeLowerLimit: 2000 TimeHigherLimit: 3000 } })";

TEST(ContestSeasons, LookupNextSeasonAndWindow) {
    const auto seasons = Table<cfg::MakeupContestConfig>(kSeasons);
    EXPECT_EQ(sc::FindContestSeason(seasons, 2)->timelowerlimit(), 2000);
    EXPECT_EQ(sc::FindContestSeason(seasons, 7), nullptr);
    EXPECT_EQ(sc::NextContestSeason(seasons, 500)->id(), 3) << "stored order, not the earliest start";
    // Seasons 1 and 2 have already started at 2500, so only season 3 with its start at 3000 is
    // left.
    EXPECT_EQ(sc::NextContestSeason(seasons, 2500)->id(), 3);
    EXPECT_EQ(sc::NextContestSeason(seasons, 3000), nullptr) << "a start equal to now is not later";

    const auto& season = *sc::FindContestSeason(seasons, 1);
    // Both ends are exclusive: a season from 1000 to 2000 runs from 1001 to 1999.
    EXPECT_FALSE(sc::ContestSeasonRunning(season, 1000));
    EXPECT_TRUE(sc::ContestSeasonRunning(season, 1001));
    EXPECT_TRUE(sc::ContestSeasonRunning(season, 1999));
    EXPECT_FALSE(sc::ContestSeasonRunning(season, 2000));
}

TEST(ContestShop, TabsAndSubTabsInFirstAppearanceOrder) {
    const auto shop = Table<cfg::MakeupContestShop>(R"(
        items { id: 1 shop_id: 7 type: 2 subtype: 0 sort: 5 }
        items { id: 2 shop_id: 8 type: 1 subtype: 0 sort: 1 }
        items { id: 3 shop_id: 7 type: 1 subtype: 4 sort: 2 }
        items { id: 4 shop_id: 7 type: 2 subtype: 3 sort: 1 }
        items { id: 5 shop_id: 7 type: 2 subtype: 0 sort: 1 }
        items { id: 6 shop_id: 7 type: 1 subtype: 4 sort: 2 })");
    // Type 2 comes before type 1 because the first offer of shop 7 has type 2. Tabs and sub-tabs
    // are not ordered by number.
    const auto tabs = sc::ContestShopTabs(shop, 7);
    ASSERT_EQ(tabs.size(), 2u);
    EXPECT_EQ(tabs[0].type, 2);
    ASSERT_EQ(tabs[0].subTabs.size(), 2u);
    EXPECT_EQ(tabs[0].subTabs[0].subtype, 0);
    EXPECT_EQ(tabs[0].subTabs[1].subtype, 3);
    ASSERT_EQ(tabs[0].subTabs[0].offers.size(), 2u);
    EXPECT_EQ(tabs[0].subTabs[0].offers[0]->id(), 1) << "table order within a list";
    EXPECT_EQ(tabs[1].type, 1);
    ASSERT_EQ(tabs[1].subTabs.size(), 1u) << "the offer of another shop is left out";

    // Grouping leaves offers in table order and sorting is a separate step: offer 5 with sort 1
    // now precedes offer 1 with sort 5.
    const auto sorted = sc::SortedContestOffers(tabs[0].subTabs[0].offers);
    EXPECT_EQ(sorted[0]->id(), 5);
    EXPECT_EQ(sorted[1]->id(), 1);
    // Offers 3 and 6 share sort 2, so the sort has to be stable.
    const auto ties = sc::SortedContestOffers(tabs[1].subTabs[0].offers);
    EXPECT_EQ(ties[0]->id(), 3) << "equal sorts keep table order";
    EXPECT_TRUE(sc::ContestShopTabs(shop, 9).empty());
}

TEST(ContestShop, GoodsAndCostPairs) {
    // Each list is a pair of item id and count, and both values must be present. The shorter list
    // below gives no price and logs the row id.
    const auto offer = Table<cfg::MakeupContestShopItem>("id: 4 goods_info: [3001, 1] goods_cost: [57, 120]");
    EXPECT_EQ(sc::ContestOfferGoods(offer), (ItemCount{3001, 1}));
    EXPECT_EQ(sc::ContestOfferCost(offer), (ItemCount{57, 120}));
    Capture capture;
    EXPECT_EQ(sc::ContestOfferCost(Table<cfg::MakeupContestShopItem>("id: 5 goods_cost: [57]")), std::nullopt);
    EXPECT_TRUE(capture.Contains("MakeupContestShop 5: goods_cost holds 1 values"));
}

TEST(ContestVoteReward, WeightedDrawOverEveryChoice) {
    // The three lists run in parallel by position. The weights add up to 4, and item 12 with
    // weight 0 can never be drawn.
    const auto season = Table<cfg::MakeupContestConfigItem>(
        "ID: 1 perReward: 20 voteReward: [11, 12, 56] voteRewardNum: [5, 50, 100] voteRewardNumWeight: [1, 0, 3]");
    EXPECT_FALSE(sc::CanClaimVoteReward(season, 19));
    EXPECT_TRUE(sc::CanClaimVoteReward(season, 20));
    // A requirement of 0 is already met without any votes.
    EXPECT_TRUE(sc::CanClaimVoteReward(Table<cfg::MakeupContestConfigItem>("perReward: 0"), 0));
    struct Case {
        int32_t r;
        ItemCount reward;
    };
    // With weights 1, 0 and 3, a draw of 0 selects item 11, and draws 1 to 3 skip item 12 and
    // select 56.
    for (const Case& c : {Case{0, {11, 5}}, {1, {56, 100}}, {3, {56, 100}}}) {
        ScriptedRandom random({c.r});
        EXPECT_EQ(sc::DrawVoteReward(season, random), c.reward) << c.r;
        // One range of 0 to 4 means a single draw with an exclusive upper end, as 3 is the highest
        // value used.
        EXPECT_EQ(random.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 4}}));
    }
}

TEST(ContestVoteReward, NoWeightsTakeTheFirstChoiceWithoutADraw) {
    ScriptedRandom random;
    EXPECT_EQ(
        sc::DrawVoteReward(Table<cfg::MakeupContestConfigItem>("voteReward: [12, 11] voteRewardNum: [7]"), random),
        (ItemCount{12, 7}));
    // Weights that are all 0 are handled like missing ones: the first reward is taken without a
    // draw.
    EXPECT_EQ(sc::DrawVoteReward(
                  Table<cfg::MakeupContestConfigItem>("voteReward: [12, 11] voteRewardNumWeight: [0, 0]"), random),
              (ItemCount{12, 1}))
        << "a missing count is 1";
    EXPECT_TRUE(random.Ranges().empty()) << "an empty range is never asked for";

    // One reward has two weights, so only the first weight counts. The range ends at 2, not at 2 +
    // 5 = 7.
    ScriptedRandom last({1});
    EXPECT_EQ(sc::DrawVoteReward(Table<cfg::MakeupContestConfigItem>(
                                     "voteReward: [12] voteRewardNum: [7] voteRewardNumWeight: [2, 5]"),
                                 last),
              (ItemCount{12, 7}))
        << "weights past the reward list are not drawn";
    EXPECT_EQ(last.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));

    Capture capture;
    // With no reward to give, the result is empty and the row id is logged.
    EXPECT_EQ(sc::DrawVoteReward(Table<cfg::MakeupContestConfigItem>("ID: 9"), random), std::nullopt);
    EXPECT_TRUE(capture.Contains("MakeupContestConfig 9: no vote reward"));
}

TEST(ContestSettlement, RankRowThenPercentBandThenTheLastBand) {
    const auto ranks = Table<cfg::MakeupContestReward>(R"(
        items { Rank: 1 Reward: [11, 12] RewardNum: [500, 9] }
        items { Rank: 2 Reward: [11] RewardNum: [300] }
        items { Rank: 3 })");
    const auto percents = Table<cfg::MakeupContestPercentReward>(R"(
        items { Rank: [0, 10] Reward: [11] RewardNum: [100] }
        items { Rank: [11, 50] Reward: [12] }
        items { Rank: [51, 90] Reward: [56] RewardNum: [20] })");
    struct Case {
        int32_t rank;
        int32_t percent;
        std::optional<ItemCount> reward;
    };
    // A rank row takes precedence over the percent, and rank 3 shows that a row without an item
    // ends the search instead of passing to the bands. Bands include both ends, so 10 falls in the
    // first and 11 in the second.
    const Case cases[] = {
        {1, 99, ItemCount{11, 500}},                             // only the first item is paid
        {2, 0, ItemCount{11, 300}},  {3, 5, std::nullopt},       // the rank row has no item
        {4, 5, ItemCount{11, 100}},                              // no rank row: the percent band
        {0, 10, ItemCount{11, 100}}, {-1, 11, ItemCount{12, 1}}, // a missing count is 1
        {0, 95, ItemCount{56, 20}},                              // outside every band: the last row
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sc::ContestSettlementReward(ranks, percents, c.rank, c.percent), c.reward)
            << c.rank << "/" << c.percent;
    }
    // The last band can serve as a fallback only if there is one; without percent rows there is no
    // reward.
    EXPECT_EQ(sc::ContestSettlementReward(ranks, cfg::MakeupContestPercentReward(), 9, 5), std::nullopt);
}

TEST(MakeupRank, RowByActivityAndRefreshes) {
    // The map key 40 is the activity used for the lookup. The row's own id 7001 plays no part in
    // it.
    const auto table = Table<cfg::MakeupRankConfigs>(
        "configs { key: 40 value { id: 7001 FreeRefreshTimesPerDay: 3 PayRefreshCost: [11, 30] shopid: 4 } }");
    EXPECT_EQ(sc::MakeupRankConfigFor(table, 41), nullptr);
    const auto* row = sc::MakeupRankConfigFor(table, 40);
    ASSERT_NE(row, nullptr);
    // The price is the second value of the pair, so a list with only the first gives no price and
    // writes a log line.
    EXPECT_EQ(sc::PaidRefreshPrice(*row), 30);
    Capture capture;
    EXPECT_EQ(sc::PaidRefreshPrice(Table<cfg::MakeupRankConfigsItem>("PayRefreshCost: [11]")), std::nullopt);
    EXPECT_TRUE(capture.Contains("PayRefreshCost holds 1 values"));

    // Three free refreshes less one used leaves 2. Five used would give -2, which is raised to 0.
    EXPECT_EQ(sc::FreeRefreshesLeft(*row, 1), 2);
    EXPECT_EQ(sc::FreeRefreshesLeft(*row, 5), 0);
}

TEST(MakeupRank, RefreshCountResetsOnAnEarlierCalendarDate) {
    const int64_t day = 86'400;
    const int64_t noon = 20'000 * day + day / 2; // a UTC noon
    struct Case {
        int64_t last;
        int32_t used;
    };
    // The whole date has to match, not just a part of it. The day 365 days back has the same day
    // number within its year, and 366 days back is the same month and day, because a leap day lies
    // between.
    const Case cases[] = {
        {noon - 3600, 2},        // the same date
        {noon - day / 2, 2},     // midnight of the same date
        {noon - day / 2 - 1, 0}, // a second before midnight: the day before
        {noon - 365 * day, 0},   // a year ago (same day number of another year)
        {noon - 366 * day, 0},
    };
    for (const Case& c : cases) {
        // The stored count of 2 is kept while the last refresh falls on the same UTC date as now,
        // and otherwise reads as 0.
        EXPECT_EQ(sc::RefreshesUsedToday(2, c.last, noon), c.used) << c.last;
    }
}

} // namespace
} // namespace orvel::test
