// Live-ops event tables: personal skills, lucky draw, flip card, big exchange, gacha, limited make-up, pinata,
// collect, infinite level, lightning rush, endless gift, birthday gift and the one-dollar slot.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/BigExchangeTables.h"
#include "schema/config/BirthdayGiftTables.h"
#include "schema/config/CollectTables.h"
#include "schema/config/EndlessGiftTables.h"
#include "schema/config/FlipCardTables.h"
#include "schema/config/GachaTables.h"
#include "schema/config/InfiniteLevelTables.h"
#include "schema/config/LightningRushTables.h"
#include "schema/config/LimitMakeUpTables.h"
#include "schema/config/LuckyDrawTables.h"
#include "schema/config/PersonalSkillTables.h"
#include "schema/config/PinataTables.h"
#include "schema/config/TableDates.h"

#include <gtest/gtest.h>

#include <map>
#include <set>

namespace orvel::test {
namespace {

namespace cfg = ::Orvel::Match3::Config;
using namespace schema::config;

// Checks the rules of single live-ops events: which row applies, what it costs or pays, and what a
// random draw gives. The tables are protobuf text, and clock, progress, claims and the random
// source are passed in. ScriptedRandom hands out queued values in order and records the ranges it
// was asked for, so a case can check the draw as well as its outcome. HighestRandom stands for the
// top of a range. Fixture members are built afresh for each test, so no test sees another's edits.
// Ints builds the repeated field that several of the functions read.
google::protobuf::RepeatedField<int32_t> Ints(std::initializer_list<int32_t> values) {
    google::protobuf::RepeatedField<int32_t> field;
    for (int32_t v : values) {
        field.Add(v);
    }
    return field;
}

// ---- shared rules ----

TEST(ActivityCommon, RankBands) {
    // Two values form a band with both ends included. One value covers that place alone, and an
    // empty list covers nothing, not even place 0.
    EXPECT_TRUE(RankRangeCovers(Ints({4, 10}), 4));
    EXPECT_TRUE(RankRangeCovers(Ints({4, 10}), 10));
    EXPECT_FALSE(RankRangeCovers(Ints({4, 10}), 11));
    EXPECT_TRUE(RankRangeCovers(Ints({3}), 3));
    EXPECT_FALSE(RankRangeCovers(Ints({3}), 4));
    EXPECT_TRUE(RankRangeCovers(Ints({1, 3, 99}), 2)); // values after the second are not read
    EXPECT_FALSE(RankRangeCovers(Ints({}), 0));
}

TEST(ActivityCommon, LevelModeAmounts) {
    // The list is indexed by the level mode, and the last argument doubles the entry: mode 1 gives
    // 5, doubled 10.
    const auto tokens = Ints({3, 5, 0});
    EXPECT_EQ(LevelModeAmount(tokens, 0, false), 3);
    EXPECT_EQ(LevelModeAmount(tokens, 1, true), 10);
    EXPECT_EQ(LevelModeAmount(tokens, 2, true), 0);  // an entry of 0 earns nothing
    EXPECT_EQ(LevelModeAmount(tokens, 3, false), 0); // Endless and Infinity past a list of three
    EXPECT_EQ(LevelModeAmount(tokens, 4, true), 0);
    // A negative entry earns 0, not -8, so a bad row cannot take tokens away.
    EXPECT_EQ(LevelModeAmount(Ints({-4}), 0, true), 0);
    EXPECT_EQ(LevelModeAmount(Ints({INT32_MAX}), 0, true), INT32_MAX) << "doubling stops at the top";
    // Twice 2^30 is 2^31, one more than an int32_t can hold. The doubling therefore has to be
    // limited before the value goes back into 32 bits.
    EXPECT_EQ(LevelModeAmount(Ints({1 << 30}), 0, true), INT32_MAX);
}

TEST(ActivityCommon, CumulativePickCoversEveryWeightedEntry) {
    // Rolls 0 to 69 fall to the first entry and 70 to 99 to the third. The weight of 0 leaves no
    // roll for the second.
    const std::vector<int64_t> weights = {70, 0, 30};
    EXPECT_EQ(PickCumulative(weights, 0), 0u);
    EXPECT_EQ(PickCumulative(weights, 69), 0u);
    EXPECT_EQ(PickCumulative(weights, 70), 2u);
    EXPECT_EQ(PickCumulative(weights, 99), 2u);
    // Valid rolls run from 0 to the total less one. A roll equal to the total of 100 finds no
    // entry, so the upper bound of a draw must be exclusive.
    EXPECT_EQ(PickCumulative(weights, 100), std::nullopt);
    EXPECT_EQ(TotalWeight(weights), 100);
}

// ---- personal skills ----

class PersonalSkills : public testing::Test {
protected:
    // Runs 1 and 2 overlap from 2000 to 5000, which makes table order and the level decide. Run 3
    // has a start but no end.
    cfg::PBEVSkillOveralls runs = Table<cfg::PBEVSkillOveralls>(R"(
        activity { activityId: 1 level: 10 start_time { seconds: 1000 } end_time { seconds: 5000 } }
        activity { activityId: 2 level: 1 start_time { seconds: 2000 } end_time { seconds: 6000 } }
        activity { activityId: 3 level: 1 start_time { seconds: 0 } })");
    // The rows are indexed by level from 0: level 1 reads the second row with its minimum of 15,
    // level 3 reads the unreadable "x", and level 9 lies past the eight rows.
    cfg::PBEVSkillLevelRatings ratings = Table<cfg::PBEVSkillLevelRatings>(R"(
        levelRating {} levelRating { decreaseRating: "0.1;0.2" minDecrease: 15 }
        levelRating { decreaseRating: "0.5;0.5" minDecrease: 1 } levelRating { decreaseRating: "x" }
        levelRating {} levelRating {} levelRating {} levelRating {})");
};

TEST_F(PersonalSkills, OfferedRunsByTableOrderLevelAndWindow) {
    // Level 10 meets the level of run 1 exactly, which is enough here, unlike the gates that have
    // to be passed.
    EXPECT_EQ(OfferPersonalSkillRun(runs, 10, 3000)->activityid(), 1); // the earlier of two overlapping rows
    EXPECT_EQ(OfferPersonalSkillRun(runs, 9, 3000)->activityid(), 2);  // level above the progress: skipped
    EXPECT_EQ(OfferPersonalSkillRun(runs, 10, 5000)->activityid(), 2); // at exactly its end, row 1 is over
    EXPECT_EQ(OfferPersonalSkillRun(runs, 10, 500), nullptr);          // row 3 lacks an end time
    // Run 7 has no row and counts as over, however far off the end passed in.
    EXPECT_TRUE(IsPersonalSkillRunOver(runs, 7, 100, 99999));
    EXPECT_FALSE(IsPersonalSkillRunOver(runs, 1, 4000, 4500));
    // The end passed in decides: 4600 is past 4500, although the row itself runs until 5000.
    EXPECT_TRUE(IsPersonalSkillRunOver(runs, 1, 4600, 4500));
}

TEST_F(PersonalSkills, EliminationTakesTheLargerOfShareAndMinimum) {
    ScriptedRandom random;
    // One share is drawn per call, so the three queued values serve the next three calls in order.
    random.QueueReal(0.1);
    random.QueueReal(0.2);
    random.QueueReal(0.155);
    EXPECT_EQ(RemainingAfterLevel(ratings, 1, 100, random), 85); // 10 is below the minimum of 15
    // A share of 0.2 takes 20 of 100, which is more than the minimum of 15, so 80 remain.
    EXPECT_EQ(RemainingAfterLevel(ratings, 1, 100, random), 80);
    EXPECT_EQ(RemainingAfterLevel(ratings, 1, 100, random), 85); // 15.5 participants cut to 15
    // The bounds of the draw come from the text "0.1;0.2" in the rating row.
    EXPECT_EQ(random.RealRanges()[0], std::make_pair(0.1, 0.2));
    // The minimum of 15 exceeds the 10 who are left; without a floor the result would be negative.
    EXPECT_EQ(RemainingAfterLevel(ratings, 1, 10, random), 0); // never below none
    // 85 participants allow 8 rivals, which fits a tenth with the fraction dropped.
    EXPECT_EQ(PersonalSkillRivalCap(85), 8);
}

TEST_F(PersonalSkills, BadRatingsDropNobodyAndRefuseTheTables) {
    platform::log::Capture capture;
    ScriptedRandom random;
    // Level 3 has a rating that cannot be parsed and level 9 has no row. Both leave the 50
    // participants as they are, so bad data costs nobody the run.
    EXPECT_EQ(RemainingAfterLevel(ratings, 3, 50, random), 50);
    EXPECT_EQ(RemainingAfterLevel(ratings, 9, 50, random), 50);
    // The settings table is empty and one rating is bad. Both messages are expected below, so
    // whoever edits the tables sees both problems.
    EXPECT_FALSE(ArePersonalSkillTablesUsable(cfg::PBEVSkillConfigs(), ratings));
    EXPECT_TRUE(capture.Contains("PBEVSkillConfigs has no row"));
    EXPECT_TRUE(capture.Contains("level 3: decreaseRating \"x\""));
    EXPECT_EQ(ParseDecreaseRating("0.1;0.2")->high, 0.2);
}

TEST_F(PersonalSkills, PrizeIsSharedAndNothingWithoutParticipants) {
    cfg::PBEVSkillConfig settings;
    settings.set_grandprizenum(1000);
    // 1000 shared by 3 is 333 and the remainder is dropped. With 0 participants the prize is 0,
    // which avoids a division by zero.
    EXPECT_EQ(PersonalSkillPrize(settings, 3), 333);
    EXPECT_EQ(PersonalSkillPrize(settings, 0), 0);
}

// ---- lucky draw ----

TEST(LuckyDrawTables, MachinesShowcaseAndPrizeBoxes) {
    // The position in the list tells the machines apart: the first is the normal one, the second
    // the special one. The token item is set on the first row alone and still serves as the token
    // of the event.
    const auto machines = Table<cfg::LotteryOverall>(R"(
        configs { onePickFree: 3600 tokenItemId: 90 price: 100 } configs { onePickFree: 7200 price: 300 })");
    // The rows of machine 1 are neither sorted nor grouped by rarity, so the order checked below
    // has to come from the tables object.
    const auto showcase = Table<cfg::LotteryShow>(R"(
        configs { LotteryId: 1 sort: 5 rarity: 2 itemId: 201 num: 1 }
        configs { LotteryId: 1 sort: 9 rarity: 2 itemId: 202 num: 2 }
        configs { LotteryId: 1 sort: 1 rarity: 1 itemId: 203 num: 1 }
        configs { LotteryId: 2 sort: 1 rarity: 3 itemId: 204 num: 1 })");
    const auto rarities = Table<cfg::LotteryRarity>(R"(
        configs { key: 1 value { description: "r1" dropBoxNormal: "BoxA" dropBoxRare: "BoxB" } }
        configs { key: 2 value { description: "r2" dropBoxNormal: "BoxC" dropBoxRare: "BoxD" } })");
    const LuckyDrawTables tables(machines, showcase, rarities);
    // Stops here if the event is hidden, because later lines dereference both machines.
    ASSERT_TRUE(tables.IsShown());
    EXPECT_EQ(tables.TokenItemId(), 90);

    const auto& normal = tables.Showcase(kLuckyDrawNormalMenu);
    // Machine 1 gives two groups, the higher rarity number first. Within a group the larger sort
    // value leads.
    ASSERT_EQ(normal.size(), 2u);
    EXPECT_EQ(normal[0].rarity, 2);
    EXPECT_EQ(normal[0].prizes[0]->itemid(), 202); // sort 9 before sort 5
    EXPECT_EQ(normal[1].rarity, 1);

    // The drawn items have rarities 2 and 1, and 999 is not in the showcase. The lowest known
    // rarity number, 1, picks the box.
    const std::vector<int32_t> drawn = {201, 203, 999};
    EXPECT_EQ(tables.PrizeBoxRarity(kLuckyDrawNormalMenu, drawn), 1);
    // Rarity 1 has two boxes, and the menu chooses between them: the normal menu takes
    // dropBoxNormal, the special one dropBoxRare.
    EXPECT_EQ(*tables.PrizeBoxName(kLuckyDrawNormalMenu, 1), "BoxA");
    EXPECT_EQ(*tables.PrizeBoxName(kLuckyDrawSpecialMenu, 1), "BoxB");
    const std::vector<int32_t> strangers = {998, 999};
    // When no drawn item is known the result is 9999. That number has no rarity row, so the box
    // name is null and must be tested before use.
    EXPECT_EQ(tables.PrizeBoxRarity(kLuckyDrawNormalMenu, strangers), 9999);
    EXPECT_EQ(tables.PrizeBoxName(kLuckyDrawNormalMenu, 9999), nullptr);

    EXPECT_TRUE(tables.IsObtainable(204));
    const std::vector<int32_t> suitPieces = {500, 203};
    // Item 9000 is in no showcase, but one of its pieces, 203, is. Any piece that can be drawn
    // makes the suit count as obtainable.
    EXPECT_TRUE(tables.IsObtainable(9000, suitPieces));
    EXPECT_FALSE(tables.IsObtainable(9000));

    // The first flag turns the price of 100 into 900, nine times one draw. The second flag makes
    // the draw cost nothing, even together with the first.
    EXPECT_EQ(LuckyDrawCost(*tables.NormalMachine(), true, false), 900);
    EXPECT_EQ(LuckyDrawCost(*tables.NormalMachine(), false, false), 100);
    EXPECT_EQ(LuckyDrawCost(*tables.SpecialMachine(), true, true), 0);
    // The free draw at 1000 plus a wait of 3600 gives 4600. One second earlier it is still closed,
    // and at 4600 itself it is open. At 4000 the countdown shows the 600 that remain.
    EXPECT_FALSE(IsLuckyDrawFree(*tables.NormalMachine(), 1000, 4599));
    EXPECT_TRUE(IsLuckyDrawFree(*tables.NormalMachine(), 1000, 4600));
    EXPECT_EQ(LuckyDrawFreeCountdown(*tables.NormalMachine(), 1000, 4000), 600);

    // With a single machine the event is hidden and the normal machine is null too, although its
    // row exists, so check IsShown before reading a machine.
    const auto one = Table<cfg::LotteryOverall>(R"(configs { price: 1 })");
    EXPECT_FALSE(LuckyDrawTables(one, showcase, rarities).IsShown());
    EXPECT_EQ(LuckyDrawTables(one, showcase, rarities).NormalMachine(), nullptr);
}

// ---- flip card ----

cfg::FlipCardOverallItem FlipRow(std::string_view extra = "") {
    // A complete row that tests alter for their case. The text ends with a blank so that appended
    // fields do not run into the last number.
    return Table<cfg::FlipCardOverallItem>(std::string(R"(
        versionId: 5 prefab: "A" prefab: "B" prefab: "C" flip1: 2 flip1: 4 flip2: 1 flip2: 3 flip3: 2 flip3: 5
        guarantee1: 3 guarantee1: 9 guarantee2: 5 guarantee2: 2 pointTimes: 1 pointTimes: 5
        pointChance: 70 pointChance: 30 )") +
                                           std::string(extra));
}

TEST(FlipCard, RareFloors) {
    // With a treasure floor of 3 the multiples of 3 are rare. From floor 1 the next one is 2 away;
    // on floor 3 itself the distance is to floor 6, not 0.
    auto row = FlipRow("treasureFloor: 3");
    EXPECT_FALSE(IsRareFloor(row, 2));
    EXPECT_TRUE(IsRareFloor(row, 3));
    EXPECT_TRUE(IsRareFloor(row, 9));
    EXPECT_EQ(FloorsToNextRareFloor(row, 1), 2);
    EXPECT_EQ(FloorsToNextRareFloor(row, 3), 3);
    row.set_treasurefloor(0);
    EXPECT_FALSE(IsRareFloor(row, 3)); // no floor is rare, and no division by zero
    EXPECT_EQ(FloorsToNextRareFloor(row, 3), 0);
    // Zero needs its guard, a negative value does not: the remainder of 4 divided by -1 is 0, so
    // the floor counts as rare.
    row.set_treasurefloor(-1);
    EXPECT_TRUE(IsRareFloor(row, 4));
    row.set_treasurefloor(1);
    EXPECT_TRUE(IsRareFloor(row, 7));
}

TEST(FlipCard, FloorCountsDrawWithinTheGuarantee) {
    const auto row = FlipRow();
    // The draws come from flip1 2 to 4, flip2 1 to 3 and flip3 2 to 5, high bounds excluded. They
    // give 3, 2 and 4, whose sum of 9 just fits guarantee1 of 3 to 9, so the first triple is
    // taken.
    ScriptedRandom random({3, 2, 4});
    const auto counts = DrawFlipFloorCounts(row, 0, random);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->first, 3);
    EXPECT_EQ(counts->second, 2);
    EXPECT_EQ(counts->third, 4);
    // A first count of 3 is below the 5 of guarantee2, so nothing is carried to the next floor.
    EXPECT_EQ(counts->carried, 0);
    EXPECT_EQ(random.Ranges()[0], std::make_pair(2, 4)); // the high bound is excluded

    // A carried value stands in for the first draw.
    ScriptedRandom carried({1, 2});
    EXPECT_EQ(DrawFlipFloorCounts(row, 2, carried)->first, 2);
    // Two recorded ranges show that the first count took no draw; otherwise the queued values
    // would land on the wrong counts.
    EXPECT_EQ(carried.Ranges().size(), 2u);
}

TEST(FlipCard, FiveFailedTriplesFixTheThirdCount) {
    auto row = FlipRow();
    // guarantee1 now demands exactly 20, while the largest triple is 3, 2 and 4 with a sum of 9.
    // No repeat can succeed, so the draw needs a way out of its loop.
    row.set_guarantee1(0, 20);
    row.set_guarantee1(1, 20); // beyond any reachable sum
    HighestRandom random;
    const auto counts = DrawFlipFloorCounts(row, 0, random);
    ASSERT_TRUE(counts);
    EXPECT_EQ(counts->first, 3);
    EXPECT_EQ(counts->second, 2);
    // The third count is what the upper bound leaves: 20 less 3 and 2 is 15.
    EXPECT_EQ(counts->third, 15);

    row.set_guarantee1(0, 1);
    row.set_guarantee1(1, 4); // narrower than any reachable sum: the third comes right after the second
    const auto tight = DrawFlipFloorCounts(row, 0, random);
    // The same subtraction with an upper bound of 4 gives 4 less 5, which is -1. Code that reads
    // the third count has to accept values of 0 or less.
    EXPECT_EQ(tight->third, -1);
    EXPECT_TRUE(FlipUncoversTreasure(tight->third));
}

TEST(FlipCard, GuaranteeTwoCarriesAFixedFirstCount) {
    auto row = FlipRow();
    // Flip1 from 6 to 7 can give 6 alone. That is above the 5 of guarantee2, so the fixed count of
    // 2 is carried into the next draw.
    row.set_flip1(0, 6);
    row.set_flip1(1, 7);
    HighestRandom random;
    EXPECT_EQ(DrawFlipFloorCounts(row, 0, random)->carried, 2);
    // A half-open range from 2 to 2 is empty, so equal bounds need their own case and stand for
    // the value itself.
    row.set_flip1(0, 2);
    row.set_flip1(1, 2); // equal bounds: always 2
    EXPECT_EQ(DrawFlipFloorCounts(row, 0, random)->first, 2);
}

TEST(FlipCard, UnusableRowsAreRefused) {
    platform::log::Capture capture;
    auto row = FlipRow();
    // Without guarantee2 there is no pair to compare or carry, so no counts come back, and the
    // message names the row's versionId.
    row.clear_guarantee2();
    ScriptedRandom random;
    EXPECT_FALSE(DrawFlipFloorCounts(row, 0, random));
    EXPECT_TRUE(capture.Contains("version 5"));
}

TEST(FlipCard, PointsByCumulativeWeight) {
    const auto row = FlipRow();
    // The chances are 70 and 30 for 1 and 5 points: rolls 0 to 69 give 1, rolls 70 to 99 give 5.
    EXPECT_EQ(FlipPointsFor(row, 0), 1);
    EXPECT_EQ(FlipPointsFor(row, 69), 1);
    EXPECT_EQ(FlipPointsFor(row, 70), 5);
    EXPECT_EQ(FlipPointsFor(row, 99), 5);
    ScriptedRandom random({85});
    EXPECT_EQ(DrawFlipPoints(row, random), 5);
    // The roll is drawn from 0 up to but not including 100, which is the sum of the two chances.
    EXPECT_EQ(random.Ranges()[0], std::make_pair(0, 100));

    auto empty = FlipRow();
    // With no chances to weigh, a flip still earns 1 point.
    empty.clear_pointchance();
    EXPECT_EQ(DrawFlipPoints(empty, random), 1);
}

TEST(FlipCard, PoolsOffersAndExchanges) {
    // The floor types alternate, so the pool of normal floors has to collect goods 1 and 3 from
    // separate places while keeping their order.
    const auto rewards = Table<cfg::FlipCardRewardConfig>(R"(
        items { floorType: 1 goodsId: 1 } items { floorType: 2 goodsId: 2 } items { floorType: 1 goodsId: 3 })");
    const FlipCardPools pools(rewards);
    EXPECT_EQ(pools.Pool(kFlipFloorNormal).size(), 2u);
    EXPECT_EQ(pools.Treasure(kFlipFloorNormal, 1)->goodsid(), 3);
    // The rare pool holds one entry, so index 1 gives null instead of reading past its end.
    EXPECT_EQ(pools.Treasure(kFlipFloorRare, 1), nullptr);

    const auto offers = Table<cfg::FlipCardPointChange>(R"(
        items { versionId: 5 exchangeGoodsId: 1 Limit: 2 } items { versionId: 6 exchangeGoodsId: 2 }
        items { versionId: 5 exchangeGoodsId: 3 Limit: 0 })");
    const auto five = FlipCardOffers(offers, 5);
    ASSERT_EQ(five.size(), 2u);
    // The limit of 2 is used up. Five recorded exchanges also give 0, not -3, as happens if a
    // limit is lowered after players have used it.
    EXPECT_EQ(FlipExchangesLeft(*five[0], 2), 0);
    EXPECT_EQ(FlipExchangesLeft(*five[0], 0), 2);
    EXPECT_EQ(FlipExchangesLeft(*five[0], 5), 0);
    EXPECT_EQ(FlipExchangesLeft(*five[1], 0), 0); // a limit of 0 can never be exchanged
}

// ---- big exchange ----

TEST(BigExchangeTables, RestOfASuitCostsThePiecesNotOwned) {
    // Suit 1 has a price for each of the four pieces below. Suit 2 has a single price, which is
    // too short for the same pieces.
    const auto suits = Table<cfg::PBExchangeSuitEvent>(R"(
        SuiteId1: 9001 SuitePrice1: 10 SuitePrice1: 20 SuitePrice1: 30 SuitePrice1: 40
        SuiteId2: 9002 SuitePrice2: 5)");
    const std::vector<int32_t> pieces = {1, 2, 3, 4};
    const auto owned = [](int32_t id) { return id == 2; };
    // Prices match pieces by position. Piece 2 is owned, so its 20 drops out and 10, 30 and 40
    // make 80.
    EXPECT_EQ(ExchangeRestOfSuitPrice(suits, true, pieces, owned), 80);
    EXPECT_EQ(ExchangePiecePrice(suits, true, 3), 40);

    platform::log::Capture capture;
    // A list shorter than the pieces gives no price at all, not the sum of the known part, so a
    // configuration mistake cannot sell a suit too cheaply.
    EXPECT_EQ(ExchangeRestOfSuitPrice(suits, false, pieces, owned), std::nullopt);
    EXPECT_EQ(ExchangePiecePrice(suits, false, 1), std::nullopt);
    EXPECT_TRUE(capture.Contains("PBExchangeSuitEvent错误配置，请检查"));

    const std::vector<int32_t> suit2 = {7};
    // An item is obtainable as a suit id or as a piece of either suit. The lists of pieces are
    // passed in, because the table names just the suits.
    EXPECT_TRUE(IsExchangeObtainable(suits, 9002, {}, {}));
    EXPECT_TRUE(IsExchangeObtainable(suits, 7, pieces, suit2));
    EXPECT_FALSE(IsExchangeObtainable(suits, 8, pieces, suit2));
}

TEST(BigExchangeTables, GiftBundlesByVersionAndPurchaseRecord) {
    const auto table = Table<cfg::BigExchangeLimitGiftBundle>(R"(
        gift_bundles { id: 1 bundle_id: 30001 version_id: 5 } gift_bundles { id: 2 bundle_id: 30002 version_id: 5 }
        gift_bundles { id: 3 bundle_id: 30003 version_id: 6 })");
    const auto five = GiftBundlesOfVersion(table.gift_bundles(), 5);
    ASSERT_EQ(five.size(), 2u);
    EXPECT_EQ(five[0]->id(), 1);
    // An empty purchase record leaves both bundles of version 5 on offer.
    EXPECT_EQ(UnboughtGiftBundles(table.gift_bundles(), 5, {}), 2);
    // The record holds the row id, 1, not the bundle_id, 30001. Storing the other number would
    // leave a bought bundle on sale.
    const std::vector<int32_t> bought = {1};
    EXPECT_EQ(UnboughtGiftBundles(table.gift_bundles(), 5, bought), 1);
    EXPECT_TRUE(IsGiftBundleBought(*five[0], bought));
    const std::vector<int32_t> earlier = {3};
    EXPECT_EQ(UnboughtGiftBundles(table.gift_bundles(), 6, earlier), 0); // bought in any version is bought
}

// ---- gacha ----

TEST(GachaTables, WeightsAreChanceTimesRemainingStock) {
    // The lists run side by side: position 0 is item 201 with a stock of 2 and a chance of 1,
    // position 1 is item 202 with a stock of 1 and a chance of 3.
    const auto row = Table<cfg::PBGachaEventItem>(R"(
        gachaPrice: 50 gachaList: 201 gachaList: 202 unitNum: 1 unitNum: 1 sellNum: 2 sellNum: 1
        chance: 1 chance: 3 rare: 1 rare: 2 freetime: 86400)");
    // The callback tells how often the prize at an index has already been won, and the remaining
    // stock is worked out from it.
    auto prizes = BuildGachaPrizes(row, [](int32_t) { return 0; });
    ASSERT_TRUE(prizes);
    // Chance 1 times stock 2 gives 2, and chance 3 times stock 1 gives 3, a total of 5.
    EXPECT_EQ((*prizes)[0].weight, 2);
    EXPECT_EQ((*prizes)[1].weight, 3);
    EXPECT_EQ(GachaTotalWeight(*prizes), 5);
    // The first prize holds two of every five draws.
    EXPECT_EQ(GachaPrizeFor(*prizes, 1), 0u);
    // Rolls 0 and 1 belong to the first prize, so 2 is the first roll of the second one.
    EXPECT_EQ(GachaPrizeFor(*prizes, 2), 1u);
    // Three prizes are in stock, too few for ten draws.
    EXPECT_FALSE(IsGachaTenDrawOffered(*prizes));

    // A prize won out of stock is never drawn again.
    prizes = BuildGachaPrizes(row, [](int32_t index) { return index == 1 ? 1 : 0; });
    EXPECT_EQ((*prizes)[1].remaining, 0);
    EXPECT_EQ(GachaPrizeFor(*prizes, 1), 0u);
    // The weights are now 2 and 0, so the total is 2 and a roll of 2 lies outside it. Rolls must
    // use the total of the rebuilt list, not the earlier 5.
    EXPECT_EQ(GachaPrizeFor(*prizes, 2), std::nullopt);
    // Five wins against stocks of 2 and 1 give 0 left, not a negative stock that would turn into a
    // negative weight.
    prizes = BuildGachaPrizes(row, [](int32_t) { return 5; });
    EXPECT_EQ((*prizes)[0].remaining, 0);
    EXPECT_TRUE(IsGachaSoldOut(*prizes));

    EXPECT_EQ(GachaCost(row, false), 50);
    // Ten draws cost nine times the single price: 9 times 50 is 450.
    EXPECT_EQ(GachaCost(row, true), 450);
    // A player without a recorded free draw gets one at once, even with the clock at 0. Afterwards
    // the wait runs from the recorded time, and its last second counts as waited.
    EXPECT_TRUE(IsGachaFreeDrawOffered(row, std::nullopt, 0));
    EXPECT_FALSE(IsGachaFreeDrawOffered(row, 36'000, 36'000 + 86'399));
    EXPECT_TRUE(IsGachaFreeDrawOffered(row, 36'000, 36'000 + 86'400));
}

TEST(GachaTables, TenDrawNeedsTenInStockAndShortListsAreRefused) {
    const auto row = Table<cfg::PBGachaEventItem>(R"(
        gachaList: 1 gachaList: 2 unitNum: 1 unitNum: 1 sellNum: 5 sellNum: 5 chance: 1 chance: 1 rare: 1 rare: 1)");
    // Stocks of 5 and 5 make exactly ten, which is enough. One prize won leaves nine and withdraws
    // the offer.
    EXPECT_TRUE(IsGachaTenDrawOffered(*BuildGachaPrizes(row, [](int32_t) { return 0; })));
    EXPECT_FALSE(IsGachaTenDrawOffered(*BuildGachaPrizes(row, [](int32_t i) { return i == 0 ? 1 : 0; })));

    platform::log::Capture capture;
    // A copy, because the row is const. Without its last chance the list has one entry for two
    // prizes, and the whole row is refused.
    auto shorter = row;
    shorter.mutable_chance()->RemoveLast();
    EXPECT_FALSE(BuildGachaPrizes(shorter, [](int32_t) { return 0; }));
    EXPECT_TRUE(capture.Contains("shorter than gachaList"));
}

// ---- limited make-up ----

TEST(LimitMakeUp, EditionStepsAndChain) {
    // The key and the activityId of the edition disagree on purpose, to show which of them the
    // lookup uses.
    const auto overall = Table<cfg::PBMakeupEventOverall>(R"(
        configs { key: 7 value { activityId: 6 tasks1: 301 tasks1: 302 tasks1: 303 } })");
    // Step rows, in contrast, are picked by their activityId: the row for 8 in the middle must be
    // left out.
    const auto reward = Table<cfg::PBMakeupEventReward>(R"(
        items { activityId: 7 id: 1 finishTask: 301 stepTask: 301 content: 11 num: 10 }
        items { activityId: 8 id: 1 finishTask: 301 }
        items { activityId: 7 id: 2 finishTask: 303 stepTask: 302 stepTask: 303 content: 12 num: 5 })");
    const cfg::PBMakeupEventOverallItem* edition = MakeupEditionFor(overall, 7);
    ASSERT_NE(edition, nullptr); // found under its key, whatever its activityId says
    EXPECT_EQ(MakeupEditionFor(overall, 6), nullptr);

    const auto steps = MakeupEditionSteps(reward, 7);
    ASSERT_EQ(steps.size(), 2u);
    // The chain is read in order and the first unfinished task is next, here 302. When nothing is
    // left the answer is 0.
    EXPECT_EQ(NextMakeupChainTask(*edition, Completed({301})), 302);
    EXPECT_EQ(NextMakeupChainTask(*edition, Completed({301, 302, 303})), 0);
    EXPECT_TRUE(IsMakeupChainFinished(*edition, 303));
    EXPECT_FALSE(IsMakeupChainFinished(*edition, 302));

    const std::vector<int32_t> claimed = {1};
    // Step 1 has its task finished but is already claimed; step 2 is unclaimed but its task 303 is
    // open. A claim needs the task done and the step not yet claimed.
    EXPECT_FALSE(IsMakeupStepClaimable(*steps[0], Completed({301}), claimed));
    EXPECT_FALSE(IsMakeupStepClaimable(*steps[1], Completed({301}), claimed));
    EXPECT_TRUE(IsMakeupStepClaimable(*steps[1], Completed({303}), claimed));
    // Finished tasks are not enough: step 2 is still unclaimed, so the edition is not done. With
    // both claims it is.
    EXPECT_FALSE(AreAllMakeupStepsDone(steps, Completed({301, 303}), claimed));
    const std::vector<int32_t> both = {1, 2};
    EXPECT_TRUE(AreAllMakeupStepsDone(steps, Completed({301, 303}), both));
    // An edition without steps counts as done, so this result alone does not prove that an edition
    // exists.
    EXPECT_TRUE(AreAllMakeupStepsDone(MakeupEditionSteps(reward, 99), Completed({}), {}));

    // After task 301 the player is in step 2, whose tasks are 302 and 303. The result points into
    // the list passed in, which is why it can be compared with steps[1].
    EXPECT_EQ(MakeupStepInProgress(steps, 301), steps[1]);
    EXPECT_EQ(MakeupStepInProgress(steps, 303), nullptr);
    // Task 302 is the first of the two tasks of step 2, so one half is done.
    EXPECT_FLOAT_EQ(MakeupStepProgress(*steps[1], 302), 0.5f);
    EXPECT_FLOAT_EQ(MakeupStepProgress(*steps[0], 301), 0.0f); // one task: no partial progress
    EXPECT_EQ(MakeupStepRewards(*steps[1]), (std::vector<ItemCount>{{12, 5}}));
    const std::vector<int32_t> suit = {55, 12};
    // Item 9100 is no reward itself, but its piece 12 is the content of step 2.
    EXPECT_TRUE(IsMakeupObtainable(steps, 9100, suit));
    EXPECT_TRUE(IsMakeupObtainable(steps, 11));
    EXPECT_FALSE(IsMakeupObtainable(steps, 13));
}

TEST(LimitMakeUp, PeriodsOfAnEdition) {
    // The edition lasts ten days, with 86,400 seconds to a day. The first two days, up to 172,800
    // seconds, are the preview. The last three, 259,200 seconds, are the closing part, which
    // leaves five days between them. Each boundary second belongs to the later period, so the end
    // itself is already over.
    const int64_t start = 1'000'000;
    const int64_t end = start + 10 * 86'400;
    EXPECT_EQ(MakeupEditionPeriodAt(start, end, start - 1), MakeupEditionPeriod::NotStarted);
    EXPECT_EQ(MakeupEditionPeriodAt(start, end, start + 172'799), MakeupEditionPeriod::Preview);
    EXPECT_EQ(MakeupEditionPeriodAt(start, end, start + 172'800), MakeupEditionPeriod::Running);
    EXPECT_EQ(MakeupEditionPeriodAt(start, end, end - 259'200), MakeupEditionPeriod::Closing);
    EXPECT_EQ(MakeupEditionPeriodAt(start, end, end), MakeupEditionPeriod::Over);
}

// ---- pinata ----

class PinataTables : public testing::Test {
protected:
    // The collectNum values are running totals, not needs of a single stage: stage 4 is reached at
    // 100 points in all. The step value groups the stages into tracks, two stages to each.
    cfg::PBEVPinataConfig track = Table<cfg::PBEVPinataConfig>(R"(
        stages { stage: 1 collectNum: 10 step: 1 } stages { stage: 2 collectNum: 30 step: 1 }
        stages { stage: 3 collectNum: 60 step: 2 } stages { stage: 4 collectNum: 100 step: 2 })");
};

TEST_F(PinataTables, CompleteWhenTheLastStageBitIsSet) {
    // Stage n is stored in bit n, so bit 0 is unused and stage 4 is bit 4. This mask has stages 1
    // to 3 claimed.
    EXPECT_FALSE(IsPinataComplete(track, 0b01110));
    // The bit of the last stage decides alone; the earlier stages are not set here and are not
    // asked for.
    EXPECT_TRUE(IsPinataComplete(track, 0b10000));
    cfg::PBEVPinataConfig tooLong;
    // Stage 32 would need bit 32 of a 32-bit mask. Shifting a 32-bit value that far is undefined
    // in C++, so the length has to be checked before the shift.
    for (int i = 1; i <= 32; ++i) {
        tooLong.add_stages()->set_stage(i);
    }
    EXPECT_FALSE(IsPinataComplete(tooLong, 0xFFFFFFFFu)); // a 33rd bit does not exist
}

TEST_F(PinataTables, PointsStopAtTheLastStage) {
    // 90 plus 25 would be 115, but the track ends at 100, so 10 points are added. At 100 nothing
    // more is.
    EXPECT_EQ(PinataPointsAdded(track, 90, 25), 10);
    EXPECT_EQ(PinataPointsAdded(track, 100, 5), 0);
    EXPECT_EQ(PinataPointsAdded(track, 0, 25), 25);
    EXPECT_EQ(PinataPointsAdded(track, 0, 0), 0);
}

TEST_F(PinataTables, NextStageTrackAndHighestStage) {
    // At 20 points stage 2 with its 30 is next, although stage 1 is not claimed yet: unmet points
    // decide here, not claims.
    EXPECT_EQ(NextPinataStage(track, 20, 0)->stage(), 2);
    EXPECT_EQ(NextPinataStage(track, 100, 0b11110)->stage(), 4); // nothing left: the last row
    // 35 points reach stages 1 and 2. An unclaimed reward keeps the player on its track, so track
    // 1 stays current until its rewards are taken.
    EXPECT_EQ(CurrentPinataTrack(track, 35, 0), 1);              // stage 1 reached, not claimed
    EXPECT_EQ(CurrentPinataTrack(track, 35, 0b110), 2);          // stages 1 and 2 claimed: next is stage 3
    // With the four claims made there is no next stage, and the track of the last one remains.
    EXPECT_EQ(CurrentPinataTrack(track, 100, 0b11110), 2);
    // 59 points pass the 30 of stage 2 but miss the 60 of stage 3. Below the first stage the
    // answer is 0, which is no stage number.
    EXPECT_EQ(HighestReachedPinataStage(track, 59), 2);
    EXPECT_EQ(HighestReachedPinataStage(track, 5), 0);
}

// ---- collect ----

TEST(Collect, FirstRowOfAnIdCountsAndEditionsNeedTimesRewardsAndCollectibles) {
    // Six rows with five ids. The second row of id 1 is laxer in level and time, so the checks
    // would come out differently if it counted.
    const auto schedule = Table<cfg::PBEVCollectOveralls>(R"(
        items { activity_id: 1 level: 5 start_time { seconds: 100 } end_time { seconds: 900 } collect_id: 4
                group_id: 1 }
        items { activity_id: 1 level: 1 start_time { seconds: 0 } end_time { seconds: 99999 } collect_id: 4
                group_id: 1 }
        items { activity_id: 2 level: 1 start_time { seconds: 100 } collect_id: 7 group_id: 1 }
        items { activity_id: 3 level: 1 start_time { seconds: 100 } end_time { seconds: 900 } collect_id: 0
                group_id: 1 }
        items { activity_id: 4 level: 1 start_time { seconds: 100 } end_time { seconds: 900 } collect_id: 7
                group_id: 2 }
        items { activity_id: 5 level: 1 start_time { seconds: 100 } end_time { seconds: 900 } collect_id: 7
                group_id: 3 })");
    // Group 1 is interrupted by a row of group 3, so the stages have to be gathered by group_id.
    // Group 2, used by edition 4, has no rows.
    const auto rewards = Table<cfg::PBEVCollectRewards>(R"(
        rewards { stage: 1 collect_num: 10 group_id: 1 } rewards { stage: 2 collect_num: 20 group_id: 1 }
        rewards { stage: 1 collect_num: 5 group_id: 3 } rewards { stage: 3 collect_num: 30 group_id: 1 })");
    const CollectTables tables(schedule, rewards);
    // The repeated id is dropped from the list and not merely passed over in lookups.
    ASSERT_EQ(tables.Editions().size(), 5u);
    EXPECT_EQ(tables.FindEdition(1)->level(), 5);
    // Progress 5 meets the level of edition 1, and as the first row that fits it is taken.
    EXPECT_EQ(tables.StartableEdition(5, 500)->activity_id(), 1);
    // Below level 5 the later rows are tried: 2 has no end, 3 no collectible, 4 no reward rows.
    EXPECT_EQ(tables.StartableEdition(4, 500)->activity_id(), 5);
    // At its end second an edition can no longer be started, while one already begun is not yet
    // over, as the checks at 900 and 901 below show.
    EXPECT_EQ(tables.StartableEdition(4, 900), nullptr);
    EXPECT_EQ(tables.Stages(1).size(), 3u);
    // The second argument is the stage number, not an index.
    EXPECT_EQ(tables.Stage(1, 3)->collect_num(), 30);
    EXPECT_FALSE(IsCollectEditionOver(*tables.FindEdition(5), 900));
    EXPECT_TRUE(IsCollectEditionOver(*tables.FindEdition(5), 901));
    EXPECT_EQ(CollectSecondsLeft(*tables.FindEdition(5), 850), 50);
}

TEST(Collect, TotalIsSpentOnTheStagesInOrder) {
    const auto rewards = Table<cfg::PBEVCollectRewards>(R"(
        rewards { stage: 1 collect_num: 10 } rewards { stage: 2 collect_num: 20 } rewards { stage: 3 collect_num: 30 })");
    std::vector<const cfg::PBEVCollectReward*> stages;
    // The list points into the rows of rewards, so rewards has to stay alive and unchanged as long
    // as stages is used.
    for (const auto& row : rewards.rewards()) {
        stages.push_back(&row);
    }
    // 35 less 10 for stage 1 and 20 for stage 2 leaves 5 towards the 30 of stage 3, which has
    // index 2.
    CollectProgress progress = CollectProgressOf(stages, 35);
    EXPECT_EQ(progress.stageIndex, 2);
    EXPECT_EQ(progress.collectedInStage, 5);
    EXPECT_EQ(progress.stageSize, 30);
    EXPECT_FALSE(progress.complete);
    EXPECT_FLOAT_EQ(CollectStageFraction(progress), 5.0f / 30.0f);
    // 60 is exactly the sum of the three needs, so reaching the total completes the track.
    progress = CollectProgressOf(stages, 60);
    EXPECT_TRUE(progress.complete);
    EXPECT_FLOAT_EQ(CollectStageFraction(progress), 1.0f);
    progress = CollectProgressOf(stages, 75);
    EXPECT_TRUE(progress.complete);
    EXPECT_EQ(progress.stageIndex, 2) << "the last stage stays current";
    EXPECT_EQ(progress.collectedInStage, 45) << "75 less the 30 of the earlier stages, not capped at 30";
    EXPECT_EQ(progress.stageSize, 30);
    EXPECT_EQ(CollectProgressOf(stages, 0).stageIndex, 0);

    platform::log::Capture capture;
    // A stage size of 0 would mean dividing by zero, so the bar shows empty and a message is
    // written.
    EXPECT_FLOAT_EQ(CollectStageFraction(CollectProgress{0, 0, 0, false}), 0.0f);
    EXPECT_TRUE(capture.Contains("progress shows empty"));

    // With both flags set 3 pieces become 12, four times as many; with neither they stay 3.
    EXPECT_EQ(CollectedPieces(3, true, true), 12);
    EXPECT_EQ(CollectedPieces(3, false, false), 3);
    // There are two item types but one count. The type without a count is granted once.
    const auto stage = Table<cfg::PBEVCollectReward>(R"(item_type: 11 item_type: 12 item_num: 20)");
    EXPECT_EQ(CollectStageRewards(stage), (std::vector<ItemCount>{{11, 20}, {12, 1}}));
}

// Stage needs of 0 or below are reached with the stage before them: the count and the current stage of the
// progress agree, so a gain pays the stages between its two counts.
TEST(Collect, StagesReachedAndTheCurrentStageAgreeOnNeedsOfZeroOrLess) {
    // Stage 1 needs nothing, so a total of 0 already reaches it. A total of 10 reaches stage 2 and
    // with it 3 and 4, which makes four. The need of -5 must not lower the sum: stage 5 takes 10
    // plus 20, so 29 still gives four and 30 gives five.
    const auto rewards = Table<cfg::PBEVCollectRewards>(R"(
        rewards { stage: 1 collect_num: 0 } rewards { stage: 2 collect_num: 10 } rewards { stage: 3 collect_num: 0 }
        rewards { stage: 4 collect_num: -5 } rewards { stage: 5 collect_num: 20 })");
    std::vector<const cfg::PBEVCollectReward*> stages;
    for (const auto& row : rewards.rewards()) {
        stages.push_back(&row);
    }
    const struct {
        int64_t total;
        int32_t reached;
    } cases[] = {{-3, 0}, {0, 1}, {9, 1}, {10, 4}, {29, 4}, {30, 5}, {90, 5}};
    for (const auto& c : cases) {
        EXPECT_EQ(CollectStagesReached(stages, c.total), c.reached) << c.total;
        const CollectProgress progress = CollectProgressOf(stages, c.total);
        EXPECT_EQ(progress.complete, c.reached == 5) << c.total;
        // The index is compared just while the track is open, because on completion the last stage
        // stays current and the index would be 4 against 5 reached.
        if (!progress.complete) {
            EXPECT_EQ(progress.stageIndex, c.reached) << c.total;
        }
    }
    EXPECT_EQ(CollectStagesReached({}, 10), 0);
}

// ---- infinite level ----

TEST(InfiniteLevel, DrawsWithoutRepeatsThenStartsANewCycle) {
    const auto pool =
        Table<cfg::PBInfiniteLevelConfig>(R"(levels { level: 7 } levels { level: 8 } levels { level: 9 })");
    std::vector<int32_t> played;
    // An index of 1 in 7, 8, 9 gives 8; 1 in 7, 9 gives 9; 0 in the rest gives 7. The last value,
    // 2, falls in the refilled pool and gives 9 again.
    ScriptedRandom random({1, 1, 0, 2});
    // The played list is changed by the call and has to be kept between calls. Without it the
    // levels would repeat within a cycle.
    EXPECT_EQ(DrawInfiniteLevel(pool, played, 40, random), 8);
    EXPECT_EQ(DrawInfiniteLevel(pool, played, 41, random), 9);
    EXPECT_EQ(DrawInfiniteLevel(pool, played, 42, random), 7);
    // Even the last unplayed level is drawn, from a range of one.
    EXPECT_EQ(random.Ranges()[2], std::make_pair(0, 1));
    EXPECT_EQ(DrawInfiniteLevel(pool, played, 43, random), 9); // a new cycle over the whole pool
    // The new cycle cleared the three earlier entries before it added its own.
    EXPECT_EQ(played, std::vector<int32_t>{9});
    // An empty pool returns the number passed in, 43, so the player still has a level to go on
    // with.
    EXPECT_EQ(DrawInfiniteLevel(cfg::PBInfiniteLevelConfig(), played, 43, random), 43);
}

TEST(InfiniteLevel, DuplicateNumbersWeighDoubleUntilPlayed) {
    const auto pool =
        Table<cfg::PBInfiniteLevelConfig>(R"(levels { level: 7 } levels { level: 7 } levels { level: 8 })");
    std::vector<int32_t> played;
    // Index 1 is the second of the two entries with level 7. Playing it removes both, so the next
    // range holds level 8 alone.
    ScriptedRandom random({1, 0});
    EXPECT_EQ(DrawInfiniteLevel(pool, played, 1, random), 7);
    EXPECT_EQ(random.Ranges()[0], std::make_pair(0, 3));
    EXPECT_EQ(DrawInfiniteLevel(pool, played, 2, random), 8);
    EXPECT_EQ(random.Ranges()[1], std::make_pair(0, 1));
}

TEST(InfiniteLevel, FileNumbersAndRewardBands) {
    // 7 modulo 5 is 2, and file numbers start at 1, so the result is 3.
    EXPECT_EQ(InfiniteLevelFileNumber(7, 5), 3);
    EXPECT_EQ(InfiniteLevelFileNumber(7, 0), 1); // no files counted: read as one
    // The remainder has to be brought to the positive side: -1 counts as 4, plus 1 is file 5. The
    // C++ remainder would give -1 and file 0.
    EXPECT_EQ(InfiniteLevelFileNumber(-1, 5), 5);
    // A range of one value covers that place alone, two values form an inclusive band, and a row
    // without a range covers nothing.
    const auto bands = Table<cfg::PBInfiniteLevelRewardConfig>(R"(
        rewards { id: 1 range: 1 } rewards { id: 2 range: 2 range: 3 } rewards { id: 3 range: 4 range: 10 }
        rewards { id: 4 range: 11 range: 20 } rewards { id: 5 })");
    EXPECT_EQ(InfiniteRewardBand(bands, 5)->id(), 3);
    EXPECT_EQ(InfiniteRewardBand(bands, 3)->id(), 2);
    EXPECT_EQ(InfiniteRewardBand(bands, 20)->id(), 4);
    EXPECT_EQ(InfiniteRewardBand(bands, 21), nullptr);
    // The value for a player without a rank falls in no band and so brings no reward.
    EXPECT_EQ(InfiniteRewardBand(bands, kInfiniteUnrankedPlace), nullptr);
}

// ---- lightning rush ----

TEST(LightningRush, PointRatesByModeAndTheDoubleBuff) {
    const auto settings = Table<cfg::PBEVlightningRush>(R"(pointRate: 1 pointRate: 2 pointRate: 3)");
    // The table gives rates for three modes; modes 3 and 4 fall back to 1. The double buff applies
    // to the fallback as well.
    const int32_t expected[5] = {1, 2, 3, 1, 1};
    for (int32_t mode = 0; mode < 5; ++mode) {
        EXPECT_EQ(LightningRushPointRate(settings, mode, false), expected[mode]);
        EXPECT_EQ(LightningRushPointRate(settings, mode, true), 2 * expected[mode]);
    }
    EXPECT_EQ(LightningRushSettings(cfg::PBEVlightningRushConfig()), nullptr);
}

TEST(LightningRush, LineUpRangesAreOpenBelowAndClosedAbove) {
    const auto match = Table<cfg::PBEVlightningRushMatch>(R"(
        items { playerType: 1 levelRange: 0 levelRange: 0.5 }
        items { playerType: 2 levelRange: 0.5 levelRange: 1.0 }
        items { playerType: 3 levelRange: 0 })");
    // 50 of 100 is exactly 0.5, a bound shared by two rows. It belongs to the row that ends there;
    // 51 goes to the next.
    EXPECT_EQ(LightningRushLineUp(match, LightningRushProgress(50, 100))->playertype(), 1);
    EXPECT_EQ(LightningRushLineUp(match, LightningRushProgress(51, 100))->playertype(), 2);
    EXPECT_EQ(LightningRushLineUp(match, LightningRushProgress(500, 100))->playertype(), 2); // capped at 1.0
    // A progress of 0 lies on the open lower bound of row 1, so no line-up fits. Row 3 has one
    // bound only and does not step in.
    EXPECT_EQ(LightningRushLineUp(match, LightningRushProgress(0, 100)), nullptr);

    platform::log::Capture capture;
    EXPECT_EQ(LightningRushProgress(3, 0), std::nullopt); // no main levels: no rivals, no division
    EXPECT_EQ(LightningRushLineUp(match, std::nullopt), nullptr);
    EXPECT_TRUE(capture.Contains("no main levels"));
}

TEST(LightningRush, RivalTypesGuaranteedThenDrawn) {
    // The position is the rival type and the value its count: two of type 1, none of type 2 and
    // one of type 3.
    auto lineUp = Table<cfg::PBEVlightningRushMatchItem>(R"(robotGurantee: 2 robotGurantee: 0 robotGurantee: 1)");
    ScriptedRandom random;
    EXPECT_EQ(LightningRushRivalTypes(lineUp, random), (std::vector<int32_t>{1, 1, 3}));
    // Type 4 is the single candidate of the group, so the draw has a known result and comes after
    // the guaranteed rivals.
    lineUp.add_robotgroup(4);
    EXPECT_EQ(LightningRushRivalTypes(lineUp, random), (std::vector<int32_t>{1, 1, 3, 4}));
    // Type 2 now has three guaranteed places, which makes six in all, and the group's type 4 is no
    // longer added.
    lineUp.set_robotgurantee(1, 3);
    EXPECT_EQ(LightningRushRivalTypes(lineUp, random).size(), 6u); // all guaranteed, none drawn
}

TEST(LightningRush, RivalsScoreAtMostFiveTimesAnHourEveryTenMinutes) {
    // Rival 1 scores at each chance and rival 2 at none. Rival 3 has an interval of 0, and rival 4
    // scores a quarter of the time, for 1 to 9 points.
    const auto robots = Table<cfg::PBEVlightningRushRobot>(R"(
        items { key: 1 value { frequency: 600 addPointRate: 1 addPointRange: 5 addPointRange: 5 } }
        items { key: 2 value { frequency: 600 addPointRate: 0 addPointRange: 5 addPointRange: 5 } }
        items { key: 3 value { frequency: 0 addPointRate: 1 addPointRange: 5 addPointRange: 5 } }
        items { key: 4 value { frequency: 600 addPointRate: 0.25 addPointRange: 1 addPointRange: 9 } })");
    const int64_t start = 10'000;
    RivalScore always{0, start};
    ScriptedRandom random;
    AdvanceRival(robots, 1, always, start, start + 7200, random);
    // 7200 seconds hold twelve steps of 600, yet the score stops at five gains of 5. The last
    // chance stays at start + 3000, the fifth step.
    EXPECT_EQ(always.score, 25);
    EXPECT_EQ(always.lastChanceUnix, start + 3000);

    RivalScore never{0, start};
    AdvanceRival(robots, 2, never, start, start + 3600, random);
    EXPECT_EQ(never.score, 0);

    // Key 9 has no row, so the rival keeps its score and the call just returns.
    RivalScore missing{0, start};
    AdvanceRival(robots, 9, missing, start, start + 3600, random);
    EXPECT_EQ(missing.score, 0);

    platform::log::Capture capture;
    RivalScore stuck{0, start};
    AdvanceRival(robots, 3, stuck, start, start + 3600, random); // returns instead of looping for ever
    EXPECT_EQ(stuck.score, 0);
    EXPECT_TRUE(capture.Contains("frequency 0"));

    // A quarter: draws 0..24 score, 25..99 do not.
    RivalScore quarter{0, start};
    // 1201 seconds give two chances. The first roll of 24 scores and is followed by a draw of 9
    // points; the second roll, 25, misses. A chance that misses draws no points, so the order of
    // the queue matters.
    ScriptedRandom draws({24, 9, 25});
    AdvanceRival(robots, 4, quarter, start, start + 1201, draws);
    EXPECT_EQ(quarter.score, 9);
    // The table range 1 to 9 includes its end, so the draw asks for 1 to 10 with the high bound
    // excluded.
    EXPECT_EQ(draws.Ranges()[1], std::make_pair(1, 10));
}

TEST(LightningRush, ZeroCountsAreGrantedAsOne) {
    // Endless gifts treat a count of 0 differently and drop the item, so the two reward readers
    // cannot be merged.
    EXPECT_EQ(LightningRushRewards(Ints({11, 56}), Ints({0, 30})), (std::vector<ItemCount>{{11, 1}, {56, 30}}));
}

// ---- endless gift ----

TEST(EndlessGiftTables, CurrentRunByItsUtcWindow) {
    platform::log::Capture capture;
    // On May 5 runs 2, 3 and 4 are open together, so table order decides. Run 3 has no start and
    // run 4 an unreadable one, and both count as begun.
    const auto overall = Table<cfg::PBendlessGiftsOverall>(R"(
        details { id: 1 startTime: "2026-05-01 00:00:00" endTime: "" }
        details { id: 2 startTime: "2026-05-01 00:00:00" endTime: "5/10/2026 00:00:00" }
        details { id: 3 startTime: "" endTime: "2026-06-01" }
        details { id: 4 startTime: "someday" endTime: "2026-12-01" })");
    const int64_t may5 = *ParseTableDateTime("2026-05-05");
    EXPECT_EQ(CurrentEndlessGiftRun(overall, may5)->id(), 2); // an empty end never opens
    // The end second still belongs to the run. One second later run 3, which was open all along,
    // takes over.
    EXPECT_EQ(CurrentEndlessGiftRun(overall, *ParseTableDateTime("2026-05-10 00:00:00"))->id(), 2);
    EXPECT_EQ(CurrentEndlessGiftRun(overall, *ParseTableDateTime("2026-05-10 00:00:01"))->id(), 3);
    // Run 3 ended on June 1, so the run with the unreadable start is the one left. From December 2
    // on there is none.
    EXPECT_EQ(CurrentEndlessGiftRun(overall, *ParseTableDateTime("2026-07-01"))->id(), 4);
    EXPECT_TRUE(capture.Contains("Parse time error : someday"));
    EXPECT_EQ(CurrentEndlessGiftRun(overall, *ParseTableDateTime("2027-01-01")), nullptr);
    // Copied because the table is const. The level has to be passed, 6 for a gate of 5.
    auto gated = overall.details(0);
    gated.set_level(5);
    EXPECT_FALSE(IsEndlessGiftLevelOpen(gated, 5));
    EXPECT_TRUE(IsEndlessGiftLevelOpen(gated, 6));
}

TEST(EndlessGiftTables, ChainCyclesThroughItsRepeatingItems) {
    // The gifts of id 1 are interrupted by one of id 2, which must not enter the chain. Nodes 3
    // and 4 are marked as repeating.
    const auto nodes = Table<cfg::PBendlessGiftsNode>(R"(
        gifts { id: 1 node: 1 pay_id: 0 } gifts { id: 1 node: 2 pay_id: 14001 }
        gifts { id: 2 node: 1 } gifts { id: 1 node: 3 isCircle: 1 } gifts { id: 1 node: 4 isCircle: 1 })");
    const EndlessGiftChain chain(nodes, 1);
    ASSERT_TRUE(chain.Opens());
    EXPECT_EQ(chain.ItemAt(3)->node(), 4);
    // Index 4 is the first past the four items: 4 less 4, modulo the two repeating items, is 0,
    // which gives node 3 again.
    EXPECT_EQ(chain.ItemAt(4)->node(), 3); // past the list: C, D, C, D ...
    EXPECT_EQ(chain.ItemAt(5)->node(), 4);
    EXPECT_EQ(chain.ItemAt(6)->node(), 3);
    const auto preview = chain.Preview(2);
    // Six entries from a list of four show that the preview runs on into the repeating items.
    ASSERT_EQ(preview.size(), 6u);
    EXPECT_EQ(preview[5]->node(), 4);
    EXPECT_FALSE(EndlessGiftChain(nodes, 9).Opens());
}

TEST(EndlessGiftTables, ARunWithoutRepeatingItemsEndsWithoutDividingByZero) {
    platform::log::Capture capture;
    // No item repeats, so the length of the cycle is 0 and past the end there is nothing to take a
    // remainder by.
    const auto nodes = Table<cfg::PBendlessGiftsNode>(R"(gifts { id: 1 node: 1 } gifts { id: 1 node: 2 })");
    const EndlessGiftChain chain(nodes, 1);
    EXPECT_NE(chain.ItemAt(1), nullptr);
    EXPECT_EQ(chain.ItemAt(2), nullptr);
    EXPECT_EQ(chain.ItemAt(7), nullptr);
    // Two lookups went past the end, yet the message appears once, so asking again does not fill
    // the log.
    EXPECT_EQ(capture.Count("has no repeating item"), 1u);
}

TEST(EndlessGiftTables, PurchasesFreeGrantsAndShownItems) {
    const auto paid = Table<cfg::EndlessGiftItem>(R"(pay_id: 14002 itemType: 11 itemNum: 100)");
    // The chain moves on when the product bought is the one the current item asks for; another
    // gift product leaves it where it is.
    EXPECT_TRUE(EndlessGiftPurchaseTakes(paid, 14002));
    EXPECT_FALSE(EndlessGiftPurchaseTakes(paid, 14001));
    const auto otherProduct = Table<cfg::EndlessGiftItem>(R"(pay_id: 777)");
    EXPECT_FALSE(EndlessGiftPurchaseTakes(otherProduct, 777)); // only 14001 to 14004 move the chain on

    // No pay_id is set, which makes the item free. Its first reward has a count of 0 and is left
    // out of the grants.
    const auto free = Table<cfg::EndlessGiftItem>(R"(itemType: 11 itemType: 12 itemNum: 0 itemNum: 5)");
    EXPECT_TRUE(IsEndlessGiftFree(free));
    EXPECT_EQ(EndlessGiftFreeGrants(free), (std::vector<ItemCount>{{12, 5}}));
    EXPECT_TRUE(IsEndlessGiftItemShown(free));
    // With a type but no count there is nothing to give, so the item is hidden. Above, one usable
    // count out of two was enough to show it.
    EXPECT_FALSE(IsEndlessGiftItemShown(Table<cfg::EndlessGiftItem>(R"(itemType: 11)")));
}

// ---- birthday gift and one-dollar slot ----

TEST(BirthdayGiftTables, TwoPacksPerRunAndTheRightPacksExtraItem) {
    // The rows of version 3 are not next to each other. The first match becomes the left pack and
    // the second the right one.
    const auto table = Table<cfg::PBGiftPack>(R"(
        gifts { activityVersion: 3 payId: 1 tokenType: 70 tokenNum: 2 }
        gifts { activityVersion: 4 payId: 9 }
        gifts { activityVersion: 3 payId: 2 tokenType: 71 tokenNum: 5 }
        gifts { activityVersion: 3 payId: 3 }
        gifts { activityVersion: 5 payId: 4 })");
    const auto packs = BirthdayPacksOf(table, 3);
    ASSERT_TRUE(packs);
    EXPECT_EQ(packs->left->payid(), 1);
    EXPECT_EQ(packs->right->payid(), 2); // the third row is ignored
    // The extra item is the token of the right pack, 71 with a count of 5. The left pack has a
    // token too, but it is not used.
    const auto extra = BirthdayRightPackExtra(*packs);
    ASSERT_TRUE(extra);
    EXPECT_EQ(extra->itemId, 71);
    EXPECT_EQ(extra->count, 5);
    EXPECT_FALSE(BirthdayPacksOf(table, 5)); // one row offers nothing

    for (const char* right : {"tokenType: 0 tokenNum: 5", "tokenType: 71 tokenNum: 0"}) {
        const auto pair = Table<cfg::PBGiftPack>(std::string("gifts { activityVersion: 1 tokenType: 70 tokenNum: 2 } "
                                                             "gifts { activityVersion: 1 ") +
                                                 right + " }");
        EXPECT_FALSE(BirthdayRightPackExtra(*BirthdayPacksOf(pair, 1))) << right;
    }
}

TEST(OneDollarSlot, TipVariablesAreHundredfoldMultipliers) {
    // Both values come from the first row: 3 gives 300 and 5 gives 500. The second row, with a
    // minimum of 9, changes nothing.
    const auto table = Table<cfg::PBKxActivityOnedollar>(R"(
        configs { min_magnification: 3 max_magnification: 5 } configs { min_magnification: 9 })");
    const auto tip = OneDollarTipValues(table);
    ASSERT_TRUE(tip);
    EXPECT_EQ(tip->from, 300);
    EXPECT_EQ(tip->to, 500);
    // An empty table has no first row, so there are no values and the caller has to do without the
    // tip.
    EXPECT_FALSE(OneDollarTipValues(cfg::PBKxActivityOnedollar()));
}

} // namespace
} // namespace orvel::test
