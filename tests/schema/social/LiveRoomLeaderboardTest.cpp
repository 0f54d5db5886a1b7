// Live room and player leaderboard table rules.

#include "support/TableFixtures.h"

#include "platform/core/Log.h"
#include "schema/config/LeaderboardTables.h"
#include "schema/config/LiveRoomTables.h"

#include <gtest/gtest.h>

#include <map>

namespace orvel::test {
namespace {

namespace cfg = Orvel::Match3::Config;
namespace sc = schema::config;
using platform::log::Capture;
using sc::ItemCount;

// The lists differ in length: there are four buff icons but three descriptions, so buff 4 has an
// icon and no text. The suit and price lists hold three entries each, which sets where the range
// tests below run off the end.
const char* const kFarming = R"(
    ID: 1 FarmingReward: 56 InitialNum: 800 ThemeBuff: 30 SuitBuff: [10, 20, 40]
    Taskid: 1005 Levelid: 20 RoamUnlock: 1010 RoamLevelUnlock: 30
    BuyPrices: [20, 40, 80] Effect: ["fx_a", "fx_b"]
    buffIcons: ["speed", "double", "shield", "steps"] buffDescribes: ["d1", "d2", "d3"])";

TEST(LiveRoomSettings, UnlocksByTaskOrLevel) {
    const auto s = Table<cfg::FarmingRewardItem>(kFarming);
    // The task check is passed in as a callback, so a test can decide which task ids count as done
    // without any player state.
    const sc::TaskCompleted none = [](int32_t) { return false; };
    const sc::TaskCompleted roamTask = [](int32_t id) { return id == 1010; };
    // Either condition is enough. Level 20 opens the room with no task done, and task 1005 opens
    // it at level 1. Visiting has its own pair, level 30 or task 1010.
    EXPECT_FALSE(sc::LiveRoomUnlocked(s, none, 19));
    EXPECT_TRUE(sc::LiveRoomUnlocked(s, none, 20));
    EXPECT_TRUE(sc::LiveRoomUnlocked(
        s, [](int32_t id) { return id == 1005; }, 1));
    EXPECT_FALSE(sc::LiveRoomVisitingUnlocked(&s, none, 29));
    EXPECT_TRUE(sc::LiveRoomVisitingUnlocked(&s, none, 30));
    EXPECT_TRUE(sc::LiveRoomVisitingUnlocked(&s, roamTask, 1));
    // Visiting and the initial coins take a pointer and must cope with a missing row: visiting
    // stays locked even with the task done at level 999, and the coins fall back to 500.
    // LiveRoomUnlocked takes a reference, so its caller has to check for the row first.
    EXPECT_FALSE(sc::LiveRoomVisitingUnlocked(nullptr, roamTask, 999)) << "no row: visiting stays locked";
    EXPECT_EQ(sc::InitialLiveCoins(&s), 800);
    EXPECT_EQ(sc::InitialLiveCoins(nullptr), 500);

    Capture capture;
    EXPECT_EQ(sc::LiveRoomSettings(cfg::FarmingReward()), nullptr);
    EXPECT_EQ(sc::LiveRoomExtraGifts(cfg::FullReward()), nullptr);
    EXPECT_EQ(capture.Lines().size(), 2u);
}

// Rarity counts from 1 into SuitBuff, so rarity 1 is 10 and rarity 3 is 40. The room adds up its
// parts: theme 30 plus rarity 2 gives 50, and the buff's 100 plus rarity 3 gives 140. The tile
// leaves the buff out and holds the rarity to the ends of the list instead of dropping it.
TEST(LiveRoomSettings, SpeedBonus) {
    const auto s = Table<cfg::FarmingRewardItem>(kFarming);
    struct Case {
        bool buff;
        bool theme;
        int32_t rarity;
        int32_t room;
        int32_t tile;
    };
    const Case cases[] = {
        {false, false, 0, 0, 10}, // rarity 0 adds nothing in the room, the first entry on a tile
        {false, false, 1, 10, 10}, {false, true, 2, 50, 50}, // the theme counts once
        {true, false, 3, 140, 40},                           // tiles never show the buff
        {false, false, 7, 0, 40}, // past the list: nothing in the room, the last entry on a tile
    };
    // The capture is opened before the loop because the message for rarity 7 is logged while the
    // cases run.
    Capture capture;
    for (const Case& c : cases) {
        EXPECT_EQ(sc::LiveRoomSpeedBonus(s, c.buff, c.theme, c.rarity), c.room) << c.rarity;
        EXPECT_EQ(sc::SuitTileSpeedBonus(s, c.theme, c.rarity), c.tile) << c.rarity;
    }
    EXPECT_TRUE(capture.Contains("no entry for rarity 7"));
    // With no list there is no first or last entry to hold to, so just the theme's 5 remains.
    EXPECT_EQ(sc::SuitTileSpeedBonus(Table<cfg::FarmingRewardItem>("ThemeBuff: 5"), true, 2), 5) << "empty list";

    // The base of 300 seconds is divided by 1 plus the bonus in percent: 100 gives 300 / 2 = 150
    // and 50 gives 300 / 1.5 = 200. At -100 the divisor would be 0, so the base time is returned.
    EXPECT_DOUBLE_EQ(sc::SecondsPerLiveCoin(0), 300.0);
    EXPECT_DOUBLE_EQ(sc::SecondsPerLiveCoin(100), 150.0);
    EXPECT_DOUBLE_EQ(sc::SecondsPerLiveCoin(50), 200.0);
    EXPECT_DOUBLE_EQ(sc::SecondsPerLiveCoin(-100), 300.0) << "a bonus that stops earning is not a division by 0";
}

// The second argument is the number of purchases already made and indexes the price list from 0.
TEST(LiveRoomSettings, RobAttemptPrices) {
    const auto s = Table<cfg::FarmingRewardItem>(kFarming);
    EXPECT_EQ(sc::RobAttemptPrice(&s, 0), 20);
    EXPECT_EQ(sc::RobAttemptPrice(&s, 2), 80);
    EXPECT_EQ(sc::RobAttemptPrice(&s, 3), 80) << "fourth and later purchases cost the third price";
    EXPECT_EQ(sc::RobAttemptPrice(&s, 50), 80);
    // A negative count also takes the last price, 80, and not the first, so a bad count never
    // makes an attempt cheaper.
    EXPECT_EQ(sc::RobAttemptPrice(&s, -1), 80);
    const auto noPrices = Table<cfg::FarmingRewardItem>("ID: 1");
    // An empty price list and a missing row both end at the same fallback price of 100.
    EXPECT_EQ(sc::RobAttemptPrice(&noPrices, 0), 100);
    EXPECT_EQ(sc::RobAttemptPrice(nullptr, 0), 100);
}

TEST(LiveRoomSettings, BuffTextsAndEffects) {
    const auto s = Table<cfg::FarmingRewardItem>(kFarming);
    // Buff numbers count from 1: buff 1 reads the first icon, buff 4 the fourth, and 0 is outside
    // the list and gives empty text.
    EXPECT_EQ(sc::LiveBuffIcon(s, 1), "speed");
    EXPECT_EQ(sc::LiveBuffIcon(s, 4), "steps");
    EXPECT_EQ(sc::LiveBuffIcon(s, 0), "");
    EXPECT_EQ(sc::LiveBuffDescription(s, 4), "") << "a list without the entry";
    // The scripted draw of 1 selects the second effect. The recorded range {0, 2} shows that the
    // upper bound is exclusive and equals the number of effects.
    ScriptedRandom random({1});
    EXPECT_EQ(sc::DrawLiveEmojiEffect(s, random), "fx_b");
    EXPECT_EQ(random.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 2}}));
    EXPECT_EQ(sc::DrawLiveEmojiEffect(Table<cfg::FarmingRewardItem>("ID: 1"), random), "");
}

TEST(LiveRoomThemes, StoredOrderAndLookup) {
    const auto themes = Table<cfg::SuitTheme>(R"(
        configs { key: 5 value { ID: 5 Name: "t5" } }
        configs { key: 2 value { ID: 2 Name: "t2" } }
        configs { key: 9 value { ID: 9 Name: "t9" } })");
    // The index is the position in stored order and has nothing to do with the key: theme 2 is
    // stored second, so its index is 1. Sorting by key would make it 0.
    EXPECT_EQ(sc::SuitThemeIndex(themes, 2), 1);
    // An index of 0 is a valid answer for the first theme, so a missing theme is reported as
    // nullopt.
    EXPECT_EQ(sc::SuitThemeIndex(themes, 9), 2);
    EXPECT_EQ(sc::SuitThemeIndex(themes, 4), std::nullopt);
    EXPECT_EQ(sc::FindSuitTheme(themes, 5)->name(), "t5");
    EXPECT_EQ(sc::FindSuitTheme(themes, 4), nullptr);
}

// Rows are tried in table order and both ends of a range belong to it. At 30 percent rows 1 and 2
// both match, row 1 wins, and its empty effect means no effect at all; the search does not go on
// to fill_mid.
TEST(LiveRoomFill, EffectsByFillPercent) {
    const auto effects = Table<cfg::GiftEffect>(R"(
        configs { ID: 1 Resource_Range: [0, 30] Effect: "" }
        configs { ID: 2 Resource_Range: [30, 70] Effect: "fill_mid" }
        configs { ID: 3 Resource_Range: [71] Effect: "broken" }
        configs { ID: 4 Resource_Range: [71, 100] Effect: "fill_high" })");
    Capture capture;
    struct Case {
        int64_t gathered;
        int64_t max;
        std::optional<std::string> effect;
    };
    const Case cases[] = {
        {0, 100, std::nullopt},  // an empty effect ends the search
        {30, 100, std::nullopt}, // the boundary belongs to the earlier row
        {31, 100, "fill_mid"},   {70, 100, "fill_mid"},
        {90, 100, "fill_high"},  {250, 100, "fill_high"}, // above 100 percent counts as 100
    };
    for (const Case& c : cases) {
        // The two functions are chained: percent first, then row. 250 of 100 is held to 100 and
        // still finds row 4. Row 3 has a single range value, so it is skipped with a log line and
        // 90 also reaches row 4.
        EXPECT_EQ(sc::LiveRoomFillEffect(effects, sc::LiveRoomFillPercent(c.gathered, c.max)), c.effect) << c.gathered;
    }
    EXPECT_TRUE(capture.Contains("GiftEffect 3: Resource_Range holds 1 values"));
    // A percent that no row covers gives no effect: 50 lies outside 0 to 10, and the nearest row
    // is not used instead.
    EXPECT_EQ(sc::LiveRoomFillEffect(Table<cfg::GiftEffect>("configs { Resource_Range: [0, 10] Effect: \"x\" }"), 50),
              std::nullopt);
    // A capacity of 0 is answered with 0 before any division, and a negative amount is raised to
    // 0.
    EXPECT_EQ(sc::LiveRoomFillPercent(10, 0), 0) << "a room without capacity";
    EXPECT_EQ(sc::LiveRoomFillPercent(-5, 100), 0);
}

TEST(LiveRoomBubbles, CountsRoundUpToTheMaximum) {
    const auto table = Table<cfg::BubbleContent>(R"(
        configs { key: 0 value { ID: 1 bubble_max: 5 coinperbubble: 10 } }
        configs { key: 7 value { ID: 2 bubble_max: 3 coinperbubble: 2.5 } })");
    // Without the buff the level is 0 whatever the other arguments say. With it, the last flag
    // forces level 7 over the given 3. Levels 0 and 7 have rows in this table and 3 has none, so a
    // lookup can return null.
    EXPECT_EQ(sc::LiveRoomBuffLevel(false, 3, true), 0);
    EXPECT_EQ(sc::LiveRoomBuffLevel(true, 3, true), 7);
    EXPECT_EQ(sc::LiveRoomBuffLevel(true, 3, false), 3);
    const auto* row = sc::FindBubbleRow(table, 0);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(sc::FindBubbleRow(table, 3), nullptr);

    // With the flag set, just the coins above the third argument count: 130 - 100 = 30, and 90
    // gives 0, not -10. Without the flag all 90 count.
    EXPECT_EQ(sc::LiveRoomBubbleCoins(true, 130, 100), 30);
    EXPECT_EQ(sc::LiveRoomBubbleCoins(true, 90, 100), 0);
    EXPECT_EQ(sc::LiveRoomBubbleCoins(false, 90, 100), 90);
    struct Case {
        int64_t coins;
        int32_t bubbles;
    };
    // The division rounds up, so a single coin already shows a bubble: 11 coins at 10 each give 2.
    // The result is then capped at bubble_max, so 500 coins show 5 bubbles and not 50.
    for (const Case c : {Case{0, 0}, {1, 1}, {10, 1}, {11, 2}, {30, 3}, {50, 5}, {500, 5}}) {
        EXPECT_EQ(sc::LiveRoomBubbleCount(*row, c.coins), c.bubbles) << c.coins;
    }
    // Coins per bubble can be a fraction: 6 / 2.5 = 2.4 rounds up to 3. Reading 2.5 as a whole
    // number would distort the count.
    EXPECT_EQ(sc::LiveRoomBubbleCount(*sc::FindBubbleRow(table, 7), 6), 3);
}

// Zero would divide by 0 and a negative value would give a negative count. Both are caught before
// the division, and the two calls leave two log lines.
TEST(LiveRoomBubbles, ZeroCoinsPerBubbleShowsNone) {
    Capture capture;
    EXPECT_EQ(sc::LiveRoomBubbleCount(Table<cfg::BubbleContentItem>("ID: 4 bubble_max: 5 coinperbubble: 0"), 40), 0);
    EXPECT_EQ(sc::LiveRoomBubbleCount(Table<cfg::BubbleContentItem>("ID: 5 bubble_max: 5 coinperbubble: -1"), 40), 0);
    EXPECT_EQ(capture.Count("shows no bubbles"), 2u);
}

TEST(LiveRoomExtraGift, EveryPairIsReachable) {
    const auto row = Table<cfg::FullRewardItem>("RandomReward: [11, 12, 56] RandomRewardNum: [5, 10, 200]");
    std::map<int32_t, int32_t> counts;
    // Each pass forces one index, and together they cover 0, 1 and 2. The generator is created
    // anew inside the loop so that Ranges() holds just the draw of that pass.
    for (int32_t draw = 0; draw < 3; ++draw) {
        ScriptedRandom random({draw});
        const auto gift = sc::DrawLiveExtraGift(row, random);
        ASSERT_TRUE(gift);
        // The upper bound is exclusive and must equal the number of pairs. A bound of 2 would
        // leave item 56 out for good.
        EXPECT_EQ(random.Ranges(), (std::vector<std::pair<int32_t, int32_t>>{{0, 3}}));
        counts[gift->itemId] = gift->count;
    }
    EXPECT_EQ(counts, (std::map<int32_t, int32_t>{{11, 5}, {12, 10}, {56, 200}})) << "the last pair included";

    ScriptedRandom one;
    EXPECT_EQ(sc::DrawLiveExtraGift(Table<cfg::FullRewardItem>("RandomReward: [11] RandomRewardNum: [3]"), one),
              (ItemCount{11, 3}));
    // A row without pairs yields nullopt, so callers must test the result before reading the item.
    EXPECT_EQ(sc::DrawLiveExtraGift(cfg::FullRewardItem(), one), std::nullopt);
}

// ---- leaderboard ----

TEST(LeaderboardPoints, StreakRowsAndModeBuffs) {
    const auto streaks =
        Table<cfg::LevelStreakScoreList>("scores { streak_count: 0 score: 10 } scores { streak_count: 3 score: 15 } "
                                         "scores { streak_count: 5 score: 20 }");
    // The row with the highest streak_count not above the streak applies: a streak of 4 uses the
    // row for 3 and scores 15, and 9 stays on the last row with 20.
    EXPECT_EQ(sc::StreakPoints(streaks, 4), 15);
    EXPECT_EQ(sc::StreakPoints(streaks, 0), 10);
    EXPECT_EQ(sc::StreakPoints(streaks, 9), 20);
    const auto late =
        Table<cfg::LevelStreakScoreList>("scores { streak_count: 2 score: 7 } scores { streak_count: 4 score: 9 }");
    EXPECT_EQ(sc::StreakPoints(late, 0), 7) << "row 0 also covers the streaks below it";

    const auto modes = Table<cfg::PBEVPLaerderboardPoint>(
        "items { key: 1 value { levelMode: 1 buff: 0 } } items { key: 2 value { levelMode: 2 buff: 2 } }");
    struct Case {
        int32_t mode;
        bool doubled;
        int32_t points;
    };
    // Points are the streak score times the mode's buff, times 2 when doubled. Streak 4 scores 15,
    // mode 2 makes it 30, and doubling makes it 60. A buff of 0 (mode 1) and a mode without a row
    // (0 and 4) both count as a factor of 1, or such levels would score nothing.
    for (const Case c : {Case{0, false, 15}, {1, false, 15}, {2, false, 30}, {2, true, 60}, {4, true, 30}}) {
        EXPECT_EQ(sc::LevelPoints(streaks, modes, 4, c.mode, c.doubled), c.points) << c.mode << c.doubled;
    }
    Capture capture;
    EXPECT_EQ(sc::LevelPoints(cfg::LevelStreakScoreList(), modes, 4, 2, true), 0);
    EXPECT_TRUE(capture.Contains("LevelStreakScoreList has no row"));
    const auto huge = Table<cfg::LevelStreakScoreList>("scores { score: 2000000000 }");
    // 2000000000 * 2 * 2 is 8000000000, more than an int32 can hold. The result stops at the int32
    // maximum and does not wrap to a wrong or negative score.
    EXPECT_EQ(sc::LevelPoints(huge, modes, 0, 2, true), 2147483647);
}

// The text has to use the schema's own spelling of the fields, including divsionUp, or it will not
// parse. Division 3 has a single promotion value, which does not form a range.
const char* const kDivisions = R"(
    items { key: 1 value { division: 1 divisionName: "D1" ui_prefab: "bronze" divsionUp: [1, 5] divisionDown: [26, 30] } }
    items { key: 2 value { division: 2 divsionUp: [1, 3] divisionDown: [20, 30] } }
    items { key: 3 value { division: 3 divsionUp: [1] divisionDown: [15, 30] } }
    items { key: 4 value { division: 4 divsionUp: [1, 3] divisionDown: [10, 30] } })";

TEST(LeaderboardDivisions, PromotionAndRelegationHeldWithinTheTable) {
    const auto divisions = Table<cfg::PBEVPLaerderboardDivision>(kDivisions);
    struct Case {
        int32_t division;
        int32_t place;
        int32_t next;
    };
    // Both ranges include their ends: place 5 still promotes from division 1 and place 20 already
    // relegates from division 2. Places between the two ranges, such as 10 in division 2, change
    // nothing.
    const Case cases[] = {
        {1, 3, 2},  {1, 5, 2},  {1, 6, 1}, {1, 27, 1}, // relegation from division 1 stays in 1
        {2, 20, 1}, {2, 10, 2}, {3, 1, 3},             // a single promotion value promotes nobody
        {3, 15, 2}, {4, 2, 4},                         // the top division stays the top
        {4, 10, 3}, {9, 1, 9},                         // a division without a row stays
    };
    for (const Case& c : cases) {
        EXPECT_EQ(sc::DivisionAfterSettlement(divisions, c.division, c.place), c.next) << c.division << "/" << c.place;
    }
    const auto* first = sc::FindDivision(divisions, 1);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(sc::DivisionBadgeSprite(*first), "PlayerRank/bronze");
    // The promotion line is drawn at the last promoted place, the end of [1, 5]. The relegation
    // line is drawn at the first relegated place, the start of [26, 30].
    EXPECT_EQ(sc::PromotionLinePlace(*first), 5);
    EXPECT_EQ(sc::RelegationLinePlace(*first), 26);
    EXPECT_EQ(sc::PromotionLinePlace(*sc::FindDivision(divisions, 3)), std::nullopt);
}

// One rank value means exactly that place, two values mean a range with both ends included, and an
// empty list matches no place.
TEST(LeaderboardRewards, RowsOfTheDivisionByPlace) {
    const auto rewards = Table<cfg::PBEVPLaerderboardReward>(R"(
        items { division: 1 rank: [1] itemType: [11] itemNum: [100] rewardRes: "r1" }
        items { division: 1 rank: [4, 10] itemType: [11, 12] itemNum: [10] }
        items { division: 1 rank: [] itemType: [56] itemNum: [1] }
        items { division: 2 rank: [1, 3] itemType: [56] itemNum: [50] }
        items { division: 1 rank: [2, 8] itemType: [12] itemNum: [5] })");
    struct Case {
        int32_t division;
        int32_t place;
        int32_t itemId; // 0: no row
    };
    // The first matching row in table order wins. Place 4 of division 1 fits both [4, 10] and [2,
    // 8] and takes the earlier row with item 11, while place 3 fits just the later one and gets
    // item 12.
    for (const Case c : {Case{1, 1, 11}, {1, 4, 11}, {1, 10, 11}, {1, 3, 12}, {1, 11, 0}, {2, 2, 56}, {3, 1, 0}}) {
        const auto* row = sc::LeaderboardRewardRow(rewards, c.division, c.place);
        EXPECT_EQ(row == nullptr ? 0 : row->itemtype(0), c.itemId) << c.division << "/" << c.place;
    }
    EXPECT_EQ(sc::LeaderboardRewardRow(rewards, 1, 2)->itemtype(0), 12);
    EXPECT_EQ(sc::RewardRowLastPlace(rewards.items(0)), 1);
    EXPECT_EQ(sc::RewardRowLastPlace(rewards.items(1)), 10);
    // A row without ranks has no last place, and nullopt keeps it apart from a real place number.
    EXPECT_EQ(sc::RewardRowLastPlace(rewards.items(2)), std::nullopt);
    // Item 12 has no count of its own and is granted once.
    EXPECT_EQ(sc::LeaderboardRewardItems(rewards.items(1)), (std::vector<ItemCount>{{11, 10}, {12, 1}}));
}

TEST(LeaderboardEvent, RowZeroGatesAndTheJoiningReward) {
    const auto event = Table<cfg::PBEVPLaerderboard>("items { activityId: 16 level: 12 } items { level: 1 }");
    // Row 0 alone decides. The second row's level of 1 would open the leaderboard at level 11,
    // which the check below rules out.
    const auto* row = sc::LeaderboardEvent(event);
    ASSERT_NE(row, nullptr);
    // The two gates differ by one level: the leaderboard is open from level 12 on, but the entry
    // after a level appears from 13.
    EXPECT_FALSE(sc::LeaderboardOpen(*row, 11));
    EXPECT_TRUE(sc::LeaderboardOpen(*row, 12));
    EXPECT_FALSE(sc::LeaderboardEntryAfterLevel(*row, 12));
    EXPECT_TRUE(sc::LeaderboardEntryAfterLevel(*row, 13));
    // Just the first reward row is granted, with all of its item pairs. Item 56 from the second
    // row is left out, and a first row without items gives an empty list.
    EXPECT_EQ(sc::LeaderboardJoinReward(Table<cfg::PBEVLaerderboardNewplayerReward>(
                  "rewards { itemType: [11, 12] itemNum: [5, 3] } rewards { itemType: [56] itemNum: [9] }")),
              (std::vector<ItemCount>{{11, 5}, {12, 3}}));
    EXPECT_TRUE(
        sc::LeaderboardJoinReward(Table<cfg::PBEVLaerderboardNewplayerReward>("rewards { reward: 1 }")).empty());
    Capture capture;
    // An event table without rows gives null, so callers must check before passing the row to the
    // level gates, which take a reference.
    EXPECT_EQ(sc::LeaderboardEvent(cfg::PBEVPLaerderboard()), nullptr);
}

} // namespace
} // namespace orvel::test
